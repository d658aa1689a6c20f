#include "app/AssetNames.hpp"

void appendMakeupAssetNames(std::vector<std::string>& out) { (void)out; }
