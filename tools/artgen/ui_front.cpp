// The splash, the four backgrounds, the title, the main menu's buttons, the choice screens' title
// and activity cards, and the round top buttons (home, back, menu, next).
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "scenes/dressup/DressupLook.hpp"
#include "scenes/front/FrontLook.hpp"
#include "scenes/makeup/MakeupLook.hpp"
#include "scenes/spa/SpaLook.hpp"
#include "ui_draw.hpp"
#include "ui_shapes.hpp"

namespace art::ui {
namespace {

// A small deterministic random sequence for scattering decorations (local to each picture).
struct Scatter {
    uint32_t s;
    explicit Scatter(uint32_t seed) : s(seed) {}
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
    double in(double a, double b) { return a + (b - a) * next(); }
};

// The scenes squeeze their layer to 0.85 of its height around the screen's middle on every device,
// and a banner squeezes the scene once more to 0.9, about its top (most screens) or its middle (the
// character choice, the dress-up). Backgrounds placed at the middle at scale 1 reach 737 above and
// below it, so they still fill the screen, banner strip included, under both squeezes whichever
// the anchor. The content keeps the layer's own coordinates (the girls' faces, the floor line)
// around the centre; only more of the sky and the floor shows.
constexpr int kBgH = 1474;

void gradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_rectangle(cr, x, y, w, h);
    fillStroke(cr, top, bottom, {}, 0);
}

// Soft glowing circles and little stars over a background.
void sparkleField(cairo_t* cr, uint32_t seed, int count, double w, double h, double yMin, double yMax) {
    Scatter rnd(seed);
    for (int i = 0; i < count; ++i) {
        double x = rnd.in(-w / 2, w / 2), y = rnd.in(yMin, yMax), r = rnd.in(10, 46);
        circle(cr, x, y, r);
        cairo_set_source_rgba(cr, 1, 1, 1, rnd.in(0.08, 0.22));
        cairo_fill(cr);
    }
    for (int i = 0; i < count; ++i) {
        double x = rnd.in(-w / 2, w / 2), y = rnd.in(yMin, yMax), r = rnd.in(6, 15);
        star(cr, x, y, r, r * 0.38, 4, rnd.in(0, 40));
        cairo_set_source_rgba(cr, 1, 1, 1, rnd.in(0.45, 0.9));
        cairo_fill(cr);
    }
}

void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    cairo_new_path(cr);
    circle(cr, x - 0.9 * s, y, 0.55 * s);
    circle(cr, x - 0.25 * s, y + 0.35 * s, 0.75 * s);
    circle(cr, x + 0.6 * s, y + 0.15 * s, 0.6 * s);
    circle(cr, x + 1.15 * s, y - 0.05 * s, 0.42 * s);
    cairo_rectangle(cr, x - 0.9 * s, y - 0.5 * s, 2.05 * s, 0.5 * s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// The crescent moon with a sleepy smile, the game's mark.
void moonMark(cairo_t* cr, double x, double y, double r) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    circle(cr, 0, 0, r * 1.25);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, r * 0.5, 0, 0, r * 1.25);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.75, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.97, 0.75, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // crescent: the disc minus a shifted disc, as one outline through the two circles' crossings
    {
        const double bx = r * 0.45, by = r * 0.3, rb = r * 0.82;
        const double d = std::hypot(bx, by), a = (r * r - rb * rb + d * d) / (2 * d);
        const double hh = std::sqrt(r * r - a * a), base = std::atan2(by, bx);
        const double half = std::atan2(hh, a);
        const double pa1 = base + half, pa2 = base - half;  // crossings seen from the disc's centre
        const double px1 = r * std::cos(pa1), py1 = r * std::sin(pa1);
        const double px2 = r * std::cos(pa2), py2 = r * std::sin(pa2);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, pa1, pa2 + 2 * M_PI);
        cairo_arc_negative(cr, bx, by, rb, std::atan2(py2 - by, px2 - bx), std::atan2(py1 - by, px1 - bx));
        cairo_close_path(cr);
        fillStroke(cr, hex(0xfff1a8), hex(0xffc94a), hex(0xc98a2a), 4);
    }
    // closed eye and smile on the crescent's body
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, hex(0x8a5a2a));
    cairo_arc_negative(cr, -r * 0.55, r * 0.12, r * 0.12, M_PI, 0);
    cairo_stroke(cr);
    cairo_arc(cr, -r * 0.45, -r * 0.3, r * 0.16, M_PI * 1.1, M_PI * 1.9);
    cairo_stroke(cr);
    circle(cr, -r * 0.7, -r * 0.12, r * 0.1);
    cairo_set_source_rgba(cr, 1, 0.5, 0.6, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawTitleText(cairo_t* cr, double y, double width, double maxSize) {
    double size = fitTextSize(cr, "Pomelune", width, maxSize);
    outlinedText(cr, "Pomelune", 0, y, size, hex(0xff9fd0), hex(0xff4f9a), hex(0x7a2a6a), size * 0.09);
}

void splash() {
    Canvas c(768, kBgH);
    centred(c);
    cairo_t* cr = c.cr;
    gradientRect(cr, -384, -kBgH / 2.0, 768, kBgH, hex(0xffd6ea), hex(0xcdbaff));
    sparkleField(cr, 11, 26, 768, 1024, -560, 580);
    cloud(cr, -250, -460, 120, 0.85);
    cloud(cr, 200, -500, 140, 0.85);
    cloud(cr, 20, -550, 170, 0.95);
    cloud(cr, -300, -590, 150, 0.95);
    cloud(cr, 330, -590, 130, 0.95);
    for (int k = 0; k < 5; ++k) cloud(cr, -380 + k * 190, -680 + (k % 2) * 20, 150, 0.95);
    moonMark(cr, 0, 190, 150);
    drawTitleText(cr, -80, 600, 150);
    for (int i = 0; i < 3; ++i) {
        heart(cr, -60 + i * 60, -200, 36);
        paint(cr, i == 1 ? hex(0xff7eb9) : hex(0xffb3d4), 3);
    }
    save(c, front::kSplashPicture);
}

void menuBackground() {
    Canvas c(768, kBgH);
    centred(c);
    cairo_t* cr = c.cr;
    gradientRect(cr, -384, -kBgH / 2.0, 768, kBgH, hex(0xbfe6ff), hex(0xffd0e6));
    // a pastel rainbow behind the title and the girls
    const unsigned bands[] = {0xffb3c7, 0xffd7a8, 0xfff2a8, 0xc8f0b0, 0xb8dcff, 0xd8c4ff};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, -120, 470 - i * 34, 0, M_PI);
        cairo_arc_negative(cr, 0, -120, 436 - i * 34, M_PI, 0);
        cairo_close_path(cr);
        colour(cr, hex(bands[i]), 0.75);
        cairo_fill(cr);
    }
    sparkleField(cr, 23, 24, 768, 1024, -300, 500);
    cloud(cr, -300, -140, 90, 0.9);
    cloud(cr, 300, -150, 100, 0.9);
    // soft meadow of hills at the bottom
    cairo_new_path(cr);
    cairo_move_to(cr, -384, -kBgH / 2.0);
    cairo_line_to(cr, -384, -330);
    cairo_curve_to(cr, -200, -260, -80, -360, 60, -320);
    cairo_curve_to(cr, 200, -280, 300, -250, 384, -300);
    cairo_line_to(cr, 384, -kBgH / 2.0);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xc9f2c0), hex(0x9edc9a), {}, 0);
    Scatter rnd(5);
    for (int i = 0; i < 22; ++i) {
        double x = rnd.in(-370, 370), y = rnd.in(-500, -360);
        Rgb petal = itemColour(1 + int(rnd.in(0, 9.99)));
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            circle(cr, x + 7 * std::cos(a), y + 7 * std::sin(a), 6);
        }
        colour(cr, lighten(petal, 0.3));
        cairo_fill(cr);
        circle(cr, x, y, 4.5);
        colour(cr, hex(0xfff2a8));
        cairo_fill(cr);
    }
    save(c, front::kBackground);
}

