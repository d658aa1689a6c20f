// Which SVG source makes which picture, at which size: one row a picture, named from the look
// tables the game reads, so a picture keeps its name wherever the game asks for it. A source lives
// at art/<folder>/<picture name>.svg; a new wardrobe item is a new SVG and a row here.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "closeup_model.hpp"
#include "common/CommonLook.hpp"
#include "common/HintLook.hpp"
#include "common/WallLook.hpp"
#include "dressup_common.hpp"
#include "scenes/dressup/DressupLook.hpp"
#include "scenes/front/FrontLook.hpp"
#include "scenes/front/GrownUpsLook.hpp"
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

struct Size {
    int w, h;
};

// A numbered family whose pictures differ in size: sizes[i] is picture first + i.
void family(std::vector<SvgPicture>& rows, const char* folder, const char* format, int first,
            std::initializer_list<Size> sizes) {
    int n = first;
    for (Size s : sizes) rows.push_back({folder, ui::numbered(format, n++), s.w, s.h});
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

    // The spa's bar: the twenty slots of its five pages. A small tool lies on a drawn tray of its
    // picture's size, so the fingertip-sized box a child aims at shows.
    family(rows, "spa", spa::kSlotPicture, 1,
           {{180, 70},  {100, 160}, {170, 170}, {170, 134}, {150, 90},  {100, 170}, {136, 170},
            {170, 134}, {200, 70},  {100, 134}, {100, 134}, {170, 210}, {200, 134}, {100, 134},
            {100, 134}, {170, 110}, {180, 134}, {90, 110},  {100, 180}, {110, 190}});
    // The fifteen tools as they are held over the face. The game shows each offset from the finger,
    // so each is drawn with its working end where the game does its work: the brush tip where the
    // strokes land, the remover's loop and the plucker's tips where their tiny hit boxes sit, the
    // steamer's nozzle and the wands' stars where their particles come out.
    family(rows, "spa", spa::kMoveToolPicture, 1,
           {{150, 180},
            {200, 290},
            {150, 120},
            {170, 270},
            {200, 290},
            {150, 120},
            {124, 108},
            {124, 108},
            {140, 170},
            {270, 130},
            {124, 74},
            {124, 74},
            {150, 64},
            {160, 190},
            {160, 190}});
    rows.push_back({"spa", spa::kPluckerClosedPicture, 150, 64});
    // The mask brush's dab. The game stamps it into a snapshot of the face with a multiplying blend,
    // one stamp for every unit the finger travels, so a spot under a stroke is multiplied by about
    // as many dabs as the dab is wide. Each dab therefore takes off only a level or two of red (253
    // or 254 of 255; green and blue stay whole): forty dabs make fair skin (255, 224, 204) a soft
    // mint (175, 224, 204), and even a long scribble only turns it aqua, never black. The picture is
    // opaque all over: white (which leaves the face as it is) around the dab, and no
    // half-transparent edge, which a multiplying renderer would turn into a brightening rim. Its
    // size is also the box the brush's coverage markers are tested with.
    rows.push_back({"spa", spa::kBrushPicture, 56, 56});

    // The bar the spa and the make-up share, its page arrow, and the side panel of the make-up and
    // the dress-up with its arrow. The side panel is 150 wide: centred on x 689.5 in the make-up and
    // 692.5 in the dress-up, it ends inside the screen's right edge in both.
    rows.push_back({"bar", look::kBarPanel, 768, 230});
    rows.push_back({"bar", look::kBarArrow, 100, 134});
    rows.push_back({"panel", look::kSidePanel, 150, 694});
    rows.push_back({"panel", look::kSidePanelArrow, 100, 134});
    // The make-up's eight tools and the three companions beside tools 3, 4 and 5, each on its own
    // tray so that the two boxes of a page do not overlap.
    family(rows, "makeup", makeup::kToolFormat, 1,
           {{180, 180}, {170, 134}, {100, 160}, {128, 134}, {112, 134}, {100, 170}, {150, 134}, {170, 134}});
    family(rows, "makeup", makeup::kExtraToolFormat, 1, {{100, 134}, {100, 150}, {100, 172}});

    // What the spa's tools find on the face, each drawn around its own middle: the pimple, the stray
    // brow hairs (each leaning its own way out of the brow), the foam and the drops of water.
    rows.push_back({"spa", spa::kPimplePicture, 36, 36});
    // The shadows under the eyes and the dirt, cropped around where the spa places them; the two
    // shadows are cropped to themselves alone, so that their boxes stay apart at the nose and a
    // patch laid on one eye touches only that eye's box.
    rows.push_back({"spa", spa::kDarkCircleLeft.picture, 116, 114});
    rows.push_back({"spa", spa::kDarkCircleRight.picture, 154, 116});
    rows.push_back({"spa", spa::kDirt.picture, 346, 458});
    family(rows, "spa", spa::kBrowLeftPicture, 1, spa::kBrowHairs, 28, 34);
    family(rows, "spa", spa::kBrowRightPicture, 1, spa::kBrowHairs, 28, 34);
    rows.push_back({"spa", spa::kBubblePicture, 92, 80});
    rows.push_back({"spa", spa::kDropPicture, 30, 42});

    // The particle pictures, named by the particle definitions in assets/. They are white (or
    // nearly), so that each particle file tints them with its start and finish colours; soft edges
    // keep many overlapping particles from looking hard.
    for (auto [name, w, h] : {std::tuple{"fx_star.png", 64, 64},
                              {"fx_sparkle.png", 64, 64},
                              {"fx_twinkle.png", 48, 48},
                              {"fx_dot.png", 32, 32},
                              {"fx_drop.png", 32, 48},
                              {"fx_puff.png", 64, 64},
                              {"fx_bubble.png", 48, 48},
                              {"fx_heart.png", 48, 48}})
        rows.push_back({"fx", name, w, h});

    // The wardrobe: what the dress-up girl wears, each picture the size of its box cropped around
    // where the scene places it, and the panel's icons. Item n is painted in itemColour(n), so the
    // dress a child taps in the panel is the dress the girl puts on. A dress's and a pair of shoes'
    // icon shows the very picture she wears, fitted into its tile (laid out for a tile of 118 and
    // shrunk to the icon's 100); the bags are shown without their shoulder straps and the glasses
    // without their arms and drawn heavy, so that each shape reads at a glance.
    using dressup::kCategoryLooks;
    constexpr int kIconW = 100, kIconH = 150;
    constexpr double kTile = (kIconW - 4) / (118.0 - 4);
    // a box given in the tile's layout (its middle's offset from the icon's, y up, and its size)
    const auto inTile = [&](const std::string& source, double dx, double dy, double w, double h) {
        return FittedSource{source, kIconW / 2.0 + dx * kTile, kIconH / 2.0 - dy * kTile, w * kTile, h * kTile};
    };
    // The worn pictures are drawn in design units around where the girl wears them; an icon measures
    // its item's ink in those whole units.
    const auto onGrid = [](FittedSource& f, const dressup::LayerLook& l, double w, double h) {
        f.gridX = w / 2 - l.position.x - std::floor(w / 2 - l.position.x);
        f.gridY = h / 2 + l.position.y - std::floor(h / 2 + l.position.y);
    };
    for (int n = 1; n <= dressup::kItemCount; ++n) {
        const std::string dress = ui::numbered(dressup::kDressLayer.picture, n);
        const std::string shoes = ui::numbered(dressup::kShoesLayer.picture, n);
        rows.push_back({"dressup", dress, 384, 664});
        rows.push_back({"dressup", shoes, 200, 280});
        rows.push_back({"dressup", ui::numbered(dressup::kBagLayer.picture, n), 220, 340});
        // the glasses' arms go under her hair: they end where her face meets the hair at its sides
        SvgPicture glasses{"dressup", ui::numbered(dressup::kGlassesLayer.picture, n), 200, 180};
        const auto& at = dressup::kGlassesLayer.position;
        glasses.within = {100 + dress::kCx - at.x, 90 - (dress::kHeadCy - at.y), dress::kHeadRx - 7, dress::kHeadRy};
        rows.push_back(glasses);
        const auto svgOf = [](const std::string& png) {
            return "dressup/" + std::filesystem::path(png).replace_extension(".svg").string();
        };
        SvgPicture dressIcon{"dressup", ui::numbered(kCategoryLooks[1].itemPicture, n), kIconW, kIconH};
        dressIcon.over.push_back(inTile(svgOf(dress), 0, -8, 90, 116));
        onGrid(dressIcon.over.back(), dressup::kDressLayer, 384, 664);
        rows.push_back(dressIcon);
        rows.push_back({"dressup", ui::numbered(kCategoryLooks[2].itemPicture, n), kIconW, kIconH});
        rows.push_back({"dressup", ui::numbered(kCategoryLooks[3].itemPicture, n), kIconW, kIconH});
        SvgPicture shoesIcon{"dressup", ui::numbered(kCategoryLooks[4].itemPicture, n), kIconW, kIconH};
        shoesIcon.over.push_back(inTile(svgOf(shoes), 0, -2, 96, 110));
        onGrid(shoesIcon.over.back(), dressup::kShoesLayer, 200, 280);
        rows.push_back(shoesIcon);
    }
    // The jewellery: the make-up's earrings and necklaces as the close-up girl wears them, cropped
    // around where the make-up places them (look 0 is the bare face: nothing); the dress-up girl
    // wears the very same pictures in small, each half of the face onto the same half of hers;
    // and the make-up panel's icons show them fitted into their tiles (item n wears look n - 1;
    // item 1, the bare face, shows a faded pair under a "none" sign of its own).
    {
        using close::kFaceX;
        using close::kLobeL;
        constexpr double kEarW = 448, kEarH = 250, kNeckW = 178, kNeckH = 252;
        // a point of the close-up girl (model units) in a make-up worn picture of family f
        const auto inMakeup = [](int f, double w, double h, double x, double y) {
            const look::Place at = makeup::kFamilyLook[f].layerAt;
            return std::pair{w / 2 + x + close::kMakeupShift.x - at.x, h / 2 - (y + close::kMakeupShift.y - at.y)};
        };
        // a point of the dress-up girl (design units) in one of her pictures
        const auto inDressup = [](const dressup::LayerLook& l, double w, double h, double x, double y) {
            return std::pair{w / 2 + x - l.position.x, h / 2 - (y - l.position.y)};
        };
        const auto earrings = [](int p) { return ui::numbered(makeup::kFamilyLook[makeup::kEarrings].layerFormat, p); };
        const auto necklace = [](int p) { return ui::numbered(makeup::kFamilyLook[makeup::kNecklace].layerFormat, p); };
        const auto svgOf = [](const std::string& png) {
            return "makeup/" + std::filesystem::path(png).replace_extension(".svg").string();
        };
        const double faceMiddle = inMakeup(makeup::kEarrings, kEarW, kEarH, kFaceX, 0).first;
        // the icons measure the jewellery's ink in whole units of the close-up girl
        const auto onModel = [&](FittedSource& f, int family, double w, double h) {
            const auto [ox, oy] = inMakeup(family, w, h, 0, 0);
            f.gridX = ox - std::floor(ox), f.gridY = oy - std::floor(oy);
        };
        const Box leftOf{-1000, -1000, 1000 + faceMiddle, 3000}, rightOf{faceMiddle, -1000, 3000, 3000};
        for (int p = 0; p <= makeup::kItemsPerFamily; ++p) {
            rows.push_back(
                {"makeup", earrings(p), int(kEarW), int(kEarH), 1, 1, 0, 0, {}, true, p == close::kBareLook});
            rows.push_back(
                {"makeup", necklace(p), int(kNeckW), int(kNeckH), 1, 1, 0, 0, {}, true, p == close::kBareLook});
        }
        const auto& ears = dressup::kEarringsLayer;
        const auto& neck = dressup::kNecklaceLayer;
        const double earsMiddle = inDressup(ears, 196, 80, dress::kCx, 0).first;
        for (int m = 0; m < dressup::kItemCount - 1; ++m) {
            SvgPicture pair{"dressup", ui::numbered(ears.picture, m), 196, 80};
            pair.base = false;
            pair.bare = m == close::kBareLook;
            for (int side = -1; side <= 1; side += 2) {
                // the lobe sits just below the ear's middle
                const auto [fx, fy] =
                    inMakeup(makeup::kEarrings, kEarW, kEarH, side < 0 ? kLobeL.x : 2 * kFaceX - kLobeL.x, kLobeL.y);
                const auto [tx, ty] =
                    inDressup(ears, 196, 80, dress::kCx + side * (dress::kEarDx + 1), dress::kEarY - 12);
                FittedSource one{svgOf(earrings(m)), tx, ty};
                one.scale = 0.36, one.fromX = fx, one.fromY = fy;
                one.clip = side < 0 ? Box{-1000, -1000, 1000 + earsMiddle, 3000} : Box{earsMiddle, -1000, 3000, 3000};
                pair.over.push_back(one);
            }
            rows.push_back(pair);
            // the close-up chain leaves the neck at y 268; here it rests on the neck's base
            SvgPicture chain{"dressup", ui::numbered(neck.picture, m), 130, 110};
            chain.base = false;
            chain.bare = m == close::kBareLook;
            const auto [fx, fy] = inMakeup(makeup::kNecklace, kNeckW, kNeckH, kFaceX, 268);
            const auto [tx, ty] = inDressup(neck, 130, 110, dress::kCx, 770);
            FittedSource one{svgOf(necklace(m)), tx, ty};
            one.scale = 0.4, one.fromX = fx, one.fromY = fy;
            chain.over.push_back(one);
            rows.push_back(chain);
        }
        for (int n = 1; n <= dressup::kItemCount; ++n) {
            SvgPicture pair{"makeup", ui::numbered(makeup::kFamilyLook[makeup::kEarrings].itemFormat, n), kIconW,
                            kIconH};
            SvgPicture chain{"makeup", ui::numbered(makeup::kFamilyLook[makeup::kNecklace].itemFormat, n), kIconW,
                             kIconH};
            // the bare item: look 1 faded under the sign
            const bool bare = n == 1;
            const int look = bare ? 1 : n - 1;
            for (int side = -1; side <= 1; side += 2) {
                FittedSource one = inTile(svgOf(earrings(look)), side * 26, 0, 46, 112);
                one.maxScale = 3.2 * kTile, one.inkOfPixels = true, one.keep = side < 0 ? leftOf : rightOf;
                one.ghost = bare;
                onModel(one, makeup::kEarrings, kEarW, kEarH);
                pair.over.push_back(one);
            }
            FittedSource one = inTile(svgOf(necklace(look)), 0, -2, 104, 126);
            one.maxScale = 8 * kTile, one.inkOfPixels = true, one.ghost = bare;
            onModel(one, makeup::kNecklace, kNeckW, kNeckH);
            chain.over.push_back(one);
            if (bare) {
                FittedSource sign{"makeup/none-sign.svg", 0, 0};
                sign.scale = 1;
                pair.over.push_back(sign);
                chain.over.push_back(sign);
            }
            rows.push_back(pair);
            rows.push_back(chain);
        }
    }

    // The category buttons down the left edge (the hair's is drawn by the hair painter): 132
    // across, a fingertip on the squeezed screen, each showing one of its own items.
    family(rows, "dressup", dressup::kButtonPicture, 2, dressup::kCategoryCount, kRoundButton, kRoundButton);

    // The grown-ups' gate (its card, its close button and the nine digit keys, all one lilac so that
    // only reading tells them apart), the menu's quiet gear into the grown-ups' corner, and the
    // corner's own pictures: the backdrop, the row cards, the two switches on and off, the wide
    // button and the about card. Their words are drawn by the game.
    rows.push_back({"grownups", look::kGateCard, look::kGateCardWidth, look::kGateCardHeight});
    rows.push_back({"grownups", look::kGateClose, 116, 116});
    family(rows, "grownups", look::kGateDigitFormat, 1, 9, look::kGateDigitSize, look::kGateDigitSize);
    rows.push_back({"grownups", front::kMenuGrownUps, front::kMenuGrownUpsSize, front::kMenuGrownUpsSize});
    rows.push_back({"grownups", front::kGrownUpsBackdrop, 768, 1024});
    rows.push_back({"grownups", front::kGrownUpsRow, front::kGrownUpsRowWidth, front::kGrownUpsRowHeight});
    for (const char* name :
         {front::kGrownUpsMusicOn, front::kGrownUpsMusicOff, front::kGrownUpsEffectsOn, front::kGrownUpsEffectsOff})
        rows.push_back({"grownups", name, front::kGrownUpsSwitchWidth, front::kGrownUpsSwitchHeight});
    rows.push_back({"grownups", front::kGrownUpsButton, front::kGrownUpsButtonWidth, front::kGrownUpsButtonHeight});
    rows.push_back({"grownups", front::kGrownUpsAboutCard, front::kGrownUpsCardWidth, front::kGrownUpsCardHeight});
    // The hint's pointing hand, its fingertip where the hint's look header says.
    rows.push_back({"hint", look::kHintHand, look::kHintHandWidth, look::kHintHandHeight});
    // The levels' camera button (as large as the other round buttons, so it stays a fingertip wide
    // under both squeezes), its white flash and the shade behind the gate; the game stretches the
    // last two over the whole screen.
    rows.push_back({"desktop", look::kCameraButton, 136, 136});
    rows.push_back({"desktop", look::kCameraFlash, 8, 8});
    rows.push_back({"desktop", look::kGateShade, 8, 8});
    // The photo wall: the menu's round button that opens it, the wall behind the looks, its back,
    // page and share buttons, the card a look is pinned on (a margin larger than a look's small
    // copy), the empty wall's frame waiting for the camera, and the shade the game stretches behind
    // a look shown large.
    rows.push_back({"gallery", look::kGalleryButton, look::kGalleryButtonSize, look::kGalleryButtonSize});
    rows.push_back({"gallery", look::kGalleryBackground, kBgW, look::kGalleryBackgroundHeight});
    for (const char* name : {look::kGalleryBack, look::kGalleryArrow, look::kGalleryShare})
        rows.push_back({"gallery", name, look::kGalleryRoundButtonSize, look::kGalleryRoundButtonSize});
    rows.push_back({"gallery", look::kGalleryCard, look::kThumbWidth + 2 * look::kCardMargin + 8,
                    look::kThumbHeight + 2 * look::kCardMargin + 8});
    rows.push_back({"gallery", look::kGalleryEmpty, 560, 560});
    rows.push_back({"gallery", look::kGalleryShade, 8, 8});

    // The photo wall's grown-up tasks: the delete button on a look shown large, and the card that
    // asks before anything goes, with its yes and no.
    rows.push_back({"gallery", look::kGalleryDelete, look::kGalleryRoundButtonSize, look::kGalleryRoundButtonSize});
    rows.push_back({"gallery", look::kGalleryConfirm, look::kGalleryConfirmWidth, look::kGalleryConfirmHeight});
    rows.push_back({"gallery", look::kGalleryYes, look::kGalleryAnswerWidth, look::kGalleryAnswerHeight});
    rows.push_back({"gallery", look::kGalleryNo, look::kGalleryAnswerWidth, look::kGalleryAnswerHeight});

    // The round buttons are pre-stretched for the squeezed screen, as the girls are.
    for (SvgPicture& row : rows)
        if (roundOnScreen(row.picture)) {
            row.stretchX = look::kRoundWidth;
            row.w = roundWidth(row.w);
        }
    return rows;
}

}  // namespace

const std::vector<SvgPicture>& manifest() {
    static const std::vector<SvgPicture> rows = build();
    return rows;
}

const std::vector<std::string>& roundPictures() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            front::kMenuPlay,   front::kMenuSoundOn, front::kMenuSoundOff, front::kMenuMoreGames,
            front::kMenuShare,  look::kHomeButton,   look::kBackButton,    look::kMenuButton,
            look::kNextButton,  look::kCameraButton, look::kGalleryButton, front::kMenuGrownUps,
            look::kGalleryBack, look::kGalleryArrow, look::kGalleryShare,  look::kGalleryDelete};
        // the category buttons, the hair's one for each girl
        for (int c = 0; c < dressup::kCategoryCount; ++c)
            for (int g = 1; g <= (c == 0 ? kGirls : 1); ++g) n.push_back(dressup::buttonPicture(c, g));
        return n;
    }();
    return names;
}

bool roundOnScreen(const std::string& picture) {
    const auto& names = roundPictures();
    return std::find(names.begin(), names.end(), picture) != names.end();
}

int roundWidth(int w) { return int(std::lround(w * look::kRoundWidth)); }

}  // namespace art
