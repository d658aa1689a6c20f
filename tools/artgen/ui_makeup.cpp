// The item icons of the eight make-up families (the bar, its tools and the side panel are SVG
// sources under art/). Item n of a family puts on the girl's look n - 1 in itemColour(n); its icon shows
// that look drawn by the girl's own drawing functions (eyes, lashes, shadow over its pan, blush in
// its compact, lips beside the lipstick, earrings, necklace), and hair style n.
#include <cmath>

#include "scenes/dressup/DressupLook.hpp"
#include "scenes/makeup/MakeupLook.hpp"
#include "ui_draw.hpp"
#include "ui_worn.hpp"

namespace art::ui {
namespace {

// The side panel is 150 wide: centred on x 689.5 here and 692.5 in the dress-up level, it ends
// inside the screen's right edge (768) in both. Its items stand at x 97 to 103.5 of the panel's
// own coordinates, that is at screen x 712 to 718 here, so every family's icons can be 100 wide, a
// fingertip, and still end inside 768. Icons are drawn for a tile of kItemW and shrunk to their
// width. Three to a page: slots stand 174 or more apart.
constexpr int kItemW = 118, kItemH = 150;
constexpr int kCommonItemW = 100;    // slots at x 103.5 or less
constexpr int kHairItemW = 100;      // also a dress-up item, at screen x 712.5 there
constexpr int kLipstickItemW = 100;  // slots at x 103.5 or less
constexpr int kEyelashItemW = 100;   // slots at x 103.5 or less

// A lipstick standing upright, about 40 x 120 at s = 1, centred on the origin.
void lipstick(cairo_t* cr, Rgb bullet, Rgb tube, double s) {
    const Part part_(cr, "lipstick");
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // bullet with its slanted tip
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 2);
    cairo_line_to(cr, -14, 40);
    cairo_curve_to(cr, -14, 52, -6, 60, 14, 64);
    cairo_line_to(cr, 14, 2);
    cairo_close_path(cr);
    paintGrad(cr, bullet, 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -8, 8);
    cairo_line_to(cr, -8, 40);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    roundRect(cr, -19, -8, 38, 14, 3);
    paintGrad(cr, hex(0xffd86a), 3);
    roundRect(cr, -22, -62, 44, 56, 8);
    paintGrad(cr, tube, 3.5);
    cairo_rectangle(cr, -14, -56, 7, 44);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

template <class Iris>
void eye(cairo_t* cr, double w, Iris&& iris, Rgb lash = hex(0x3a2440)) {
    cairo_new_path(cr);
    cairo_move_to(cr, -w, 0);
    cairo_curve_to(cr, -w * 0.5, w * 0.62, w * 0.5, w * 0.62, w, 0);
    cairo_curve_to(cr, w * 0.5, -w * 0.55, -w * 0.5, -w * 0.55, -w, 0);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xffffff), hex(0xeef0ff), hex(0x5a3a6e), 3);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -w, 0);
    cairo_curve_to(cr, -w * 0.5, w * 0.62, w * 0.5, w * 0.62, w, 0);
    cairo_curve_to(cr, w * 0.5, -w * 0.55, -w * 0.5, -w * 0.55, -w, 0);
    cairo_close_path(cr);
    cairo_clip(cr);
    iris(cr, w * 0.42);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -w, 0);
    cairo_curve_to(cr, -w * 0.5, w * 0.62, w * 0.5, w * 0.62, w, 0);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, lash);
    cairo_stroke(cr);
}

// ---- item icons ----

}  // namespace

