// Particle pictures, named by the particle definitions in assets/ through textureFileName. They are
// drawn white (or nearly), so that each particle file tints them with its start and finish colours;
// soft edges keep many overlapping particles from looking hard.
#include <cmath>

#include "art.hpp"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A round glow: opaque white in the middle fading to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, double centreAlpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, centreAlpha);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, centreAlpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A plump five-pointed star with rounded tips over a faint halo.
void star() {
    Canvas c(64, 64);
    cairo_t* cr = c.cr;
    glow(cr, 32, 32, 32, 0.35);
    const double outer = 27, inner = 12.5;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, 32 + r * std::cos(a), 33 + r * std::sin(a));
        else
            cairo_line_to(cr, 32 + r * std::cos(a), 33 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    save(c, "fx_star.png");
}

// A four-pointed twinkle: a thin cross with curved, pinched sides and a bright heart.
void sparkle() {
    Canvas c(64, 64);
    cairo_t* cr = c.cr;
    glow(cr, 32, 32, 22, 0.6);
    auto ray = [&](double len, double waist, double angle) {
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, 0, -len);
        cairo_curve_to(cr, waist * 0.3, -waist, waist, -waist * 0.3, len, 0);
        cairo_curve_to(cr, waist, waist * 0.3, waist * 0.3, waist, 0, len);
        cairo_curve_to(cr, -waist * 0.3, waist, -waist, waist * 0.3, -len, 0);
        cairo_curve_to(cr, -waist, -waist * 0.3, -waist * 0.3, -waist, 0, -len);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    ray(20, 5, kPi / 4);  // the short diagonal rays
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    ray(31, 6, 0);  // the long upright rays
    glow(cr, 32, 32, 8, 1.0);
    save(c, "fx_sparkle.png");
}

// A twinkle: a crisp four-pointed star with plump, curved sides, a white face and a rim a shade
// darker, so that drawn over a pale background with ordinary blending it keeps its shape (the
// circling sparkle of the top-left buttons; an additive glow would melt into a white smudge).
void twinkle() {
    Canvas c(48, 48);
    cairo_t* cr = c.cr;
    auto shape = [&](double len, double waist) {
        cairo_new_path(cr);
        cairo_move_to(cr, 24, 24 - len);
        cairo_curve_to(cr, 24 + waist * 0.35, 24 - waist, 24 + waist, 24 - waist * 0.35, 24 + len, 24);
        cairo_curve_to(cr, 24 + waist, 24 + waist * 0.35, 24 + waist * 0.35, 24 + waist, 24, 24 + len);
        cairo_curve_to(cr, 24 - waist * 0.35, 24 + waist, 24 - waist, 24 + waist * 0.35, 24 - len, 24);
        cairo_curve_to(cr, 24 - waist, 24 - waist * 0.35, 24 - waist * 0.35, 24 - waist, 24, 24 - len);
        cairo_close_path(cr);
    };
    shape(20, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.78, 0.7, 0.6, 1);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    glow(cr, 21, 27, 6, 0.9);
    save(c, "fx_twinkle.png");
}

// A soft round dot: the plain glow, for trails and gentle specks.
void dot() {
    Canvas c(32, 32);
    glow(c.cr, 16, 16, 16, 1.0);
    save(c, "fx_dot.png");
}

// A water drop, pointed at the top, nearly white so the particle colour makes it blue, with a
// darker rim and a bright highlight so it reads as a drop at any tint.
void drop() {
    Canvas c(32, 48);
    cairo_t* cr = c.cr;
    auto shape = [&] {
        cairo_move_to(cr, 16, 5);
        cairo_curve_to(cr, 20, 15, 28, 22, 28, 32);
        cairo_curve_to(cr, 28, 40, 22, 45, 16, 45);
        cairo_curve_to(cr, 10, 45, 4, 40, 4, 32);
        cairo_curve_to(cr, 4, 22, 12, 15, 16, 5);
        cairo_close_path(cr);
    };
    cairo_pattern_t* p = cairo_pattern_create_radial(12, 30, 2, 16, 32, 18);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0.78, 0.88, 1.0, 0.85);
    shape();
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.62, 0.78, 0.98, 0.9);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_arc(cr, 11, 32, 3.2, 0, 2 * kPi);
    cairo_fill(cr);
    save(c, "fx_drop.png");
}

// A steam puff: a few overlapping soft blobs, a cloud with no hard edge.
void puff() {
    Canvas c(64, 64);
    cairo_t* cr = c.cr;
    struct Blob {
        double x, y, r, a;
    };
    static constexpr Blob blobs[] = {{32, 35, 29, 0.65}, {19, 31, 18, 0.6}, {45, 30, 18, 0.6}, {32, 19, 18, 0.55}};
    for (const Blob& b : blobs) glow(cr, b.x, b.y, b.r, b.a);
    save(c, "fx_puff.png");
}

// A soap bubble: a clear disc with a bright rim and a window-shaped gleam.
void bubble() {
    Canvas c(48, 48);
    cairo_t* cr = c.cr;
    cairo_pattern_t* p = cairo_pattern_create_radial(24, 24, 10, 24, 24, 21);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.9);
    cairo_arc(cr, 24, 24, 21, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_arc(cr, 24, 24, 21, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 24, 24, 14, kPi * 1.1, kPi * 1.45);
    cairo_stroke(cr);
    cairo_arc(cr, 17.5, 13.5, 1.8, 0, 2 * kPi);
    cairo_fill(cr);
    save(c, "fx_bubble.png");
}

// A heart for the celebration burst, plump and rounded.
void heart() {
    Canvas c(48, 48);
    cairo_t* cr = c.cr;
    glow(cr, 24, 24, 24, 0.3);
    cairo_move_to(cr, 24, 41);
    cairo_curve_to(cr, 10, 31, 5, 23, 5, 16);
    cairo_curve_to(cr, 5, 9, 10, 6, 15, 6);
    cairo_curve_to(cr, 19, 6, 22, 9, 24, 13);
    cairo_curve_to(cr, 26, 9, 29, 6, 33, 6);
    cairo_curve_to(cr, 38, 6, 43, 9, 43, 16);
    cairo_curve_to(cr, 43, 23, 38, 31, 24, 41);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    save(c, "fx_heart.png");
}

}  // namespace

void drawFx() {
    star();
    sparkle();
    twinkle();
    dot();
    drop();
    puff();
    bubble();
    heart();
}

}  // namespace art