void spaBackground() {
    Canvas c(768, kBgH);
    centred(c);
    cairo_t* cr = c.cr;
    gradientRect(cr, -384, -kBgH / 2.0, 768, kBgH, hex(0xd4f5f0), hex(0xa8e3dc));
    // tiled wall
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 9; ++col) {
            double x = -384 + col * 90 + (row % 2) * 45 - 45, y = -330 + row * 64;
            roundRect(cr, x + 4, y + 4, 82, 56, 10);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.28 + 0.1 * ((row + col) % 2));
            cairo_fill(cr);
        }
    // a soft light from above the girl
    circle(cr, 0, 120, 420);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 120, 60, 0, 120, 420);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // a wooden ledge along the bottom
    roundRect(cr, -400, -kBgH / 2.0, 800, kBgH / 2.0 - 302, 20);
    fillStroke(cr, hex(0xf3d2b0), hex(0xdcae84), hex(0xb07e56), 4);
    // potted leaves at both sides
    for (int side = -1; side <= 1; side += 2) {
        double bx = side * 318;
        for (int k = 0; k < 5; ++k) {
            double a = (-60 + k * 30) * M_PI / 180;
            cairo_save(cr);
            cairo_translate(cr, bx, -250);
            cairo_rotate(cr, -a * side * 0.8);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, -40, 80, -30, 170, 0, 230 - std::abs(k - 2) * 30);
            cairo_curve_to(cr, 30, 170, 40, 80, 0, 0);
            paintGrad(cr, hex(0x7fd08a), 3);
            cairo_restore(cr);
        }
        roundRect(cr, bx - 55, -320, 110, 90, 18);
        paintGrad(cr, hex(0xffb8a8), 4);
    }
    // bubbles drifting up
    Scatter rnd(9);
    for (int i = 0; i < 18; ++i) {
        double x = rnd.in(-370, 370), y = rnd.in(-200, 500), r = rnd.in(8, 26);
        circle(cr, x, y, r);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        shine(cr, x, y, r, 0.8);
    }
    // candles and stones on the ledge
    for (int k = 0; k < 3; ++k) {
        ellipse(cr, -340 + k * 34, -330, 22 - k * 3, 14 - k * 2);
        paintGrad(cr, hex(0xb9b3c9), 3);
    }
    for (int k = 0; k < 2; ++k) {
        double x = 300 + k * 46;
        roundRect(cr, x - 16, -345, 32, 50 - k * 12, 6);
        paintGrad(cr, hex(0xfff4e0), 3);
        ellipse(cr, x, -283 - k * 12, 6, 11);
        fillStroke(cr, hex(0xfff2a0), hex(0xff9a3c), hex(0xe07a20), 1.5);
    }
    save(c, spa::kBackgroundPicture);
}

