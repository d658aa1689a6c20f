// The close-up girls: the spa and make-up face layers, the character choice cards and the girls of
// the main menu.
//
// Make-up item numbering: the panel's item n is drawn by the panel in itemColour(n), and choosing it
// wears the picture numbered n - 1 (hair and eyes: item 1 is the girl's own, items 2 to 9 wear
// "Makeup_Hair_%d"/"Makeup_Eyeball%d" with n - 1). So every worn picture p is drawn in
// itemColour(p + 1), the colour of the item that puts it on, and hair picture p has the cut that the
// panel's hair item p + 1 shows: 1 long straight, 2 high ponytail, 3 curly bob, 4 pigtails, 5 top bun,
// 6 side braid, 7 pixie, 8 long waves, 9 two puffs. The pictures numbered 9 (and eyeball 0) are drawn
// too, in case a selection reaches the level unconverted.
#include <cstdio>
#include <iterator>

#include "closeup_layer.hpp"
#include "scenes/front/FrontLook.hpp"
#include "scenes/makeup/MakeupLook.hpp"

namespace art {

namespace close {

namespace {

constexpr Pt S = kMakeupShift;

using namespace makeup;

// What each make-up family's worn pictures cover in the model.
constexpr Bounds kWornBounds[makeup::kFamilies + 1] = {
    {},
    {70, 90, 730, 940},    // hair
    {250, 536, 548, 622},  // eyeball
    {220, 540, 580, 664},  // eyelash
    {220, 540, 580, 668},  // eye shadow
    {250, 440, 550, 536},  // blush
    {350, 396, 452, 460},  // lipstick
    {190, 440, 610, 540},  // earrings
    {320, 140, 480, 285},  // necklace
};

// A worn picture of make-up family f, numbered p, cropped around where the make-up level places it.
template <class F>
void saveWorn(int f, int p, F&& draw) {
    const makeup::FamilyLook& family = makeup::kFamilyLook[f];
    char name[64];
    std::snprintf(name, sizeof name, family.layerFormat, p);
    saveLayer(name, family.layerAt.x, family.layerAt.y, S, kWornBounds[f], draw);
}

void makeupLayers() {
    char name[64];
    saveLayer(makeup::kEyeliner, makeup::kEyelinerAt.x, makeup::kEyelinerAt.y, S, {250, 560, 550, 632},
              [](cairo_t* cr) { drawEyeliner(cr); });
    for (int p = 0; p <= makeup::kItemsPerFamily; ++p) {
        saveWorn(kEyeball, p, [p](cairo_t* cr) { drawIrises(cr, itemColour(p + 1), p); });
        saveWorn(kEyelash, p, [p](cairo_t* cr) { drawLashes(cr, p); });
        saveWorn(kEyeShadow, p, [p](cairo_t* cr) { drawEyeshadow(cr, p); });
        saveWorn(kBlush, p, [p](cairo_t* cr) { drawBlush(cr, p); });
        saveWorn(kLipstick, p, [p](cairo_t* cr) { drawLips(cr, p); });
        if (p >= 1) {
            std::snprintf(name, sizeof name, makeup::kFamilyLook[kHair].layerFormat, p);
            saveLayer(name, makeup::kChosenHairAt.x, makeup::kChosenHairAt.y, S, kWornBounds[kHair],
                      [p](cairo_t* cr) { drawHair(cr, 10 + p, false); });
        }
    }
    for (int n = 1; n <= look::kGirls; ++n) {
        std::snprintf(name, sizeof name, makeup::kFamilyLook[kHair].ownFormat, n);
        saveLayer(name, makeup::kOwnHairAt[n].x, makeup::kOwnHairAt[n].y, S, kWornBounds[kHair],
                  [n](cairo_t* cr) { drawHair(cr, n, false); });
    }
}

// Sets up cr so that the model point (mx, my) lands at picture pixel (px, py) at the given scale.
void placeModel(cairo_t* cr, double px, double py, double scale, double mx, double my) {
    cairo_identity_matrix(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -mx, -my);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + r);
    cairo_curve_to(cr, x, y, x, y, x + r, y);
    cairo_curve_to(cr, x, y, x, y, x, y - r);
    cairo_curve_to(cr, x, y, x, y, x - r, y);
    cairo_curve_to(cr, x, y, x, y, x, y + r);
    colour(cr, c);
    cairo_fill(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Character choice: each girl on a card of her own colour. Cards of 284 units keep the boxes of the
// second and the third girl apart where they come to rest.
void characterCards() {
    const unsigned card[] = {0, 0xffd6e7, 0xc9f2e1, 0xffe3b8};
    static_assert(std::size(card) == look::kGirls + 1, "every girl needs the colour of her card");
    for (int n = 1; n <= look::kGirls; ++n) {
        Canvas c(284, 330);
        cairo_t* cr = c.cr;
        const Rgb base = hex(card[n]);
        roundedRect(cr, 8, 8, 268, 314, 44);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 322);
        Rgb top = lighter(base, 0.5);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 1, base.r, base.g, base.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_save(cr);
        cairo_clip(cr);
        for (int i = 0; i < 5; ++i) sparkle(cr, 36 + i * 53, 38 + (i % 2) * 26, 10, lighter(base, 0.7));
        placeModel(cr, 142, 200, 0.44, kFaceX, 520);
        drawGirl(cr, n);
        cairo_restore(cr);
        cairo_identity_matrix(cr);
        roundedRect(cr, 8, 8, 268, 314, 44);
        colour(cr, kWhite);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        colour(cr, darker(base, 0.3));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        char name[32];
        std::snprintf(name, sizeof name, front::kCharacterFormat, n);
        save(c, name);
    }
}

// Main menu: the three girls side by side, the lower half of the picture below the screen's edge.
void menuGirls() {
    Canvas c(700, 560);
    cairo_t* cr = c.cr;
    const struct {
        int n;
        double x, y, s;
    } order[] = {{2, 140, 196, 0.46}, {3, 560, 196, 0.46}, {1, 350, 214, 0.52}};
    static_assert(std::size(order) == look::kGirls, "every girl needs her place in the menu's group");
    for (auto& o : order) {
        placeModel(cr, o.x, o.y, o.s, kFaceX, 560);
        drawGirl(cr, o.n);
    }
    cairo_identity_matrix(cr);
    sparkle(cr, 250, 40, 14, hex(0xfff3a6));
    sparkle(cr, 455, 60, 11, hex(0xffffff));
    sparkle(cr, 40, 90, 10, hex(0xffc6e0));
    sparkle(cr, 665, 80, 12, hex(0xfff3a6));
    save(c, front::kMenuGirls);
}

}  // namespace

void drawMakeupLayers() { makeupLayers(); }
void drawFrontGirls() {
    characterCards();
    menuGirls();
}

}  // namespace close

void drawCloseups() {
    close::drawSpaLayers();
    close::drawMakeupLayers();
    close::drawFrontGirls();
}

}  // namespace art