void hairIcon(cairo_t* cr, int n, int who) {
    const Part part_(cr, "hair-icon");
    // Items 2 to 10 put on the salon's hair pictures 1 to 9: each icon is that very hair on her.
    // Item 1 gives back her own hair: her own portrait with a round "as before" arrow.
    wornHair(cr, 0, -4, 108, 134, n >= 2 ? salonHair(n - 1) : girl(who).ownHair(), who);
    if (n >= 2) return;
    // the "as before" arrow
    cairo_new_path(cr);
    cairo_arc(cr, 36, -46, 13, 0.3, 2 * M_PI - 0.9);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, hex(0x5a3a6e));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    colour(cr, hex(0xffffff));
    cairo_stroke(cr);
    double ax = 36 + 13 * std::cos(2 * M_PI - 0.9), ay = -46 + 13 * std::sin(2 * M_PI - 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, ax - 8, ay + 6);
    cairo_line_to(cr, ax + 6, ay + 8);
    cairo_line_to(cr, ax + 2, ay - 6);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xffffff), hex(0xffffff), hex(0x5a3a6e), 2.5);
}

namespace {

// Eyeball item n: iris in itemColour(n) with pattern n; item 1 is the girl's own eyes.
void irisPattern(cairo_t* cr, double r, int n) {
    const Part part_(cr, "iris-pattern");
    if (n == 1) {
        for (int g = 0; g < kGirls; ++g) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, r, M_PI / 2 + g * 2 * M_PI / kGirls, M_PI / 2 + (g + 1) * 2 * M_PI / kGirls);
            cairo_close_path(cr);
            colour(cr, girl(g + 1).iris);
            cairo_fill(cr);
        }
        circle(cr, 0, 0, r);
        cairo_set_line_width(cr, 2);
        colour(cr, hex(0x5a3a6e));
        cairo_stroke(cr);
    } else {
        Rgb c = itemColour(n);
        circle(cr, 0, 0, r);
        fillStroke(cr, lighten(c, 0.35), darken(c, 0.15), outlineOf(c), 2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        switch (n) {
            case 3:  // sunburst
                for (int k = 0; k < 12; ++k) {
                    double a = k * M_PI / 6;
                    cairo_move_to(cr, r * 0.45 * std::cos(a), r * 0.45 * std::sin(a));
                    cairo_line_to(cr, r * 0.92 * std::cos(a), r * 0.92 * std::sin(a));
                }
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
                break;
            case 4:  // ring
                circle(cr, 0, 0, r * 0.72);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                break;
            case 5:  // heart shine
            case 6:  // star shine
            case 7:  // flower
            case 8:  // sparkle dots
                for (int k = 0; k < 6; ++k) {
                    double a = k * M_PI / 3;
                    circle(cr, r * 0.7 * std::cos(a), r * 0.7 * std::sin(a), r * (n == 7 ? 0.26 : 0.09));
                    cairo_fill(cr);
                }
                break;
            case 9:  // two-tone
                circle(cr, 0, 0, r * 0.7);
                colour(cr, lighten(itemColour(n + 1), 0.2));
                cairo_fill(cr);
                break;
            case 10:  // cat pupil
                break;
            default: break;
        }
    }
    if (n == 10) {
        ellipse(cr, 0, 0, r * 0.16, r * 0.62);
    } else {
        circle(cr, 0, 0, r * 0.4);
    }
    colour(cr, hex(0x2a1a30));
    cairo_fill(cr);
    if (n == 5) {
        heart(cr, -r * 0.3, r * 0.3, r * 0.5);
    } else if (n == 6) {
        star(cr, -r * 0.32, r * 0.32, r * 0.32, r * 0.13, 5, 0);
    } else {
        circle(cr, -r * 0.35, r * 0.35, r * 0.2);
    }
    colour(cr, hex(0xffffff));
    cairo_fill(cr);
}