// The scene stretches this picture 1.35 times in height, so 1092 of it reach as far as the other
// backgrounds' 1474.
constexpr int kMakeupBgH = 1092;

void makeupBackground() {
    Canvas c(768, kMakeupBgH);
    centred(c);
    cairo_t* cr = c.cr;
    const double half = kMakeupBgH / 2.0;
    gradientRect(cr, -384, -half, 768, kMakeupBgH, hex(0xffe0ee), hex(0xffc4dc));
    for (int i = 0; i < 13; ++i) {
        cairo_rectangle(cr, -384 + i * 64, -half, 30, kMakeupBgH);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
        cairo_fill(cr);
    }
    // The scene stretches this picture 1.35 times in height around the middle (inside a layer
    // squeezed to 0.85), so unsqueezed only its band within 446 of the middle shows and shapes come out 1.15
    // times taller: the mirror is drawn squat to look oval behind the girl's head (48 above the
    // middle here) and the table top sits under the tool bar.
    double mx = 6, my = 56;
    ellipse(cr, mx, my, 296, 300);
    paintGrad(cr, hex(0xf7c6a0), 6);
    ellipse(cr, mx, my, 258, 264);
    fillStroke(cr, hex(0xe8f6ff), hex(0xc5def5), hex(0xd19a7a), 4);
    cairo_save(cr);
    ellipse(cr, mx, my, 258, 264);
    cairo_clip(cr);
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, -200 + k * 90, 340);
        cairo_line_to(cr, -120 + k * 110, 340);
        cairo_line_to(cr, 120 + k * 110, -230);
        cairo_line_to(cr, 40 + k * 90, -230);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 18; ++i) {
        double a = i * 2 * M_PI / 18 + M_PI / 18;
        double x = mx + 277 * std::cos(a), y = my + 282 * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.87);
        circle(cr, 0, 0, 24);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 4, 0, 0, 24);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        circle(cr, 0, 0, 13);
        fillStroke(cr, hex(0xffffff), hex(0xfff0a0), hex(0xd19a7a), 3);
        cairo_restore(cr);
    }
    // the dressing table
    roundRect(cr, -420, -half - 30, 840, half - 268 + 30, 24);
    fillStroke(cr, hex(0xffffff), hex(0xf6d3e4), hex(0xd590b0), 5);
    roundRect(cr, -420, -286, 840, 20, 10);
    paintGrad(cr, hex(0xf4a7c8), 4);
    sparkleField(cr, 31, 16, 768, 1024, -260, 500);
    save(c, makeup::kBackground);
}

