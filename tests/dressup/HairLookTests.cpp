// A head of hair is the same in the make-up and the dress-up: the girl's own hair and every hair
// item N show one colour, fall to the same place on her (above the chin, to the shoulders, or over
// them) and sit on the same side, though one picture is a close-up and the other a full figure.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/dressup/DressupData.hpp"
#include "scenes/makeup/MakeupLayout.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {

// Where each level's girl has her face's centre line, her chin and the line of her shoulders, in
// the level's coordinates: the framing her pictures are drawn to.
struct Framing {
    float centreX, chinY, shoulderY;
};
constexpr Framing kCloseUp{397, 343, 238};
constexpr Framing kFullLength{391, 788, 742};

enum class Reach { AboveTheChin, ToTheShoulders, OverTheShoulders };

struct HairMeasure {
    bool read = false;
    float r = 0, g = 0, b = 0;  // the middle colour of the hair
    float balance = 0;          // the hair's weight right of her centre line minus left, over all
    Reach reach = Reach::AboveTheChin;
    float depth = 0;  // how far the hair falls below the chin, in lengths of her neck
};

const char* reachName(Reach r) {
    return r == Reach::AboveTheChin     ? "above the chin"
           : r == Reach::ToTheShoulders ? "to the shoulders"
                                        : "over the shoulders";
}

// Reads a hair picture placed with its centre at `at` and measures it against the girl's framing.
HairMeasure measure(const std::string& name, Vec2 at, const Framing& frame) {
    HairMeasure m;
    SDL_Surface* raw = IMG_Load(Files::assetPath(name).c_str());
    if (!raw) return m;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return m;
    std::vector<int> reds, greens, blues;
    double left = 0, right = 0;
    float lowest = 1e9f;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        int solid = 0;
        const float designY = at.y + s->h / 2.0f - y - 0.5f;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + 4 * x;
            if (p[3] < 128) continue;
            ++solid;
            reds.push_back(p[0]), greens.push_back(p[1]), blues.push_back(p[2]);
            const float designX = at.x - s->w / 2.0f + x + 0.5f;
            (designX < frame.centreX ? left : right) += 1;
        }
        if (solid >= 3) lowest = std::min(lowest, designY);
    }
    SDL_FreeSurface(s);
    if (reds.empty()) return m;
    auto middle = [](std::vector<int>& v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2] / 255.0f;
    };
    m.read = true;
    m.r = middle(reds), m.g = middle(greens), m.b = middle(blues);
    m.balance = float((right - left) / (right + left));
    m.depth = (frame.chinY - lowest) / (frame.chinY - frame.shoulderY);
    m.reach = m.depth < 0.1f ? Reach::AboveTheChin : m.depth < 1.25f ? Reach::ToTheShoulders : Reach::OverTheShoulders;
    return m;
}

float colourDistance(const HairMeasure& a, const HairMeasure& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

const dressup::GirlPicture& dressupHair() {
    for (const dressup::GirlPicture& layer : dressup::kLayers)
        if (layer.selection == &Hair_var) return layer;
    return dressup::kLayers[0];
}

}  // namespace

TEST(HairLook, EachHairItemIsTheSameHairInTheMakeupAndTheDressup) {
    GameHarness::Options o;
    o.launch = false;
    GameHarness game(o);
    const int saved = whichCharecter;
    for (int girl = 1; girl <= look::kGirls; ++girl) {
        whichCharecter = girl;
        std::vector<HairMeasure> close, full;
        for (int k = 1; k <= makeup::kItemsPerFamily; ++k) {
            const Vec2 closeAt = k == 1 ? makeup::defaultHairAt(girl) : makeup::kChosenHairAt;
            close.push_back(measure(makeup::itemPicture(1, k, girl), closeAt, kCloseUp));
            const dressup::Look look = dressup::lookFor(dressupHair(), k);
            full.push_back(measure(look.file, look.position, kFullLength));
        }
        for (size_t i = 0; i < close.size(); ++i) {
            const HairMeasure &c = close[i], &d = full[i];
            SCOPED_TRACE("girl " + std::to_string(girl) + ", hair item " + std::to_string(i + 1));
            ASSERT_TRUE(c.read && d.read);
            EXPECT_LT(colourDistance(c, d), 0.12f);
            // the salon's hairs are told apart by colour: each is nearest its own
            for (size_t j = 1; i > 0 && j < full.size(); ++j) {
                if (j == i) continue;
                EXPECT_LT(colourDistance(c, d), colourDistance(c, full[j])) << "nearer to item " << j + 1;
            }
            EXPECT_STREQ(reachName(c.reach), reachName(d.reach)) << c.depth << " / " << d.depth;
            const bool closeOneSided = std::fabs(c.balance) > 0.2f, fullOneSided = std::fabs(d.balance) > 0.2f;
            EXPECT_EQ(closeOneSided, fullOneSided) << c.balance << " / " << d.balance;
            if (closeOneSided && fullOneSided) {
                EXPECT_GT(c.balance * d.balance, 0) << "on the same side";
            }
        }
    }
    whichCharecter = saved;
}
