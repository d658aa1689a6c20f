// The grown-ups' pictures: the gate's card, its close button and its nine digit keys, the menu's
// small button into the grown-ups' corner, and the corner itself (its backdrop, the row cards, the
// music and effects switches on and off, the wide buttons and the about card). The words on them
// are not drawn here: the game draws them in the player's language.
#include <cmath>

#include "art.hpp"
#include "common/CommonLook.hpp"
#include "scenes/front/GrownUpsLook.hpp"
#include "ui_draw.hpp"

namespace art {
namespace {

using namespace ui;

const Rgb kPink = hex(0xff7eb9);
const Rgb kCream = hex(0xfff8ee);
const Rgb kPlum = hex(0x6a3a8a);
const Rgb kMint = hex(0x5fd0a0);
const Rgb kGrey = hex(0xc9c2d6);

// A white four-pointed twinkle.
void twinkle(cairo_t* cr, double x, double y, double r, double alpha = 1) {
    star(cr, x, y, r, r * 0.32, 4, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// A cream card with a soft pink border, its shadow inside the picture.
void card(cairo_t* cr, double w, double h, double r) {
    roundRect(cr, -w / 2 + 10, -h / 2 + 8, w - 20, h - 20, r);
    shadowFill(cr, 0.25);
    roundRect(cr, -w / 2 + 12, -h / 2 + 14, w - 24, h - 26, r - 4);
    fillStroke(cr, kCream, hex(0xffeef6), hex(0xff9fc8), 8);
}

// The gate's card: room at the top for the title and the ask, the pad below.
void gateCard() {
    const double w = look::kGateCardWidth, h = look::kGateCardHeight;
    picture(int(w), int(h), look::kGateCard, [w, h](cairo_t* cr) {
        card(cr, w, h, 44);
        // The title's ribbon and the ask's soft panel (card centre 490: title at 806, ask at 694).
        roundRect(cr, -250, 316 - 42, 500, 84, 34);
        fillStroke(cr, hex(0xffe3f0), hex(0xffd0e6), hex(0xff9fc8), 3);
        roundRect(cr, -290, 204 - 62, 580, 124, 28);
        fillStroke(cr, hex(0xffffff), hex(0xfbf4ff), hex(0xe6d6f5), 3);
        twinkle(cr, -276, 330, 12);
        twinkle(cr, 240, 270, 8);
    });
}

// The way back: a round rose button with a white cross.
void gateClose() {
    picture(116, 116, look::kGateClose, [](cairo_t* cr) {
        cairo_scale(cr, 1.16, 1.16);
        roundButton(cr, 44, hex(0xff6f9a));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 9);
        colour(cr, hex(0xffffff));
        cairo_move_to(cr, -14, -14);
        cairo_line_to(cr, 14, 14);
        cairo_move_to(cr, -14, 14);
        cairo_line_to(cr, 14, -14);
        cairo_stroke(cr);
    });
}

// A digit key: every key the same lilac, so only reading the digit tells them apart.
void gateDigit(int digit) {
    const int size = look::kGateDigitSize;
    picture(size, size, numbered(look::kGateDigitFormat, digit), [digit, size](cairo_t* cr) {
        double half = size / 2.0 - 6;
        roundRect(cr, -half, -half - 4, 2 * half, 2 * half, 26);
        shadowFill(cr, 0.22);
        roundRect(cr, -half, -half + 2, 2 * half, 2 * half - 2, 26);
        fillStroke(cr, hex(0xe9defc), hex(0xcdb8f6), hex(0x8a6ac8), 4);
        std::string text(1, char('0' + digit));
        outlinedText(cr, text, 0, 4, 66, hex(0xffffff), hex(0xfff1fb), kPlum, 7);
    });
}

// The menu's small button to the grown-ups' corner: a quiet grey-lilac gear, smaller than its
// fingertip-wide picture, in the colours a child's eye passes over.
void menuGrownUps() {
    const int size = front::kMenuGrownUpsSize;
    picture(size, size, front::kMenuGrownUps, [](cairo_t* cr) {
        circle(cr, 0, -2, 40);
        shadowFill(cr, 0.15);
        circle(cr, 0, 0, 38);
        fillStroke(cr, hex(0xf3eef9), hex(0xdcd3ea), hex(0x9a8ab4), 3);
        // A gear: eight teeth round a ring.
        cairo_save(cr);
        for (int i = 0; i < 8; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * M_PI / 4);
            roundRect(cr, -5, 14, 10, 12, 2);
            colour(cr, hex(0x8a7aa8));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_restore(cr);
        circle(cr, 0, 0, 17);
        colour(cr, hex(0x8a7aa8));
        cairo_fill(cr);
        circle(cr, 0, 0, 7);
        colour(cr, hex(0xf3eef9));
        cairo_fill(cr);
    });
}

// The corner's backdrop: a calm lilac-to-cream wash with a few soft stars.
void backdrop() {
    Canvas c(768, 1024);
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, 0, 0, 1024);
    cairo_pattern_add_color_stop_rgb(wash, 0, 0.90, 0.86, 0.98);
    cairo_pattern_add_color_stop_rgb(wash, 1, 1.0, 0.96, 0.93);
    cairo_rectangle(c.cr, 0, 0, 768, 1024);
    cairo_set_source(c.cr, wash);
    cairo_fill(c.cr);
    cairo_pattern_destroy(wash);
    const double stars[][3] = {{80, 120, 10}, {690, 90, 8}, {640, 300, 6}, {110, 520, 7}, {700, 760, 9}, {60, 930, 6}};
    for (const auto& s : stars) twinkle(c.cr, s[0], s[1], s[2], 0.8);
    save(c, front::kGrownUpsBackdrop);
}

// The soft card behind each row of the corner.
void rowCard() {
    const double w = front::kGrownUpsRowWidth, h = front::kGrownUpsRowHeight;
    picture(int(w), int(h), front::kGrownUpsRow, [w, h](cairo_t* cr) {
        roundRect(cr, -w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 30);
        fillStroke(cr, hex(0xffffff), hex(0xfaf5ff), hex(0xd9c8f2), 3);
    });
}

// A switch: a pill with its knob to the right and in colour when on, to the left and grey when off,
// the knob showing what it switches (a note for the music, a bell for the effects).
void toggle(const char* name, bool on, bool music) {
    const double w = front::kGrownUpsSwitchWidth, h = front::kGrownUpsSwitchHeight;
    picture(int(w), int(h), name, [on, music, w, h](cairo_t* cr) {
        double pw = w - 40, ph = h - 48;
        roundRect(cr, -pw / 2, -ph / 2 - 3, pw, ph, ph / 2);
        shadowFill(cr, 0.18);
        roundRect(cr, -pw / 2, -ph / 2, pw, ph, ph / 2);
        Rgb track = on ? kMint : kGrey;
        fillStroke(cr, lighten(track, 0.2), track, darken(track, 0.3), 3);
        double kx = on ? pw / 2 - ph / 2 : -pw / 2 + ph / 2;
        circle(cr, kx, 0, ph / 2 + 6);
        fillStroke(cr, hex(0xffffff), hex(0xf2eef8), darken(track, 0.35), 3);
        Rgb ink = on ? hex(0x2f8a64) : hex(0x8a8296);
        colour(cr, ink);
        if (music) {
            // A quaver.
            ellipse(cr, kx - 6, -10, 9, 7);
            cairo_fill(cr);
            cairo_rectangle(cr, kx + 1, -10, 4, 28);
            cairo_fill(cr);
            cairo_move_to(cr, kx + 5, 18);
            cairo_curve_to(cr, kx + 14, 14, kx + 16, 6, kx + 12, 0);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        } else {
            // A bell.
            cairo_move_to(cr, kx - 15, -10);
            cairo_curve_to(cr, kx - 14, 10, kx - 10, 18, kx, 18);
            cairo_curve_to(cr, kx + 10, 18, kx + 14, 10, kx + 15, -10);
            cairo_close_path(cr);
            cairo_fill(cr);
            circle(cr, kx, -14, 4.5);
            cairo_fill(cr);
        }
        if (!on) {
            // Crossed through when off.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 5);
            colour(cr, hex(0xe0607a));
            cairo_move_to(cr, kx - 18, -18);
            cairo_line_to(cr, kx + 18, 18);
            cairo_stroke(cr);
        }
    });
}

// A wide button in the menu's pink, for words the game draws over it.
void wideButton() {
    const double w = front::kGrownUpsButtonWidth, h = front::kGrownUpsButtonHeight;
    picture(int(w), int(h), front::kGrownUpsButton, [w, h](cairo_t* cr) {
        roundRect(cr, -w / 2 + 6, -h / 2 + 2, w - 12, h - 10, (h - 10) / 2);
        shadowFill(cr, 0.22);
        roundRect(cr, -w / 2 + 6, -h / 2 + 8, w - 12, h - 14, (h - 14) / 2);
        fillStroke(cr, lighten(kPink, 0.25), kPink, darken(kPink, 0.3), 4);
        roundRect(cr, -w / 2 + 26, 6, w - 52, h / 2 - 22, (h / 2 - 22) / 2);
        colour(cr, hex(0xffffff), 0.25);
        cairo_fill(cr);
    });
}

// The about card: a tall cream card the words sit on.
void aboutCard() {
    const double w = front::kGrownUpsCardWidth, h = front::kGrownUpsCardHeight;
    picture(int(w), int(h), front::kGrownUpsAboutCard, [w, h](cairo_t* cr) {
        card(cr, w, h, 40);
        twinkle(cr, -w / 2 + 44, h / 2 - 44, 10);
        twinkle(cr, w / 2 - 48, h / 2 - 60, 7);
    });
}

}  // namespace

void drawGrownUps() {
    gateCard();
    gateClose();
    for (int d = 1; d <= 9; ++d) gateDigit(d);
    menuGrownUps();
    backdrop();
    rowCard();
    toggle(front::kGrownUpsMusicOn, true, true);
    toggle(front::kGrownUpsMusicOff, false, true);
    toggle(front::kGrownUpsEffectsOn, true, false);
    toggle(front::kGrownUpsEffectsOff, false, false);
    wideButton();
    aboutCard();
}

}  // namespace art
