// The photo wall's pictures: the menu's button that opens it (a little framed picture with a
// heart), the wall's background, its back and page buttons, the card a look sits on, the shade
// behind a look shown large and the empty wall's wordless picture (an empty frame, a dotted trail
// from the camera into it).
#include <cmath>

#include "art.hpp"
#include "common/WallLook.hpp"
#include "ui_draw.hpp"

namespace art {
namespace {

using namespace ui;

const Rgb kInk = hex(0x6a4a8a);
const Rgb kFrame = hex(0xffc94a);
const Rgb kPink = hex(0xff7eb9);

// A white icon shape with the soft ink outline.
void whiteShape(cairo_t* cr, double lw) { fillStroke(cr, hex(0xffffff), hex(0xf1ecff), kInk, lw); }

// A framed picture of a hill under a sun and a heart, w x h, centred on (x, y).
void framedPicture(cairo_t* cr, double x, double y, double w, double h, double lw) {
    roundRect(cr, x - w / 2, y - h / 2, w, h, w * 0.12);
    fillStroke(cr, lighten(kFrame, 0.2), darken(kFrame, 0.1), kInk, lw);
    double iw = w * 0.74, ih = h * 0.7;
    roundRect(cr, x - iw / 2, y - ih / 2, iw, ih, w * 0.06);
    fillStroke(cr, hex(0xdff3ff), hex(0xb8e2ff), kInk, lw * 0.6);
    // the hill
    cairo_save(cr);
    roundRect(cr, x - iw / 2, y - ih / 2, iw, ih, w * 0.06);
    cairo_clip(cr);
    ellipse(cr, x - iw * 0.1, y - ih * 0.62, iw * 0.7, ih * 0.45);
    colour(cr, hex(0x8fd14f));
    cairo_fill(cr);
    circle(cr, x + iw * 0.28, y + ih * 0.22, iw * 0.12);
    colour(cr, hex(0xffe066));
    cairo_fill(cr);
    cairo_restore(cr);
    heart(cr, x - iw * 0.12, y + ih * 0.08, iw * 0.34);
    paint(cr, kPink, lw * 0.5);
}

void galleryButton() {
    constexpr int size = look::kGalleryButtonSize;
    picture(size, size, look::kGalleryButton, [](cairo_t* cr) {
        double r = size / 2.0 - 4;
        roundButton(cr, r, hex(0xb99cff));
        framedPicture(cr, 0, 2, r * 1.0, r * 0.86, 3);
    });
}

// The wall: a soft lilac-to-peach wash with rows of little hearts and dots, like a pin board.
void background() {
    constexpr int h = look::kGalleryBackgroundHeight;
    picture(768, h, look::kGalleryBackground, [](cairo_t* cr) {
        cairo_pattern_t* wash = cairo_pattern_create_linear(0, h / 2.0, 0, -h / 2.0);
        cairo_pattern_add_color_stop_rgb(wash, 0, 0.93, 0.88, 1.0);
        cairo_pattern_add_color_stop_rgb(wash, 1, 1.0, 0.92, 0.88);
        cairo_rectangle(cr, -384, -h / 2.0, 768, h);
        cairo_set_source(cr, wash);
        cairo_fill(cr);
        cairo_pattern_destroy(wash);
        for (int row = 0; row < 24; ++row)
            for (int col = 0; col < 9; ++col) {
                double x = -384 + col * 96 + (row % 2) * 48, y = -h / 2.0 + 30 + row * 62;
                if ((row + col) % 3 == 0) {
                    heart(cr, x, y, 16);
                    colour(cr, hex(0xffffff), 0.55);
                } else {
                    circle(cr, x, y, 4);
                    colour(cr, hex(0xb99cff), 0.25);
                }
                cairo_fill(cr);
            }
    });
}

// A bold arrow pointing right, for the round buttons.
void arrowShape(cairo_t* cr, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, -22 * s, 8 * s);
    cairo_line_to(cr, 2 * s, 8 * s);
    cairo_line_to(cr, 2 * s, 22 * s);
    cairo_line_to(cr, 26 * s, 0);
    cairo_line_to(cr, 2 * s, -22 * s);
    cairo_line_to(cr, 2 * s, -8 * s);
    cairo_line_to(cr, -22 * s, -8 * s);
    cairo_close_path(cr);
}

void roundButtons() {
    constexpr int size = look::kGalleryRoundButtonSize;
    constexpr double r = size / 2.0 - 4;
    // Back: a pink button with an arrow home to the left, as the other screens' back buttons point.
    picture(size, size, look::kGalleryBack, [](cairo_t* cr) {
        roundButton(cr, r, hex(0xff7eb9));
        cairo_scale(cr, -1, 1);
        arrowShape(cr, r / 36);
        whiteShape(cr, 3);
    });
    // Share: a green button with a look flying out of a tray, as the menu's share.
    picture(size, size, look::kGalleryShare, [](cairo_t* cr) {
        roundButton(cr, r, hex(0x4fc77a));
        cairo_scale(cr, r / 40, r / 40);
        cairo_new_path(cr);
        cairo_move_to(cr, -22, 2);
        cairo_line_to(cr, -22, -20);
        cairo_line_to(cr, 22, -20);
        cairo_line_to(cr, 22, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 8);
        colour(cr, kInk);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4.5);
        colour(cr, hex(0xffffff));
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 2, 6);
        cairo_rotate(cr, -0.3);
        framedPicture(cr, 0, 0, 26, 22, 2);
        cairo_restore(cr);
    });
    picture(size, size, look::kGalleryArrow, [](cairo_t* cr) {
        roundButton(cr, r, hex(0x4aa3ff));
        arrowShape(cr, r / 40);
        whiteShape(cr, 3);
    });
}

