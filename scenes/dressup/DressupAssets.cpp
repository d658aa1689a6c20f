#include "app/AssetNames.hpp"

void appendDressupAssetNames(std::vector<std::string>& out) { (void)out; }
