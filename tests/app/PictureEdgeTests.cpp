// No picture is cut off at its border: apart from the few that are meant to run off their edges
// (backgrounds, the bar's strip, the girls' bodies cut at the shoulders), nothing drawn reaches
// the outermost pixels of its picture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// Alpha at or below this reads as nothing to the eye: an anti-aliased shadow's last fringe.
constexpr int kFaint = 12;

// Pictures that run off their edges on purpose: the backgrounds fill the screen; the bar is a strip
// from edge to edge; the brush's dab is opaque white all over (it multiplies the face, and white
// leaves it as it is); the girls' bodies and the menu's picture of them end at the shoulders, where
// their crops end; the gate's shade, the camera's flash and the photo wall's shade are flat fills
// of the whole screen, and the grown-ups' corner and the photo wall have backdrops of their own.
const std::regex kBleeds(
    "Gate_shade\\.png|GrownUps_bg\\.png|Camera_flash\\.png|Default\\.png|MS_bg\\.png|Spa_BG\\.png|Makeup_Bg\\.png|"
    "Dressup_Bg\\.png|"
    "Makeup_down-panel\\.png|Gallery_bg\\.png|Gallery_shade\\.png|"
    "Brush copy\\.png|Coman_character[0-9]+\\.png|MS_girls[0-9]+\\.png");

bool bleeds(const std::string& name) { return std::regex_match(name, kBleeds); }

// How many of the picture's outermost pixels are more than faint, and where the first one is.
int opaqueEdgePixels(SDL_Surface* s, std::string& first) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return -1;
    int count = 0;
    auto alphaAt = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return int(p[3]);
    };
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            if (x != 0 && y != 0 && x != rgba->w - 1 && y != rgba->h - 1) continue;
            if (alphaAt(x, y) > kFaint) {
                if (count++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    SDL_FreeSurface(rgba);
    return count;
}

}  // namespace

TEST(PictureEdges, NothingDrawnTouchesTheBorderOfAPictureThatIsNotMeantToBleed) {
    std::vector<std::string> cut;
    int looked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(POMELUNE_TEST_ASSET_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".png" || bleeds(name)) continue;
        SDL_Surface* s = IMG_Load(entry.path().c_str());
        ASSERT_NE(s, nullptr) << name;
        std::string first;
        int n = opaqueEdgePixels(s, first);
        SDL_FreeSurface(s);
        ++looked;
        if (n != 0) cut.push_back(name + ": " + std::to_string(n) + " edge pixels, first at " + first);
    }
    EXPECT_GT(looked, 150) << "the buttons, tools, arrows and icons are all looked at";
    std::string all;
    for (const std::string& c : cut) all += "  " + c + "\n";
    EXPECT_TRUE(cut.empty()) << cut.size() << " pictures are cut at their border:\n" << all;
}

// The allowance is for those pictures only: a button or a tool cut at its border is found.
TEST(PictureEdges, TheBleedingListHoldsOnlyBackgroundsTheStripAndTheGirlsBodies) {
    for (const char* name : {"Spa_BG.png", "Makeup_down-panel.png", "Coman_character2.png"})
        EXPECT_TRUE(bleeds(name)) << name;
    for (const char* name : {"menu.png", "Makeup_Bottom_NEXT.png", "SPa_MoveTool4.png", "Spa_BottomTool17.png",
                             "Makeup_ButtomTool_1.png", "Makeup_Panel_Hair_3_2.png", "Dressup_Thumb_Panel_2.png",
                             "Dressup_Hair_3.png", "Makeup_Panel_Eyeball_2.png", "fx_star.png"})
        EXPECT_FALSE(bleeds(name)) << name;
}
