// Shared geometry and drawing helpers of the full-length dress-up girl.
// Every layer of the girl is drawn in design coordinates on one common figure and then cropped
// around the point where the dress-up scene places that picture, so the layers meet by construction.
#pragma once
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "art.hpp"

namespace art::dress {

// The figure. The girl stands on the centre line x = kCx.
constexpr double kCx = 391.0;
// Head: an ellipse; the eye line is at kEyeY, the mouth at kMouthY.
constexpr double kHeadCy = 868.0, kHeadRx = 74.0, kHeadRy = 80.0;
constexpr double kEyeY = 853.5, kEyeDx = 32.0;  // eye centres at kCx -/+ kEyeDx
constexpr double kEyeHalfW = 15.0;              // half width of an eye opening
constexpr double kMouthY = 820.5;
constexpr double kCheekDx = 46.0, kCheekY = 831.0;
constexpr double kEarDx = 72.0, kEarY = 848.0;
constexpr double kNeckHalfW = 13.0, kNeckTop = 800.0, kNeckBase = 764.0;
constexpr double kShoulderY = 742.0, kShoulderDx = 56.0;
constexpr double kWaistY = 620.0, kWaistDx = 40.0;
constexpr double kHipY = 520.0, kHipDx = 48.0;
constexpr double kAnkleY = 176.0, kLegDx = 20.0;  // leg centres at kCx -/+ kLegDx near the ankle
constexpr double kSoleY = 128.0;
constexpr double kHandY = 556.0, kHandDx = 101.0;  // hands hang a little away from the skirt

const double kPi = 3.14159265358979323846;

inline Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb darker(Rgb c, double t = 0.3) { return mix(c, Rgb{0.1, 0.05, 0.12}, t); }
inline Rgb lighter(Rgb c, double t = 0.4) { return mix(c, Rgb{1, 1, 1}, t); }
inline Rgb outlineOf(Rgb c) { return darker(c, 0.42); }

inline void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

inline void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

inline void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A heart centred at (cx, cy), point down, of half width s.
inline void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.95);
    cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.45, cx - s * 1.25, cy + s * 0.2, cx - s * 0.55, cy + s * 0.75);
    cairo_curve_to(cr, cx - s * 0.25, cy + s * 0.98, cx, cy + s * 0.6, cx, cy + s * 0.4);
    cairo_curve_to(cr, cx, cy + s * 0.6, cx + s * 0.25, cy + s * 0.98, cx + s * 0.55, cy + s * 0.75);
    cairo_curve_to(cr, cx + s * 1.25, cy + s * 0.2, cx + s * 0.6, cy - s * 0.45, cx, cy - s * 0.95);
    cairo_close_path(cr);
}

// A star with `points` points, outer radius r, inner radius ri, one point straight up.
inline void star(cairo_t* cr, double cx, double cy, double r, double ri, int points = 5, double turn = 0) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = kPi / 2 + turn + i * kPi / points;
        double rr = (i % 2 == 0) ? r : ri;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A flower of `petals` round petals around (cx, cy).
inline void flower(cairo_t* cr, double cx, double cy, double r, int petals = 5) {
    for (int i = 0; i < petals; ++i) {
        double a = kPi / 2 + i * 2 * kPi / petals;
        circle(cr, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.48);
    }
}

// Strokes the current path with a soft outline, then fills it, both from the same path.
inline void fillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width, double alpha = 1.0) {
    colour(cr, fill, alpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, line, alpha);
    cairo_stroke(cr);
}

// Fills the current path with a vertical gradient from `top` (at y1) to `bottom` (at y0).
inline void fillVertical(cairo_t* cr, double y0, double y1, Rgb bottom, Rgb top, bool preserve = true) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, bottom.r, bottom.g, bottom.b);
    cairo_pattern_add_color_stop_rgb(p, 1, top.r, top.g, top.b);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

inline void strokeLine(cairo_t* cr, Rgb c, double width, double alpha = 1.0) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    colour(cr, c, alpha);
    cairo_stroke(cr);
}

// A shape made of several overlapping parts that shows one outline around the whole of it:
// every part is stroked at twice the width first, then every part is filled over the strokes.
inline void blob(cairo_t* cr, const std::vector<std::function<void(cairo_t*)>>& parts, Rgb fill, Rgb line,
                 double width) {
    for (auto& part : parts) {
        cairo_new_path(cr);
        part(cr);
        strokeLine(cr, line, width * 2);
    }
    for (auto& part : parts) {
        cairo_new_path(cr);
        part(cr);
        colour(cr, fill);
        cairo_fill(cr);
    }
}

// Runs `draw` once as it is and once mirrored about the girl's centre line (her other side).
inline void bothSides(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    cairo_save(cr);
    draw(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 2 * kCx, 0);
    cairo_scale(cr, -1, 1);
    draw(cr);
    cairo_restore(cr);
}

// Makes a picture of w x h pixels centred on design point (cx, cy), lets `draw` paint it in
// design coordinates and saves it under `name`.
inline void layer(const std::string& name, int w, int h, double cx, double cy,
                  const std::function<void(cairo_t*)>& draw) {
    Canvas c(w, h);
    c.centreOnDesign(cx, cy);
    draw(c.cr);
    save(c, name);
}

inline std::string numbered(const char* format, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// The eye opening around the eye centre (ex, kEyeY): a round top lid and a flatter lower lid.
inline void eyeOpening(cairo_t* cr, double ex, double grow = 0) {
    double w = kEyeHalfW + grow;
    double y = kEyeY - 1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, ex - w, y);
    cairo_curve_to(cr, ex - w + 1, y + 16 + grow, ex + w - 1, y + 16 + grow, ex + w, y);
    cairo_curve_to(cr, ex + w - 2, y - 12 - grow, ex - w + 2, y - 12 - grow, ex - w, y);
    cairo_close_path(cr);
}
// Only the upper lid line of an eye opening, from the inner to the outer corner of the right eye
// (mirror for the left one).
inline void upperLid(cairo_t* cr, double ex) {
    double w = kEyeHalfW, y = kEyeY - 1;
    cairo_move_to(cr, ex - w, y);
    cairo_curve_to(cr, ex - w + 1, y + 16, ex + w - 1, y + 16, ex + w, y);
}

// Groups of the dress-up girl, one per source file.
void drawFigureLayers();  // body, eyes and the make-up worn again in small (dressup.cpp)
void drawHairLayers();    // the girls' own hair and the chosen hairdos (dressup_hair.cpp)

}  // namespace art::dress