// Shaped shadow pans (shape n) for the eye shadow items.
void shapePath(cairo_t* cr, int n, double r) {
    switch (n) {
        case 1: circle(cr, 0, 0, r); break;
        case 2: heart(cr, 0, 0, r * 2.1); break;
        case 3: star(cr, 0, 0, r * 1.1, r * 0.5, 5, 0); break;
        case 4: roundRect(cr, -r * 0.9, -r * 0.9, r * 1.8, r * 1.8, r * 0.3); break;
        case 5:
            cairo_new_path(cr);
            cairo_move_to(cr, 0, r * 1.1);
            cairo_curve_to(cr, r * 0.6, r * 0.3, r * 0.95, -0.2 * r, r * 0.8, -r * 0.6);
            cairo_curve_to(cr, r * 0.5, -r * 1.2, -r * 0.5, -r * 1.2, -r * 0.8, -r * 0.6);
            cairo_curve_to(cr, -r * 0.95, -0.2 * r, -r * 0.6, r * 0.3, 0, r * 1.1);
            cairo_close_path(cr);
            break;
        case 6:
            for (int k = 0; k < 5; ++k) {
                double a = M_PI / 2 + k * 2 * M_PI / 5;
                circle(cr, r * 0.5 * std::cos(a), r * 0.5 * std::sin(a), r * 0.5);
            }
            break;
        case 7: star(cr, 0, 0, r, r * 0.86, 6, 0); break;  // hexagon-like
        case 8:
            cairo_new_path(cr);
            cairo_move_to(cr, 0, r * 1.1);
            cairo_line_to(cr, r * 0.85, 0);
            cairo_line_to(cr, 0, -r * 1.1);
            cairo_line_to(cr, -r * 0.85, 0);
            cairo_close_path(cr);
            break;
        case 9:
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, r, M_PI * 0.35, M_PI * 1.65);
            cairo_arc_negative(cr, r * 0.45, 0, r * 0.75, M_PI * 1.35, M_PI * 0.65);
            cairo_close_path(cr);
            break;
        default:
            circle(cr, -r * 0.45, 0, r * 0.55);
            circle(cr, r * 0.4, r * 0.1, r * 0.65);
            circle(cr, 0, -r * 0.25, r * 0.55);
            roundRect(cr, -r, -r * 0.55, r * 2, r * 0.6, r * 0.3);
            break;
    }
}

void shadowItem(cairo_t* cr, int n) {
    const Part part_(cr, "shadow-item");
    Rgb c = itemColour(n);
    // the pan, small, below the eye that wears it
    cairo_save(cr);
    cairo_translate(cr, 0, -44);
    cairo_scale(cr, 0.5, 0.5);
    roundRect(cr, -48, -48, 96, 96, 24);
    paintGrad(cr, hex(0xfff0f6), 5);
    shapePath(cr, n, 34);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillStroke(cr, lighten(c, 0.3), darken(c, 0.1), outlineOf(c), 4);
    cairo_restore(cr);
    // the look it gives (item n wears shadow n - 1)
    wornEye(cr, 0, 22, 106, 84, 0, n - 1, 0);
}

// A round compact of radius r with powder pressed in pattern p.
void compactImpl(cairo_t* cr, double r, Rgb powder, int p) {
    const Part part_(cr, "compact");
    // open lid behind
    ellipse(cr, 0, r * 0.55, r * 0.95, r * 0.45);
    paintGrad(cr, hex(0xffd86a), 3);
    ellipse(cr, 0, r * 0.58, r * 0.8, r * 0.34);
    fillStroke(cr, hex(0xf4fbff), hex(0xcfe6f5), hex(0xa8c8e0), 2);
    circle(cr, 0, -r * 0.2, r * 0.8);
    paintGrad(cr, hex(0xffd86a), 3.5);
    circle(cr, 0, -r * 0.2, r * 0.64);
    fillStroke(cr, lighten(powder, 0.4), powder, outlineOf(powder), 2.5);
    cairo_save(cr);
    cairo_translate(cr, 0, -r * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    double q = r * 0.64;
    switch (p) {
        case 2:
            heart(cr, 0, 0, q);
            cairo_fill(cr);
            break;
        case 3:
            star(cr, 0, 0, q * 0.6, q * 0.26, 5, 0);
            cairo_fill(cr);
            break;
        case 4:
            for (int k = -2; k <= 2; ++k) {
                cairo_rectangle(cr, k * q * 0.36 - q * 0.07, -q, q * 0.14, 2 * q);
            }
            cairo_fill(cr);
            break;
        case 5:
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3;
                circle(cr, q * 0.45 * std::cos(a), q * 0.45 * std::sin(a), q * 0.2);
            }
            cairo_fill(cr);
            break;
        case 6:
            cairo_arc(cr, 0, 0, q * 0.55, 0, 2 * M_PI);
            cairo_set_line_width(cr, q * 0.12);
            cairo_stroke(cr);
            break;
        case 7:
            cairo_move_to(cr, -q * 0.6, -q * 0.2);
            cairo_curve_to(cr, -q * 0.3, q * 0.3, q * 0.3, -q * 0.5, q * 0.6, q * 0.1);
            cairo_set_line_width(cr, q * 0.16);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        case 8:
            for (int k = 0; k < 3; ++k) {
                heart(cr, (k - 1) * q * 0.5, (k % 2) * q * 0.3 - q * 0.1, q * 0.36);
            }
            cairo_fill(cr);
            break;
        case 9:
            for (int k = 0; k < 2; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, 0, -q * 0.2, q * (0.35 + k * 0.25), M_PI * 0.1, M_PI * 0.9);
                cairo_set_line_width(cr, q * 0.1);
                cairo_stroke(cr);
            }
            break;
        case 10:
            for (int k = 0; k < 4; ++k) {
                double a = k * M_PI / 2 + 0.4;
                star(cr, q * 0.5 * std::cos(a), q * 0.5 * std::sin(a), q * 0.2, q * 0.08, 4, 0);
            }
            cairo_fill(cr);
            break;
        default: cairo_new_path(cr); break;
    }
    cairo_restore(cr);
    shine(cr, 0, -r * 0.2, r * 0.64, 0.35);
}

