// The first item of each family that the dress-up leaves off at 1 is the bare face in the make-up
// too: choosing it shows a picture with nothing in it, so the look a child sees here is the look
// she walks into the dress-up with.
#include <SDL_image.h>

#include "scenes/dressup/DressupData.hpp"
#include "tests/makeup/MakeupFixture.hpp"

using namespace engine;
using namespace makeup;

namespace {

// How many pixels of the named picture are not fully transparent (-1: it does not decode).
int inkedPixels(const std::string& name) {
    SDL_Surface* raw = IMG_Load(Files::assetPath(name).c_str());
    if (!raw) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return -1;
    int inked = 0;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) inked += row[4 * x + 3] != 0;
    }
    SDL_FreeSurface(s);
    return inked;
}

// The make-up families whose first item the dress-up shows as nothing, found by their selection.
std::vector<std::pair<int, const dressup::GirlPicture*>> familiesBareAtOne() {
    std::vector<std::pair<int, const dressup::GirlPicture*>> out;
    for (const dressup::GirlPicture& layer : dressup::kLayers) {
        if (layer.hidden != dressup::Hidden::WhenNone) continue;
        for (int f = 1; f <= kFamilies; ++f)
            if (kFamily[f].selection == layer.selection) out.push_back({f, &layer});
    }
    return out;
}

}  // namespace

TEST_F(MakeupVisit, TheFirstItemOfEveryFamilyTheDressupLeavesOffPutsNothingOnTheFace) {
    const auto families = familiesBareAtOne();
    ASSERT_EQ(families.size(), 5u) << "eye shadow, blush, lipstick, earrings and necklace";
    for (auto [f, dressLayer] : families) {
        SCOPED_TRACE(kFamily[f].name);
        // A real item first, so the empty picture is not just a layer that never drew anything.
        openAndChoose(f, 2);
        game.advance(0.7);
        const std::string worn = static_cast<Sprite*>(layer(f))->getFileName();
        EXPECT_GT(inkedPixels(worn), 200) << worn;

        choose(f, 1);
        game.advance(0.1);
        ASSERT_TRUE(layer(f)->isVisible());
        const std::string bare = static_cast<Sprite*>(layer(f))->getFileName();
        EXPECT_EQ(bare, itemPicture(f, 1, whichCharecter));
        EXPECT_EQ(inkedPixels(bare), 0) << bare << " should be the bare face";

        // The dress-up's own picture for a selection of 1, loaded though hidden, is empty as well.
        const std::string dressBare = dressup::lookFor(*dressLayer, 1).file;
        EXPECT_EQ(inkedPixels(dressBare), 0) << dressBare;
    }
}
