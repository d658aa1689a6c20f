// The success burst's stars come out in clear, bright colours: whatever colour a star is given
// within its definition's ranges (and on its way from its start colour to its finish colour), it is
// never grey, brown or khaki.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

struct Hsv {
    double saturation, value;
};
Hsv hsv(double r, double g, double b) {
    double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    return {hi > 0 ? (hi - lo) / hi : 0, hi};
}

ParticleConfig burst(const std::string& file) {
    std::string text;
    PlistValue root;
    ParticleConfig cfg;
    EXPECT_TRUE(Files::readFile(std::string(POMELUNE_TEST_ASSET_DIR) + "/" + file, text)) << file;
    EXPECT_TRUE(parsePlist(text, root)) << file;
    EXPECT_TRUE(readParticleConfig(root, cfg)) << file;
    return cfg;
}

}  // namespace

// Every corner of the start and finish colour boxes is saturated and bright; a star's colour is a
// blend of one point of each box, and both boxes sit in one corner of the colour cube (red full),
// so a blend of two such colours is as clear as its ends.
TEST(BurstColours, TheSuccessStarsAreSaturatedAndBrightWhateverTheirDraw) {
    ParticleConfig cfg = burst("success.plist");
    for (int box = 0; box < 2; ++box) {
        const auto& mid = box == 0 ? cfg.startColour : cfg.endColour;
        const auto& var = box == 0 ? cfg.startColourVar : cfg.endColourVar;
        for (int corner = 0; corner < 8; ++corner) {
            double c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = std::clamp(double(mid[i]) + ((corner >> i) & 1 ? var[i] : -var[i]), 0.0, 1.0);
            Hsv h = hsv(c[0], c[1], c[2]);
            SCOPED_TRACE((box == 0 ? "start " : "finish ") + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " +
                         std::to_string(c[2]));
            EXPECT_GE(h.saturation, 0.5) << "a washed-out, greyish star";
            EXPECT_GE(h.value, 0.85) << "a dark, brownish star";
        }
        // The blend argument above needs one channel full in every colour of both boxes.
        EXPECT_GE(mid[0] - var[0], 0.999) << (box == 0 ? "start" : "finish");
    }
}