// A white card with a soft shadow, a margin larger than a look's small copy.
void card() {
    const int w = look::kThumbWidth + 2 * look::kCardMargin + 8, h = look::kThumbHeight + 2 * look::kCardMargin + 8;
    picture(w, h, look::kGalleryCard, [w, h](cairo_t* cr) {
        roundRect(cr, -w / 2.0 + 3, -h / 2.0 + 2, w - 6, h - 8, 12);
        shadowFill(cr, 0.2);
        roundRect(cr, -w / 2.0 + 5, -h / 2.0 + 6, w - 10, h - 12, 10);
        fillStroke(cr, hex(0xffffff), hex(0xf6f0ff), hex(0xd9c8f2), 2);
        // a little heart pin at the top, so the card looks pinned to the wall
        heart(cr, 0, h / 2.0 - 14, 18);
        paint(cr, kPink, 2);
    });
}

// An empty frame with a dotted trail from a camera into it: "the camera fills this".
void emptyWall() {
    picture(560, 560, look::kGalleryEmpty, [](cairo_t* cr) {
        // the frame, empty, its middle a soft dashed space
        roundRect(cr, -150, -60, 300, 320, 28);
        fillStroke(cr, lighten(kFrame, 0.2), darken(kFrame, 0.1), kInk, 5);
        roundRect(cr, -118, -28, 236, 256, 16);
        fillStroke(cr, hex(0xffffff), hex(0xf6f0ff), kInk, 3);
        double dash[] = {14, 12};
        cairo_set_dash(cr, dash, 2, 0);
        roundRect(cr, -96, -6, 192, 212, 12);
        cairo_set_line_width(cr, 4);
        colour(cr, hex(0xb99cff));
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // the camera, below and to the left, as the levels' camera button
        cairo_save(cr);
        cairo_translate(cr, -150, -190);
        roundButton(cr, 70, hex(0x4aa3ff));
        roundRect(cr, -16, 16, 22, 12, 4);
        colour(cr, hex(0xffffff));
        cairo_fill(cr);
        roundRect(cr, -38, -24, 76, 50, 12);
        fillStroke(cr, hex(0xffffff), hex(0xeef4ff), hex(0x2a6ab8), 3);
        circle(cr, 2, -1, 17);
        fillStroke(cr, hex(0x9fd0ff), hex(0x3a7fd8), hex(0x2a6ab8), 3.5);
        cairo_restore(cr);
        // a trail of stars from the camera into the frame
        for (int i = 0; i < 5; ++i) {
            double t = i / 4.0;
            double x = -60 + t * 120, y = -150 + t * 200 + std::sin(t * 3.1) * 40;
            star(cr, x, y, 12 + 6 * t, 5 + 2.5 * t, 5, 0);
            paint(cr, hex(0xffd93d), 2.5);
        }
        // and a heart waiting in the middle of the frame
        heart(cr, 0, 100, 80);
        colour(cr, kPink, 0.35);
        cairo_fill(cr);
    });
}

void shade() {
    Canvas canvas(8, 8);
    cairo_set_source_rgba(canvas.cr, 0.23, 0.14, 0.31, 0.72);
    cairo_paint(canvas.cr);
    save(canvas, look::kGalleryShade);
}

}  // namespace

void drawGallery() {
    galleryButton();
    background();
    roundButtons();
    card();
    emptyWall();
    shade();
}

}  // namespace art
