#include "app/AssetNames.hpp"

void appendSpaAssetNames(std::vector<std::string>& out) { (void)out; }