// Blush item n: a compact of pale powder pressed in the very shape it puts on her cheeks (look
// n - 1).
void blushItem(cairo_t* cr, int n) {
    const Part part_(cr, "blush-item");
    compactImpl(cr, 52, lighten(itemColour(n), 0.8), 0);
    wornBlush(cr, 0, -52 * 0.2, 56, 56, n - 1);
}

// Lipstick item n: the bullet in itemColour(n); the case differs item by item.
void lipstickItem(cairo_t* cr, int n) {
    const Part part_(cr, "lipstick-item");
    const unsigned cases[] = {0,        0xffd86a, 0xffffff, 0x3a2440, 0xc9d0e0, 0xff7eb9,
                              0x7b6cff, 0x2ec4b6, 0xffd86a, 0xffffff, 0xa0674b};
    Rgb c = itemColour(n), tube = hex(cases[n]);
    double s = (n % 3 == 0) ? 0.95 : (n % 3 == 1 ? 1.1 : 1.0);
    cairo_save(cr);
    cairo_rotate(cr, (n % 2 ? -0.18 : 0.18));
    cairo_translate(cr, 0, -6);
    lipstick(cr, c, tube, s);
    cairo_restore(cr);
    // a charm on the case tells the items apart
    double x = 26, y = -46;
    switch (n) {
        case 2:
            heart(cr, x, y, 20);
            paint(cr, hex(0xff5a7a), 2);
            break;
        case 3:
            star(cr, x, y, 11, 5, 5, 0);
            paint(cr, hex(0xffd93d), 2);
            break;
        case 5:
            circle(cr, x, y, 8);
            paint(cr, hex(0xffffff), 2);
            break;
        case 6:
            for (int k = 0; k < 5; ++k) circle(cr, x + 7 * std::cos(k * 1.256), y + 7 * std::sin(k * 1.256), 5);
            paint(cr, hex(0xffffff), 1.5);
            break;
        case 8: {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 14, y + 8);
            cairo_line_to(cr, x - 14, y - 8);
            cairo_close_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 14, y + 8);
            cairo_line_to(cr, x + 14, y - 8);
            cairo_close_path(cr);
            paint(cr, hex(0xff7eb9), 2);
            break;
        }
        case 9:
            star(cr, x, y, 10, 8, 6, 0);
            paint(cr, hex(0x8fd14f), 2);
            break;
        case 10:
            heart(cr, x, y, 18);
            paint(cr, hex(0xffd86a), 2);
            break;
        default: break;
    }
    // the lips it gives (item n wears lips n - 1)
    wornLips(cr, -20, 44, 56, 36, n - 1);
}

