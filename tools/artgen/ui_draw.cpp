/*
 * Builds the shapes and finishes of the interface pictures on a cairo context with y up. The path
 * helpers only add a closed outline; a fill helper called next paints that outline and leaves the
 * path empty for the next shape. Outline colours are derived from the fill, so one base colour
 * sets the look of a whole shape. The button, tray and tile at the end stack these pieces from the
 * back to the front, shadow first.
 */
#include "ui_draw.hpp"

#include <algorithm>
#include <cmath>

namespace art::ui {

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

// The fill keeps 55 percent of its brightness and then moves a quarter of the way to purple, so
// even white gets a visible mid-grey outline, about half bright.
Rgb outlineOf(Rgb c) { return mix(darken(c, 0.45), hex(0x5a3a6e), 0.25); }

void centred(Canvas& c) { c.centreOnDesign(0, 0); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side, or the corner arcs would overlap: a 92x20 bar
    // asked for 22 gets 10.
    r = std::min({r, std::fabs(w) / 2, std::fabs(h) / 2});
    // Starts a fresh piece of path, so the first arc is not joined by a line to an earlier point.
    // The four arcs run on in angle and cairo links them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Both radii must be non-zero, since cairo cannot scale by 0. The scale is undone before
// returning, so a later stroke has an even width all round.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double x, double y, double rOut, double rIn, int points, double turnDeg) {
    cairo_new_sub_path(cr);
    double turn = turnDeg * M_PI / 180;
    for (int i = 0; i < points * 2; ++i) {
        // The first tip points straight up when turnDeg is 0, and corners alternate between outer
        // and inner radius. With 4 points there are 8 corners, 45 degrees apart.
        double a = M_PI / 2 + turn + i * M_PI / points;
        double r = (i % 2 == 0) ? rOut : rIn;
        double px = x + r * std::cos(a), py = y + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double x, double y, double size) {
    double s = size / 2;
    cairo_new_sub_path(cr);
    // Runs from the bottom tip up the left side to the notch at y + 0.5 s, then back down the
    // right. The right curves mirror the left ones, so a changed control point needs its twin
    // changed too.
    cairo_move_to(cr, x, y - s * 0.95);
    cairo_curve_to(cr, x - s * 0.35, y - s * 0.55, x - s * 1.0, y - s * 0.2, x - s * 1.0, y + s * 0.3);
    cairo_curve_to(cr, x - s * 1.0, y + s * 0.85, x - s * 0.3, y + s * 1.0, x, y + s * 0.5);
    cairo_curve_to(cr, x + s * 0.3, y + s * 1.0, x + s * 1.0, y + s * 0.85, x + s * 1.0, y + s * 0.3);
    cairo_curve_to(cr, x + s * 1.0, y - s * 0.2, x + s * 0.35, y - s * 0.55, x, y - s * 0.95);
    cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, Rgb top, Rgb bottom, Rgb line, double lineWidth) {
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // With y up the larger y is the top, so the gradient starts there with the top colour.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, std::max(y1, y2), 0, std::min(y1, y2));
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (lineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, lineWidth);
        colour(cr, line);
        cairo_stroke(cr);
    } else {
        // Without a stroke the preserved path would linger and be painted again with the next
        // shape.
        cairo_new_path(cr);
    }
}

void paint(cairo_t* cr, Rgb fill, double lineWidth) { fillStroke(cr, fill, fill, outlineOf(fill), lineWidth); }

void paintGrad(cairo_t* cr, Rgb fill, double lineWidth) {
    fillStroke(cr, lighten(fill, 0.35), darken(fill, 0.08), outlineOf(fill), lineWidth);
}

void shadowFill(cairo_t* cr, double alpha) {
    cairo_set_source_rgba(cr, 0.25, 0.12, 0.3, alpha);
    cairo_fill(cr);
}

void shine(cairo_t* cr, double x, double y, double r, double alpha) {
    const Part part_(cr, "shine");
    cairo_save(cr);
    // For r = 100 the highlight is centred 35 left of and 40 above the middle, with half axes of
    // 45 and 22, tilted by 0.6 radians, about 34 degrees.
    cairo_translate(cr, x - r * 0.35, y + r * 0.4);
    cairo_rotate(cr, 0.6);
    cairo_scale(cr, r * 0.45, r * 0.22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void roundButton(cairo_t* cr, double r, Rgb c) {
    // the shadow stays within 1.02 r of the middle, so a picture 2 r + 8 wide holds all of it
    part(cr, "button-shadow");
    circle(cr, 0, -r * 0.04, r * 0.98);
    shadowFill(cr, 0.22);
    part(cr, "button-rim");
    circle(cr, 0, r * 0.03, r * 0.94);
    colour(cr, {1, 1, 1});
    cairo_fill(cr);
    part(cr, "button-face");
    // The face is smaller than the rim, which leaves the white ring: for r = 100 the rim reaches
    // 94 and the face 82, plus 2.5 for the outer half of its outline.
    circle(cr, 0, r * 0.03, r * 0.82);
    fillStroke(cr, lighten(c, 0.3), darken(c, 0.12), outlineOf(c), r * 0.05);
    part(cr, "button-shine");
    shine(cr, 0, r * 0.03, r * 0.82, 0.45);
    part(cr, "icon");
}

void toolTray(cairo_t* cr, double w, double h, Rgb tint) {
    const Part part_(cr, "tool-tray");
    const double r = std::min(w, h) * 0.32;
    roundRect(cr, -w / 2 + 3, -h / 2 + 3, w - 6, h - 8, r);
    shadowFill(cr, 0.12);
    // The body sits higher than its shadow, which shows as a strip below: at a height of 60 the
    // body spans -24 to 26 and the shadow -27 to 25.
    roundRect(cr, -w / 2 + 4, -h / 2 + 6, w - 8, h - 10, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, std::min(w, h) * 0.1, 0, 0, std::max(w, h) * 0.6);
    const Rgb in = lighten(tint, 0.8), out = lighten(tint, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, in.r, in.g, in.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, out.r, out.g, out.b, 0.8);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 3);
    colour(cr, lighten(outlineOf(tint), 0.35), 0.9);
    cairo_stroke(cr);
}

void itemTile(cairo_t* cr, double w, double h, Rgb c) {
    const Part part_(cr, "item-tile");
    // the shadow ends 1 below the tile, inside the picture's margin
    roundRect(cr, -w / 2 + 2, -h / 2 - 1, w - 4, h - 2, 22);
    shadowFill(cr, 0.18);
    roundRect(cr, -w / 2 + 3, -h / 2 + 3, w - 6, h - 6, 22);
    // White at the top fades to a pale tint at the bottom, so the item on the tile stands out
    // whatever colour c is.
    fillStroke(cr, {1, 1, 1}, lighten(c, 0.78), lighten(outlineOf(c), 0.35), 3.5);
}

}  // namespace art::ui