void dressupBackground() {
    Canvas c(768, kBgH);
    centred(c);
    cairo_t* cr = c.cr;
    gradientRect(cr, -384, -kBgH / 2.0, 768, kBgH, hex(0xeadcff), hex(0xd6c2ff));
    // wallpaper of little diamonds
    for (int row = 0; row < 26; ++row)
        for (int col = 0; col < 13; ++col) {
            double x = -384 + col * 64 + (row % 2) * 32, y = -250 + row * 40;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + 8);
            cairo_line_to(cr, x + 6, y);
            cairo_line_to(cr, x, y - 8);
            cairo_line_to(cr, x - 6, y);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
            cairo_fill(cr);
        }
    // floor and rug
    cairo_rectangle(cr, -384, -kBgH / 2.0, 768, kBgH / 2.0 - 280);
    fillStroke(cr, hex(0xf1d6c0), hex(0xdcb698), {}, 0);
    cairo_rectangle(cr, -384, -284, 768, 10);
    colour(cr, hex(0xc9a0e8));
    cairo_fill(cr);
    ellipse(cr, 24, -380, 250, 70);
    paintGrad(cr, hex(0xff9fc8), 5);
    ellipse(cr, 24, -380, 200, 48);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // curtains at the top corners
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, -384, kBgH / 2.0);
        cairo_line_to(cr, -170, kBgH / 2.0);
        cairo_curve_to(cr, -200, 380, -280, 260, -384, 200);
        cairo_close_path(cr);
        paintGrad(cr, hex(0xff8fbf), 4);
        for (int k = 1; k < 4; ++k) {
            cairo_move_to(cr, -384 + k * 50, kBgH / 2.0);
            cairo_curve_to(cr, -384 + k * 50, 420, -384 + k * 30, 330, -384 + k * 10, 280);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    roundRect(cr, -384, 566, 768, 34, 10);
    paintGrad(cr, hex(0xffd27a), 4);
    sparkleField(cr, 47, 18, 768, 1024, -260, 470);
    save(c, dressup::kBackground);
}

void titlePicture() {
    Canvas c(660, 250);
    centred(c);
    cairo_t* cr = c.cr;
    double size = fitTextSize(c.cr, "Pomelune", 560, 150);
    double w = outlinedText(cr, "Pomelune", 0, -5, size, hex(0xff9fd0), hex(0xff4f9a), hex(0x7a2a6a), size * 0.09);
    if (w > c.w - 20) std::fprintf(stderr, "artgen: title text is %.0f wide, wider than its picture\n", w);
    const double sx[] = {-300, 292, -250, 268}, sy[] = {70, 78, -92, -88}, sr[] = {22, 18, 14, 16};
    for (int i = 0; i < 4; ++i) {
        star(cr, sx[i], sy[i], sr[i], sr[i] * 0.42, 4, 0);
        fillStroke(cr, hex(0xfffbd0), hex(0xffd44a), hex(0xd69a20), 2.5);
    }
    save(c, front::kMenuTitle);
}

// Round menu buttons: the icons are white shapes with a soft outline.
void whiteIcon(cairo_t* cr, double lw = 3) { fillStroke(cr, hex(0xffffff), hex(0xf1ecff), hex(0x6a4a8a), lw); }