// The sign on a family's first item, which takes that make-up off: the family's own item as a pale
// silhouette behind a round sign with a bar across it.
template <class Ghost>
void noneSign(cairo_t* cr, Ghost&& ghost) {
    const Part part_(cr, "none-sign");
    cairo_push_group(cr);
    ghost(cr);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 0.55, 0.47, 0.66, 0.38);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
    const Rgb sign = hex(0xff4f7a), rim = outlineOf(sign);
    circle(cr, 0, 0, 38);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        colour(cr, pass == 0 ? rim : sign);
        cairo_set_line_width(cr, pass == 0 ? 17 : 11);
        circle(cr, 0, 0, 38);
        cairo_stroke(cr);
        cairo_move_to(cr, -26.5, 26.5);
        cairo_line_to(cr, 26.5, -26.5);
        cairo_stroke(cr);
    }
    // a little shine on the rim
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 38, M_PI * 0.6, M_PI * 0.85);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// Draws item icon `name` of width w: a tile and, over it, `draw`, which is laid out for a tile of
// kItemW and shrunk to fit the narrower ones.
template <class Draw>
void icon(const std::string& name, int w, Rgb tint, Draw&& draw) {
    picture(w, kItemH, name, [&](cairo_t* cr) {
        itemTile(cr, w - 4, kItemH - 6, tint);
        const double s = double(w - 4) / (kItemW - 4);
        cairo_scale(cr, s, s);
        draw(cr);
    });
}

void itemIcons() {
    // The hair icons serve the dress-up's hair panel too, which holds one item more; every family
    // gets that many.
    static_assert(dressup::kItemCount >= makeup::kItemsPerFamily);
    const auto item = [](int f, int n) { return numbered(makeup::kFamilyLook[f].itemFormat, n); };
    for (int n = 1; n <= dressup::kItemCount; ++n) {
        Rgb c = itemColour(n);
        Rgb tileTint = n == 1 ? hex(0xd0c0e0) : c;
        for (int g = 1; g <= kGirls; ++g)
            icon(look::panelItem(makeup::kFamilyLook[makeup::kHair].itemFormat, n, g), kHairItemW, tileTint,
                 [&](cairo_t* cr) {
                     cairo_scale(cr, 0.92, 0.92);
                     hairIcon(cr, n, g);
                 });
        // Item n of the make-up families wears picture n - 1: each icon draws that worn look
        // through the girl's own drawing, enlarged.
        icon(item(makeup::kEyeball, n), kCommonItemW, tileTint, [&](cairo_t* cr) {
            if (n == 1)  // her own eyes, whichever girl she is
                eye(cr, 48, [n](cairo_t* cr, double r) { irisPattern(cr, r * 1.45, n); });
            else
                wornEye(cr, 0, 0, 104, 96, n, -1, 0);
        });
        icon(item(makeup::kEyelash, n), kEyelashItemW, tileTint,
             [&](cairo_t* cr) { wornLashes(cr, 0, 0, 98, 108, n - 1); });
        // The first item of these five families is the bare face: it wears nothing, and says so.
        const bool bare = n == 1;
        icon(item(makeup::kEyeShadow, n), kCommonItemW, tileTint, [&](cairo_t* cr) {
            if (bare)
                noneSign(cr, [](cairo_t* k) { shadowItem(k, 2); });
            else
                shadowItem(cr, n);
        });
        icon(item(makeup::kBlush, n), kCommonItemW, tileTint, [&](cairo_t* cr) {
            if (bare)
                noneSign(cr, [](cairo_t* k) { compactImpl(k, 52, hex(0xffffff), 0); });
            else
                blushItem(cr, n);
        });
        icon(item(makeup::kLipstick, n), kLipstickItemW, tileTint, [&](cairo_t* cr) {
            if (bare)
                noneSign(cr, [](cairo_t* k) { lipstick(k, hex(0xffffff), hex(0xffffff), 1.0); });
            else
                lipstickItem(cr, n);
        });
    }
}

}  // namespace

void drawMakeupBar() { itemIcons(); }

}  // namespace art::ui
