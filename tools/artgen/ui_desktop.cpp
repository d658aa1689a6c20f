// The application icon at every size the desktop and the browser ask for. It stays drawing code
// rather than one SVG source: each size is drawn for itself (thicker lines and no face on the
// small ones, a third twinkle on the large ones, full-bleed for a home screen that cuts its own
// shape), which one source scaled to every size could not say.
#include <cmath>
#include <filesystem>

#include "art.hpp"
#include "common/CommonLook.hpp"
#include "ui_draw.hpp"

namespace art {
extern std::filesystem::path g_outDir;

namespace {

using namespace ui;

const Rgb kGold = hex(0xffc94a);

// A crescent moon of radius r at (x, y), its hollow facing right and up.
void crescent(cairo_t* cr, double x, double y, double r, Rgb fill, Rgb line, double lineWidth) {
    cairo_push_group(cr);
    circle(cr, x, y, r);
    fillStroke(cr, lighten(fill, 0.35), fill, line, lineWidth);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    circle(cr, x + r * 0.45, y + r * 0.3, r * 0.8);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// A white four-pointed twinkle.
void twinkle(cairo_t* cr, double x, double y, double r, double alpha = 1) {
    star(cr, x, y, r, r * 0.32, 4, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// The application icon, drawn for each size rather than scaled, so the small ones stay crisp: a
// rounded tile in the menu's pink-to-lilac with the game's sleepy moon and two twinkles. A
// full-bleed icon is for a home screen that cuts its own shape: the pink fills the whole square and
// the moon and twinkles keep to its middle four fifths, which every shape it cuts leaves whole.
void appIcon(int size, const std::string& name, bool fullBleed = false) {
    picture(size, size, name, [size, fullBleed](cairo_t* cr) {
        double u = size / 100.0;  // drawn in a 100 x 100 box
        cairo_scale(cr, u, u);
        if (fullBleed) {
            cairo_rectangle(cr, -50, -50, 100, 100);
            fillStroke(cr, hex(0xffb3d6), hex(0xb59bff), hex(0xb59bff), 0);
            cairo_scale(cr, 0.8, 0.8);
        } else {
            roundRect(cr, -46, -46, 92, 92, 22);
            fillStroke(cr, hex(0xffb3d6), hex(0xb59bff), hex(0x8a5ab8), size >= 128 ? 2.5 : 3.5);
        }
        // A soft glow behind the moon.
        cairo_pattern_t* glow = cairo_pattern_create_radial(-4, 2, 6, -4, 2, 40);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.8, 0.75);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.98, 0.8, 0);
        circle(cr, -4, 2, 40);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        crescent(cr, -6, 0, 30, kGold, hex(0xc98a2a), size >= 128 ? 2 : 3);
        if (size >= 64) {
            // The moon's closed, smiling eye and a pink cheek.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_arc_negative(cr, -17, 6, 5, M_PI, 0);
            colour(cr, hex(0x8a5a2a));
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
            circle(cr, -19, -6, 4);
            colour(cr, hex(0xff8fb8), 0.8);
            cairo_fill(cr);
        }
        twinkle(cr, 24, 22, 10);
        twinkle(cr, 28, -14, 6, 0.9);
        if (size >= 128) twinkle(cr, 10, 34, 4, 0.8);
    });
}

}  // namespace

void drawDesktop() {
    for (int size : look::kIconSizes) appIcon(size, numbered(look::kIconFormat, size));
    // The browser's icons, in a folder of their own beside the game's pictures: the installed
    // page's (any shape, and full-bleed for a home screen's mask), the iPad's home screen's (it
    // rounds the corners itself and shows no transparency) and the tab's.
    std::error_code ec;  // a folder that cannot be made fails each save below, which says so
    std::filesystem::create_directories(g_outDir / "web", ec);
    appIcon(192, "web/icon-192.png");
    appIcon(512, "web/icon-512.png");
    appIcon(512, "web/icon-maskable-512.png", true);
    appIcon(180, "web/apple-touch-icon.png", true);
    appIcon(32, "web/favicon.png");
}

}  // namespace art