// The play button rocks to 40 degrees each way, so its sign is a bold arrow with a shaft and a
// wide head, not a bare triangle: tilted as far as it goes it still points on, "go".
void playButton() {
    Canvas c(200, 200);
    centred(c);
    cairo_t* cr = c.cr;
    roundButton(cr, 94, hex(0xff5fa2));
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 0);
    cairo_line_to(cr, 6, 44);
    cairo_line_to(cr, 6, 18);
    cairo_line_to(cr, -50, 18);
    cairo_line_to(cr, -50, -18);
    cairo_line_to(cr, 6, -18);
    cairo_line_to(cr, 6, -44);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 14);
    colour(cr, hex(0x9a2a6a));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    colour(cr, hex(0xffffff));
    cairo_stroke_preserve(cr);
    fillStroke(cr, hex(0xffffff), hex(0xfff0f6), hex(0xffffff), 0);
    save(c, front::kMenuPlay);
}

// The menu's small round buttons: 132 across, so that squeezed by the layer and the banner they
// are still a fingertip tall; their icons are drawn for a button of radius 40 and scaled up.
constexpr int kSideButtonSize = 132;
constexpr double kSideButtonR = kSideButtonSize / 2.0 - 4, kSideIconScale = kSideButtonR / 40;

void speaker(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -24, 10);
    cairo_line_to(cr, -14, 10);
    cairo_line_to(cr, 2, 24);
    cairo_line_to(cr, 2, -20);
    cairo_line_to(cr, -14, -6);
    cairo_line_to(cr, -24, -6);
    cairo_close_path(cr);
    whiteIcon(cr, 2.5);
}

void soundButtons() {
    for (int on = 0; on <= 1; ++on) {
        Canvas c(kSideButtonSize, kSideButtonSize);
        centred(c);
        cairo_t* cr = c.cr;
        roundButton(cr, kSideButtonR, on ? hex(0x4aa3ff) : hex(0xa59bc4));
        cairo_scale(cr, kSideIconScale, kSideIconScale);
        speaker(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (on) {
            for (int k = 0; k < 2; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, 2, 2, 11 + k * 9, -0.9, 0.9);
                cairo_set_line_width(cr, 4.5);
                colour(cr, hex(0xffffff));
                cairo_stroke(cr);
            }
        } else {
            cairo_new_path(cr);
            cairo_move_to(cr, 10, 12);
            cairo_line_to(cr, 26, -6);
            cairo_move_to(cr, 10, -6);
            cairo_line_to(cr, 26, 12);
            cairo_set_line_width(cr, 8);
            colour(cr, hex(0x6a4a8a));
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 4.5);
            colour(cr, hex(0xff5a7a));
            cairo_stroke(cr);
        }
        save(c, on ? front::kMenuSoundOn : front::kMenuSoundOff);
    }
}

void moreAppsButton() {
    Canvas c(kSideButtonSize, kSideButtonSize);
    centred(c);
    cairo_t* cr = c.cr;
    roundButton(cr, kSideButtonR, hex(0xff9f40));
    cairo_scale(cr, kSideIconScale, kSideIconScale);
    const unsigned tiles[] = {0xff5a7a, 0x4aa3ff, 0x8fd14f, 0xffd93d};
    for (int i = 0; i < 4; ++i) {
        double x = (i % 2 ? 3 : -21), y = (i / 2 ? -19 : 5);
        roundRect(cr, x, y, 18, 18, 5);
        fillStroke(cr, hex(0xffffff), lighten(hex(tiles[i]), 0.6), hex(0x6a4a8a), 2.5);
    }
    save(c, front::kMenuMoreGames);
}

void shareButton() {
    Canvas c(kSideButtonSize, kSideButtonSize);
    centred(c);
    cairo_t* cr = c.cr;
    roundButton(cr, kSideButtonR, hex(0x4fc77a));
    cairo_scale(cr, kSideIconScale, kSideIconScale);
    // an open tray and an arrow curving out of it
    cairo_new_path(cr);
    cairo_move_to(cr, -20, 0);
    cairo_line_to(cr, -20, -18);
    cairo_line_to(cr, 20, -18);
    cairo_line_to(cr, 20, 0);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    colour(cr, hex(0x6a4a8a));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    colour(cr, hex(0xffffff));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -8);
    cairo_curve_to(cr, -6, 8, 2, 14, 12, 14);
    cairo_set_line_width(cr, 8);
    colour(cr, hex(0x6a4a8a));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    colour(cr, hex(0xffffff));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 24);
    cairo_line_to(cr, 24, 14);
    cairo_line_to(cr, 10, 4);
    cairo_close_path(cr);
    whiteIcon(cr, 2.5);
    save(c, front::kMenuShare);
}

