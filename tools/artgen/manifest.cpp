// Which SVG source makes which picture, at which size: one row a picture, named from the look
// tables the game reads, so a picture keeps its name wherever the game asks for it. A source lives
// at art/<folder>/<picture name>.svg; a new wardrobe item is a new SVG and a row here.
#include "scenes/dressup/DressupLook.hpp"
#include "scenes/front/FrontLook.hpp"
#include "scenes/makeup/MakeupLook.hpp"
#include "scenes/spa/SpaLook.hpp"
#include "svg_source.hpp"
#include "ui_draw.hpp"

namespace art {

namespace {

// The backgrounds reach 737 above and below the screen's middle, so they fill the screen under the
// layer's squeeze and a banner's, whichever the anchor; the make-up's is stretched 1.35 times in
// height by its scene, so 1092 of it reach as far.
constexpr int kBgW = 768, kBgH = 1474, kMakeupBgH = 1092;
// The round buttons at the top of the screens and the menu's small ones: a fingertip tall even
// squeezed by the layer (0.85) and a banner (0.9).
constexpr int kRoundButton = 132;

void family(std::vector<SvgPicture>& rows, const char* folder, const char* format, int first, int last, int w, int h) {
    for (int n = first; n <= last; ++n) rows.push_back({folder, ui::numbered(format, n), w, h});
}

std::vector<SvgPicture> build() {
    std::vector<SvgPicture> rows = {
        // the splash and the backgrounds
        {"splash", front::kSplashPicture, kBgW, kBgH},
        {"menu", front::kBackground, kBgW, kBgH},
        {"spa", spa::kBackgroundPicture, kBgW, kBgH},
        {"makeup", makeup::kBackground, kBgW, kMakeupBgH},
        {"dressup", dressup::kBackground, kBgW, kBgH},
        // the main menu
        {"menu", front::kMenuTitle, 660, 250},
        {"menu", front::kMenuPlay, 200, 200},
        {"menu", front::kMenuSoundOn, kRoundButton, kRoundButton},
        {"menu", front::kMenuSoundOff, kRoundButton, kRoundButton},
        {"menu", front::kMenuMoreGames, kRoundButton, kRoundButton},
        {"menu", front::kMenuShare, kRoundButton, kRoundButton},
        // the choice screens
        {"choice", front::kChoiceTitle, 560, 160},
        // the round buttons at the top of the screens
        {"buttons", look::kHomeButton, kRoundButton, kRoundButton},
        {"buttons", look::kBackButton, kRoundButton, kRoundButton},
        {"buttons", look::kMenuButton, kRoundButton, kRoundButton},
        {"buttons", look::kNextButton, kRoundButton, kRoundButton},
    };
    family(rows, "choice", front::kActivityFormat, 1, look::kActivities, 300, 300);
    return rows;
}

}  // namespace

const std::vector<SvgPicture>& manifest() {
    static const std::vector<SvgPicture> rows = build();
    return rows;
}

}  // namespace art
