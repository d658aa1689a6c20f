// The level's asset list: every name it can load is listed, and every listed file is there.
#include <algorithm>
#include <functional>

#include "core/AssetNames.hpp"
#include "tests/makeup/MakeupFixture.hpp"

using namespace engine;
using namespace makeup;

namespace {
std::vector<std::string> listed() {
    std::vector<std::string> names;
    appendMakeupAssetNames(names);
    return names;
}
bool has(const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
}
void collect(const Node* node, std::vector<std::string>& out) {
    if (std::string(node->kind()) == "sprite" || std::string(node->kind()) == "particles") out.push_back(node->label());
    for (const Node* c : node->getChildren()) collect(c, out);
}
}  // namespace

TEST_F(MakeupVisit, EveryNameTheLevelCanAskForIsListedAndPresent) {
    std::vector<std::string> names = listed();
    for (const std::string& n : names) EXPECT_TRUE(Files::exists(Files::assetPath(n))) << n;

    // Whatever a choice can put on any of the girls.
    for (int ch = 1; ch <= look::kGirls; ++ch)
        for (int f = 1; f <= kFamilies; ++f)
            for (int k = 1; k <= kItemsPerFamily; ++k)
                EXPECT_TRUE(has(names, itemPicture(f, k, ch))) << itemPicture(f, k, ch);
    // And what the level is built from, for every girl (the menu's circling sparkle is a shared helper's).
    appendCommonAssetNames(names);
    for (int ch = 1; ch <= look::kGirls; ++ch) {
        open(ch);
        std::vector<std::string> shown;
        collect(view, shown);
        for (const std::string& n : shown)
            if (n != "-") {
                EXPECT_TRUE(has(names, n)) << n;
            }
    }
    EXPECT_TRUE(has(names, kChoiceSound));
    EXPECT_TRUE(has(names, kSuccess));
}