void choiceTitle() {
    Canvas c(560, 160);
    centred(c);
    cairo_t* cr = c.cr;
    // a ribbon banner with folded ends
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 200, 28);
        cairo_line_to(cr, side * 272, 28);
        cairo_line_to(cr, side * 244, -8);
        cairo_line_to(cr, side * 272, -44);
        cairo_line_to(cr, side * 200, -44);
        cairo_close_path(cr);
        paintGrad(cr, hex(0xe9559a), 4);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -230, 52);
    cairo_curve_to(cr, -80, 72, 80, 72, 230, 52);
    cairo_line_to(cr, 230, -34);
    cairo_curve_to(cr, 80, -14, -80, -14, -230, -34);
    cairo_close_path(cr);
    paintGrad(cr, hex(0xff7eb9), 5);
    // The thick outline would melt the i's own dot into its stem (the game also squeezes the title
    // to 0.85 of its height), so the i is written dotless and gets a round dot well above it.
    const std::string text = "P\u0131ck one!";
    const double size = fitTextSize(cr, text, 380, 60), line = 5, y = 10;
    outlinedText(cr, text, 0, y, size, hex(0xffffff), hex(0xfff0a8), hex(0x8a2a6a), line);
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t all, p, i;
    cairo_text_extents(cr, text.c_str(), &all);
    cairo_text_extents(cr, "P", &p);
    cairo_text_extents(cr, "\u0131", &i);
    cairo_restore(cr);
    // outlinedText centres the ink box of the text on (0, y); y up here, y down in font space
    const double penX = -all.width / 2 - all.x_bearing + p.x_advance;
    const double baseY = y - (-all.height / 2 - all.y_bearing);
    const double dotR = size * 0.11, dotX = penX + i.x_bearing + i.width / 2;
    const double dotY = baseY - i.y_bearing + 2 * line + 9 + dotR;  // a clear gap over both outlines
    for (int pass = 0; pass < 4; ++pass) {
        circle(cr, dotX, dotY - (pass == 0 ? line * 0.7 : 0), dotR);
        switch (pass) {
            case 0:
                cairo_set_line_width(cr, line * 2);
                cairo_set_source_rgba(cr, 0.25, 0.1, 0.3, 0.25);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
                break;
            case 1:
                cairo_set_line_width(cr, line * 2);
                colour(cr, hex(0x8a2a6a));
                cairo_stroke(cr);
                break;
            case 2:
                cairo_set_line_width(cr, line * 0.9);
                colour(cr, {1, 1, 1});
                cairo_stroke(cr);
                break;
            default:
                colour(cr, hex(0xfff8d8));
                cairo_fill(cr);
                break;
        }
    }
    save(c, front::kChoiceTitle);
}

void activityCard(int n) {
    Canvas c(300, 300);
    centred(c);
    cairo_t* cr = c.cr;
    const Rgb tint[] = {hex(0x8fe0d6), hex(0xff9fc8), hex(0xc3a8ff)};
    const char* label[] = {"Spa", "Make-up", "Dress-up"};
    Rgb t = tint[n - 1];
    cairo_scale(cr, 300.0 / 280, 300.0 / 280);
    roundRect(cr, -126, -136, 252, 260, 40);
    shadowFill(cr, 0.22);
    roundRect(cr, -130, -128, 260, 260, 40);
    colour(cr, {1, 1, 1});
    cairo_fill(cr);
    roundRect(cr, -118, -116, 236, 236, 32);
    fillStroke(cr, lighten(t, 0.55), t, outlineOf(t), 4);
    cairo_save(cr);
    cairo_translate(cr, 0, 22);
    if (n == 1) {
        // a shower head over a heap of foam
        cairo_save(cr);
        cairo_translate(cr, 30, 40);
        cairo_scale(cr, 0.75, 0.75);
        showerHead(cr, hex(0x7fc8ff));
        cairo_restore(cr);
        for (int k = 0; k < 5; ++k) {
            ellipse(cr, -18 - k * 8 + (k % 2) * 14, 8 - k * 14, 5, 8);
            fillStroke(cr, hex(0xe8f8ff), hex(0x8fd0ff), hex(0x4a90c9), 2);
        }
        foam(cr, -10, -62, 1.0);
    } else if (n == 2) {
        cairo_save(cr);
        cairo_translate(cr, -42, -4);
        cairo_rotate(cr, -0.25);
        lipstick(cr, hex(0xff3f7a), hex(0xffc94a), 1.0);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 44, -30);
        palette(cr, 0.8, 0);
        cairo_restore(cr);
        heart(cr, 46, 60, 40);
        paint(cr, hex(0xff5a7a), 3);
    } else {
        cairo_save(cr);
        cairo_translate(cr, 0, -10);
        cairo_scale(cr, 0.95, 0.95);
        hanger(cr, 0, 78);
        dressShape(cr, hex(0xc86bfa), 3, 1.0);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    roundRect(cr, -100, -112, 200, 46, 20);
    paint(cr, hex(0xffffff), 3);
    double size = fitTextSize(cr, label[n - 1], 170, 34);
    outlinedText(cr, label[n - 1], 0, -89, size, outlineOf(t), darken(outlineOf(t), 0.2), hex(0xffffff), 1);
    char name[32];
    std::snprintf(name, sizeof name, front::kActivityFormat, n);
    save(c, name);
}

constexpr int kTopButtonSize = 132;

void topButton(const char* name, int size, Rgb base, int icon) {
    Canvas c(size, size);
    centred(c);
    cairo_t* cr = c.cr;
    double r = size / 2.0 - 4;
    roundButton(cr, r, base);
    double s = r / 54.0;
    cairo_scale(cr, s, s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    if (icon == 0) {  // house
        cairo_move_to(cr, 0, 30);
        cairo_line_to(cr, 30, 2);
        cairo_line_to(cr, 20, 2);
        cairo_line_to(cr, 20, -24);
        cairo_line_to(cr, -20, -24);
        cairo_line_to(cr, -20, 2);
        cairo_line_to(cr, -30, 2);
        cairo_close_path(cr);
        whiteIcon(cr, 3);
        roundRect(cr, -7, -24, 14, 20, 4);
        paint(cr, base, 2.5);
    } else if (icon == 1 || icon == 3) {  // arrow left (back) or right (next)
        double d = icon == 1 ? -1 : 1;
        cairo_move_to(cr, d * 30, 0);
        cairo_line_to(cr, d * 4, 26);
        cairo_line_to(cr, d * 4, 11);
        cairo_line_to(cr, -d * 26, 11);
        cairo_line_to(cr, -d * 26, -11);
        cairo_line_to(cr, d * 4, -11);
        cairo_line_to(cr, d * 4, -26);
        cairo_close_path(cr);
        whiteIcon(cr, 3);
    } else {  // menu lines
        for (int k = -1; k <= 1; ++k) {
            roundRect(cr, -26, k * 16 - 5, 52, 10, 5);
            whiteIcon(cr, 2.5);
        }
    }
    save(c, name);
}

}  // namespace

void drawFront() {
    splash();
    menuBackground();
    spaBackground();
    makeupBackground();
    dressupBackground();
    titlePicture();
    playButton();
    soundButtons();
    moreAppsButton();
    shareButton();
    choiceTitle();
    for (int n = 1; n <= look::kActivities; ++n) activityCard(n);
    // Top buttons, 132 across: squeezed by the layer (0.85) and a banner (0.9) they are still 101
    // tall, a fingertip. "menu.png" also sizes the spa level's hidden hit boxes (the face area is
    // 1.5 times it, the towel's reach half of it, the pimple and brow tips 0.15 of it): 132 units
    // give the face tools a comfortable reach and still fit the top corner of every screen.
    topButton(look::kHomeButton, kTopButtonSize, hex(0xff8fb8), 0);
    topButton(look::kBackButton, kTopButtonSize, hex(0x9a8aff), 1);
    topButton(look::kMenuButton, kTopButtonSize, hex(0xb07cff), 2);
    topButton(look::kNextButton, kTopButtonSize, hex(0x4fc77a), 3);
}

}  // namespace art::ui
