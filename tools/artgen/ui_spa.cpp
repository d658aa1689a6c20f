// The spa level's tool bar: the twenty slot pictures of its five pages, the fifteen tools as they are
// held over the face (the game shows them offset from the finger, so each is drawn with its working
// end where the game does its work: the brush tip where the strokes land, the remover's loop and the
// plucker's tips where their tiny hit boxes sit, the steamer's nozzle and the wands' stars where
// their particles come out), the closed plucker and the mask brush's dab.
#include <algorithm>
#include <cmath>

#include "scenes/spa/SpaLook.hpp"
#include "ui_draw.hpp"
#include "ui_shapes.hpp"

namespace art::ui {
namespace {

const Rgb kShampoo = hex(0xff8fc0);
const Rgb kShower = hex(0x6fb8ff);
const Rgb kMaskShower = hex(0x4fd1b5);
const Rgb kTowel = hex(0xff9fb8);
const Rgb kTowel2 = hex(0x8fc4ff);
const Rgb kMaskCream = hex(0xa8e6a0);
const Rgb kPatch = hex(0xff9fc6);
const Rgb kMetal = hex(0xc9d0e0);

void shampooBottle(cairo_t* cr, Rgb c) {
    // pump
    roundRect(cr, -8, 44, 16, 22, 4);
    paintGrad(cr, hex(0xffffff), 3);
    roundRect(cr, -6, 62, 34, 10, 4);
    paintGrad(cr, hex(0xffffff), 3);
    roundRect(cr, -16, 36, 32, 14, 5);
    paintGrad(cr, lighten(c, 0.5), 3);
    // body
    roundRect(cr, -32, -62, 64, 102, 20);
    paintGrad(cr, c, 4);
    roundRect(cr, -22, -34, 44, 44, 10);
    paint(cr, hex(0xffffff), 2.5);
    heart(cr, 0, -12, 26);
    paint(cr, c, 2.5);
    cairo_rectangle(cr, -24, -50, 8, 80);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
}

// A folded towel lying flat, about 150 x 84, with two bands near its end.
void towelFolded(cairo_t* cr, Rgb c, Rgb band) {
    roundRect(cr, -74, -40, 148, 58, 18);
    paintGrad(cr, darken(c, 0.06), 4);
    roundRect(cr, -74, -6, 148, 50, 18);
    paintGrad(cr, c, 4);
    // rolled front edge
    ellipse(cr, -58, -12, 18, 28);
    paintGrad(cr, lighten(c, 0.15), 3.5);
    for (int k = 0; k < 2; ++k) {
        cairo_rectangle(cr, 38 + k * 14, -38, 7, 80);
        colour(cr, band, 0.9);
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) {
        circle(cr, -30 + (i % 7) * 10, 12 + (i / 7) * 14, 1.8);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    }
}

// A towel bunched in the hand, about 140 x 110.
void towelHeld(cairo_t* cr, Rgb c, Rgb band) {
    cairo_new_path(cr);
    cairo_move_to(cr, -60, -40);
    cairo_curve_to(cr, -72, 0, -66, 40, -40, 52);
    cairo_curve_to(cr, -10, 62, 30, 58, 56, 44);
    cairo_curve_to(cr, 72, 20, 70, -20, 60, -44);
    cairo_curve_to(cr, 30, -56, -30, -54, -60, -40);
    cairo_close_path(cr);
    paintGrad(cr, c, 4);
    // a fold flap over the middle
    cairo_new_path(cr);
    cairo_move_to(cr, -50, 30);
    cairo_curve_to(cr, -10, 44, 30, 40, 58, 30);
    cairo_curve_to(cr, 40, 4, 0, -6, -40, 0);
    cairo_close_path(cr);
    paintGrad(cr, lighten(c, 0.2), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -58, -24);
    cairo_curve_to(cr, -20, -34, 20, -34, 62, -26);
    cairo_set_line_width(cr, 7);
    colour(cr, band, 0.9);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        circle(cr, -36 + (i % 6) * 14, -8 + (i / 6) * 12 + (i % 2) * 3, 2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    }
}

// A flat mask brush along the +y axis: the bristle tip at the origin, the handle running down
// (length about 150).
void maskBrush(cairo_t* cr, Rgb handle) {
    roundRect(cr, -9, -150, 18, 96, 9);
    paintGrad(cr, handle, 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -12, -58);
    cairo_line_to(cr, 12, -58);
    cairo_line_to(cr, 14, -36);
    cairo_line_to(cr, -14, -36);
    cairo_close_path(cr);
    paintGrad(cr, kMetal, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -14, -36);
    cairo_curve_to(cr, -20, -16, -18, -4, -10, 2);
    cairo_curve_to(cr, -4, 6, 4, 6, 10, 2);
    cairo_curve_to(cr, 18, -4, 20, -16, 14, -36);
    cairo_close_path(cr);
    paintGrad(cr, hex(0xfff0d8), 3);
    // cream on the tip
    cairo_new_path(cr);
    cairo_move_to(cr, -17, -14);
    cairo_curve_to(cr, -16, -2, -8, 6, 0, 6);
    cairo_curve_to(cr, 8, 6, 16, -2, 17, -14);
    cairo_curve_to(cr, 8, -10, -8, -18, -17, -14);
    cairo_close_path(cr);
    paintGrad(cr, kMaskCream, 2.5);
}

void maskBowl(cairo_t* cr) {
    ellipse(cr, 0, 14, 66, 18);
    paintGrad(cr, kMaskCream, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -70, 14);
    cairo_curve_to(cr, -66, -30, -36, -40, 0, -40);
    cairo_curve_to(cr, 36, -40, 66, -30, 70, 14);
    cairo_curve_to(cr, 40, 2, -40, 2, -70, 14);
    cairo_close_path(cr);
    paintGrad(cr, hex(0xffffff), 4);
    heart(cr, 0, -18, 20);
    paint(cr, hex(0x8fd18a), 2);
    ellipse(cr, -20, 18, 16, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
}

// A cucumber slice of radius r: dark rind, pale flesh, a ring of seeds.
void cucumber(cairo_t* cr, double rx, double ry) {
    ellipse(cr, 0, 0, rx, ry);
    fillStroke(cr, hex(0x5cbf5a), hex(0x3f9a44), hex(0x2f6a34), 3.5);
    ellipse(cr, 0, 0, rx * 0.86, ry * 0.86);
    fillStroke(cr, hex(0xeafbd0), hex(0xc8ef9c), hex(0x8fcf6a), 2);
    ellipse(cr, 0, 0, rx * 0.5, ry * 0.5);
    cairo_set_source_rgba(cr, 0.75, 0.92, 0.55, 0.7);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        ellipse(cr, rx * 0.34 * std::cos(a), ry * 0.34 * std::sin(a), rx * 0.07, ry * 0.1);
        colour(cr, hex(0xfdfff0));
        cairo_fill(cr);
    }
    shine(cr, 0, 0, std::min(rx, ry), 0.5);
}

// A facial steamer standing on the bar: round base, tall neck and a nozzle turned to the face.
void standingSteamer(cairo_t* cr) {
    ellipse(cr, 0, -78, 62, 16);
    paintGrad(cr, hex(0xd8d0f0), 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -54, -76);
    cairo_curve_to(cr, -62, -20, -40, 2, 0, 2);
    cairo_curve_to(cr, 40, 2, 62, -20, 54, -76);
    cairo_close_path(cr);
    paintGrad(cr, hex(0xffffff), 4);
    // water window
    roundRect(cr, -26, -56, 52, 34, 12);
    fillStroke(cr, hex(0xcdeeff), hex(0x7fc8ff), hex(0x4a90c9), 2.5);
    roundRect(cr, -9, 0, 18, 56, 6);
    paintGrad(cr, hex(0xefe8ff), 3);
    cairo_save(cr);
    cairo_translate(cr, 0, 60);
    cairo_rotate(cr, 0.5);
    roundRect(cr, -16, -8, 44, 24, 10);
    paintGrad(cr, hex(0xb8a8f0), 3.5);
    cairo_restore(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, -12 - k * 10, 82 + k * 4);
        cairo_curve_to(cr, -20 - k * 10, 90 + k * 4, -6 - k * 10, 96 + k * 4, -14 - k * 10, 104 + k * 4);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_stroke(cr);
    }
    circle(cr, 32, -64, 5);
    paint(cr, hex(0x8fd14f), 2);
}

// A little hand steamer with its nozzle opening at (0, nozzleY).
void handSteamer(cairo_t* cr, double nozzleY) {
    cairo_new_path(cr);
    cairo_move_to(cr, -10, nozzleY - 26);
    cairo_line_to(cr, -7, nozzleY);
    cairo_line_to(cr, 7, nozzleY);
    cairo_line_to(cr, 10, nozzleY - 26);
    cairo_close_path(cr);
    paintGrad(cr, hex(0xb8a8f0), 3);
    ellipse(cr, 0, nozzleY - 46, 44, 30);
    paintGrad(cr, hex(0xffffff), 4);
    roundRect(cr, -18, nozzleY - 112, 36, 60, 14);
    paintGrad(cr, hex(0xd8cffa), 4);
    roundRect(cr, -24, nozzleY - 58, 48, 20, 8);
    fillStroke(cr, hex(0xcdeeff), hex(0x7fc8ff), hex(0x4a90c9), 2.5);
    circle(cr, 0, nozzleY - 84, 6);
    paint(cr, hex(0xff7eb9), 2);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        double x = -12 + k * 12;
        cairo_move_to(cr, x, nozzleY + 4);
        cairo_curve_to(cr, x - 6, nozzleY + 12, x + 6, nozzleY + 18, x, nozzleY + 26);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 0.85, 0.9, 1, 0.95);
        cairo_stroke(cr);
    }
}

// A pimple remover lying along +x: its loop tip at the origin, the handle running to x = len.
void remover(cairo_t* cr, double len) {
    roundRect(cr, len * 0.42, -9, len * 0.58, 18, 9);
    paintGrad(cr, hex(0xff9fc8), 3.5);
    for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, len * 0.5 + k * len * 0.1, -8, 3, 16);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_fill(cr);
    }
    roundRect(cr, 8, -4, len * 0.42, 8, 4);
    paintGrad(cr, kMetal, 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
    cairo_set_line_width(cr, 8);
    colour(cr, outlineOf(kMetal));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    colour(cr, kMetal);
    cairo_stroke(cr);
}

// An under-eye patch: a soft crescent about 2w x h hugging the lower lid, rounder at the outer end
// (outer = -1 puts the outer end on the left, for the girl's left eye as seen on screen).
void patch(cairo_t* cr, double w, double h, int outer) {
    cairo_save(cr);
    cairo_scale(cr, -outer, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, w, h * 0.45);
    cairo_curve_to(cr, w * 0.4, -h * 0.1, -w * 0.5, -h * 0.05, -w, h * 0.35);
    cairo_curve_to(cr, -w * 1.05, -h * 0.45, -w * 0.2, -h * 0.6, w * 0.4, -h * 0.35);
    cairo_curve_to(cr, w * 0.8, -h * 0.2, w * 1.05, h * 0.1, w, h * 0.45);
    cairo_close_path(cr);
    fillStroke(cr, lighten(kPatch, 0.15), darken(kPatch, 0.08), outlineOf(kPatch), 3);
    for (int i = 0; i < 5; ++i) {
        circle(cr, -w * 0.55 + i * w * 0.28, -h * 0.22 + (i % 2) * 4, 2.2);
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// An under-eye patch standing upright on a peel-off card of about 36 x 84.
void patchCard(cairo_t* cr, int outer) {
    roundRect(cr, -17, -44, 36, 84, 11);
    shadowFill(cr, 0.16);
    roundRect(cr, -18, -41, 36, 84, 11);
    fillStroke(cr, hex(0xffffff), hex(0xffe6f0), hex(0xc98aa8), 3);
    cairo_save(cr);
    cairo_translate(cr, outer * 2, 0);
    cairo_rotate(cr, outer * M_PI / 2);
    patch(cr, 33, 31, outer);
    cairo_restore(cr);
}

void patchJar(cairo_t* cr) {
    roundRect(cr, -36, -34, 72, 56, 14);
    fillStroke(cr, hex(0xfff4f8), hex(0xffd0e0), hex(0xc98aa8), 3.5);
    patch(cr, 20, 22, -1);
    roundRect(cr, -40, 20, 80, 22, 8);
    paintGrad(cr, hex(0xffd86a), 3.5);
}

// Tweezers lying along +x: tips at the origin, joint at x = len; open or closed.
void tweezers(cairo_t* cr, double len, bool open) {
    double tipGap = open ? 11 : 1.8;
    for (int side = -1; side <= 1; side += 2) {
        // one arm: wide at the joint, narrowing to a slanted tip
        cairo_new_path(cr);
        cairo_move_to(cr, len, side * 1);
        cairo_curve_to(cr, len * 0.6, side * (tipGap * 0.8 + 2), len * 0.25, side * (tipGap + 1), 0, side * tipGap);
        cairo_line_to(cr, 2, side * (tipGap + 5));
        cairo_curve_to(cr, len * 0.25, side * (tipGap + 9), len * 0.6, side * (tipGap * 0.8 + 13), len, side * 13);
        cairo_close_path(cr);
        fillStroke(cr, hex(0xffd0e6), hex(0xff8fc0), hex(0xa8557a), 3);
        cairo_new_path(cr);
        cairo_move_to(cr, len * 0.85, side * 8);
        cairo_curve_to(cr, len * 0.6, side * (tipGap * 0.8 + 8), len * 0.45, side * (tipGap * 0.9 + 6), len * 0.35,
                       side * (tipGap + 5));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_stroke(cr);
    }
    roundRect(cr, len - 8, -15, 16, 30, 7);
    paintGrad(cr, hex(0xff7eb9), 3);
}

// A magic wand from the tip (at the origin) to the handle end; tip 0 is a star, 1 a heart.
void wand(cairo_t* cr, double ex, double ey, int tip, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, ex, ey);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 15);
    colour(cr, outlineOf(c));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 10);
    colour(cr, lighten(c, 0.3));
    cairo_stroke(cr);
    // stripes on the handle
    for (int k = 1; k < 5; ++k) {
        double t = 0.3 + k * 0.14;
        circle(cr, ex * t, ey * t, 4);
        colour(cr, {1, 1, 1}, 0.7);
        cairo_fill(cr);
    }
    if (tip == 0) {
        star(cr, 0, 0, 34, 15, 5, 0);
        fillStroke(cr, hex(0xfffbd0), hex(0xffce3d), hex(0xc98a1a), 3.5);
    } else {
        heart(cr, 0, -2, 56);
        fillStroke(cr, lighten(c, 0.55), c, outlineOf(c), 3.5);
    }
    shine(cr, 0, 0, 26, 0.7);
    for (int k = 0; k < 3; ++k) {
        double a = 0.6 + k * 1.0;
        star(cr, 40 * std::cos(a), 40 * std::sin(a), 8, 3, 4, 0);
        colour(cr, hex(0xffffff));
        cairo_fill(cr);
    }
}

const Rgb kTray = hex(0x8fd8c8);  // the spa's mint

void soapDish(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -84, 4);
    cairo_curve_to(cr, -70, -26, 70, -26, 84, 4);
    cairo_curve_to(cr, 50, -6, -50, -6, -84, 4);
    cairo_close_path(cr);
    paintGrad(cr, hex(0xbfe9ff), 3.5);
    foam(cr, 62, 14, 0.38);
    foam(cr, -64, 12, 0.32);
}

void plate(cairo_t* cr) {
    ellipse(cr, 0, -6, 96, 26);
    paintGrad(cr, hex(0xffffff), 4);
    ellipse(cr, 0, -4, 72, 16);
    fillStroke(cr, hex(0xeaf7ff), hex(0xd8eefa), hex(0xa8c8e0), 2);
    // a little cucumber end and a leaf at the rim
    ellipse(cr, 80, 8, 12, 10);
    fillStroke(cr, hex(0x5cbf5a), hex(0x3f9a44), hex(0x2f6a34), 2.5);
}

void sparkleJar(cairo_t* cr) {
    roundRect(cr, -34, -48, 68, 76, 18);
    fillStroke(cr, hex(0xf4f0ff), hex(0xd8ccff), hex(0x9a86d0), 3.5);
    const double sx[] = {-14, 12, -4, 16, -16}, sy[] = {-26, -18, 0, 8, 12};
    for (int i = 0; i < 5; ++i) {
        star(cr, sx[i], sy[i], 9, 4, 5, i * 20);
        paint(cr, itemColour(2 + i * 2), 1.5);
    }
    roundRect(cr, -26, 26, 52, 18, 6);
    paintGrad(cr, hex(0xc86bfa), 3.5);
    shine(cr, 0, -10, 34, 0.45);
}

void shampooPouring(cairo_t* cr) {
    foam(cr, -10, -64, 0.8);
    cairo_save(cr);
    cairo_translate(cr, 10, 22);
    cairo_rotate(cr, 0.55);
    shampooBottle(cr, kShampoo);
    cairo_restore(cr);
    for (int k = 0; k < 3; ++k) {
        circle(cr, -40 + k * 14, -34 + k * 8, 6 - k);
        fillStroke(cr, hex(0xffffff), hex(0xe4f2ff), hex(0x8ab4dc), 2);
    }
}

// The hand shower as held: head centred on (hx, hy), handle ending near the finger at (fx, fy).
void heldShower(cairo_t* cr, Rgb c, double hx, double hy, double fx, double fy) {
    // The shower drawing's own handle runs from its head to about (78, -118).
    double a0 = std::atan2(-118.0, 78.0), a1 = std::atan2(fy - hy, fx - hx);
    double len0 = std::hypot(78.0, 118.0), len1 = std::hypot(fx - hx, fy - hy);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, a1 - a0);
    double s = len1 / len0;
    cairo_scale(cr, s, s);
    showerHead(cr, c);
    cairo_restore(cr);
}

void barSlots() {
    const auto slot = [](int n) { return numbered(spa::kSlotPicture, n); };
    // page 0: soap dish (picture only), shampoo, shower, towel
    picture(180, 70, slot(1), [](cairo_t* cr) { soapDish(cr); });
    // Every slot a tool can be picked from is at least 100 x 132: a fingertip on the screen, squeezed
    // by the layer and a banner. Tools smaller than that lie on a drawn tray of that size.
    picture(100, 160, slot(2), [](cairo_t* cr) {
        cairo_scale(cr, 1.1, 1.05);
        shampooBottle(cr, kShampoo);
    });
    picture(170, 170, slot(3), [](cairo_t* cr) {
        cairo_translate(cr, -20, 36);
        cairo_scale(cr, 0.82, 0.82);
        showerHead(cr, kShower);
    });
    picture(170, 134, slot(4), [](cairo_t* cr) {
        toolTray(cr, 170, 134, kTowel);
        towelFolded(cr, kTowel, hex(0xffffff));
    });
    // page 1: cream bowl (picture only), mask brush, mask shower, second towel
    picture(150, 90, slot(5), [](cairo_t* cr) {
        cairo_translate(cr, 0, 2);
        maskBowl(cr);
    });
    picture(100, 170, slot(6), [](cairo_t* cr) {
        toolTray(cr, 100, 170, kMaskCream);
        cairo_translate(cr, -4, 70);
        cairo_rotate(cr, -0.22);
        cairo_scale(cr, 0.9, 0.9);
        maskBrush(cr, hex(0x8fd1ff));
    });
    // (slots 6 and 7 stand 119 apart: 100 + 136 wide keeps their boxes apart)
    picture(136, 170, slot(7), [](cairo_t* cr) {
        cairo_translate(cr, -15, 34);
        cairo_scale(cr, 0.76, 0.76);
        showerHead(cr, kMaskShower);
    });
    picture(170, 134, slot(8), [](cairo_t* cr) {
        toolTray(cr, 170, 134, kTowel2);
        towelFolded(cr, kTowel2, hex(0xffffff));
    });
    // page 2: plate (picture only), two cucumber eye pads, steamer
    picture(200, 70, slot(9), [](cairo_t* cr) { plate(cr); });
    // the two eye pads stand 105 apart, each on its own saucer
    for (int n = 10; n <= 11; ++n)
        picture(100, 134, slot(n), [](cairo_t* cr) {
            toolTray(cr, 100, 134, kTray);
            cucumber(cr, 38, 39);
        });
    picture(170, 210, slot(12), [](cairo_t* cr) {
        cairo_translate(cr, 0, -4);
        cairo_scale(cr, 0.94, 0.94);
        standingSteamer(cr);
    });
    // page 3: pimple remover, the two under-eye patches (the second is tool 12), their jar
    picture(200, 134, slot(13), [](cairo_t* cr) {
        toolTray(cr, 200, 134, kTray);
        cairo_rotate(cr, 0.18);
        cairo_translate(cr, -80, 0);
        remover(cr, 166);
    });
    // Each patch stands upright on its own peel-off card, on a tray. The jar (a picture only) is
    // drawn after them; it keeps to the upper right, clear of both trays.
    picture(100, 134, slot(14), [](cairo_t* cr) {
        toolTray(cr, 100, 134, kPatch);
        cairo_scale(cr, 1.25, 1.25);
        patchCard(cr, -1);
    });
    picture(100, 134, slot(15), [](cairo_t* cr) {
        toolTray(cr, 100, 134, kPatch);
        cairo_scale(cr, 1.25, 1.25);
        patchCard(cr, 1);
    });
    picture(170, 110, slot(16), [](cairo_t* cr) {
        cairo_translate(cr, 50, 16);
        cairo_scale(cr, 0.72, 0.72);
        patchJar(cr);
    });
    // page 4: plucker, sparkle jar (picture only), two shine wands
    picture(180, 134, slot(17), [](cairo_t* cr) {
        toolTray(cr, 180, 134, kTray);
        cairo_rotate(cr, 0.12);
        cairo_translate(cr, -74, 0);
        tweezers(cr, 150, true);
    });
    picture(90, 110, slot(18), [](cairo_t* cr) { sparkleJar(cr); });
    picture(100, 180, slot(19), [](cairo_t* cr) {
        cairo_translate(cr, -5, 36);
        wand(cr, 36, -98, 0, hex(0xff7eb9));
    });
    picture(110, 190, slot(20), [](cairo_t* cr) {
        cairo_translate(cr, -8, 40);
        wand(cr, 34, -104, 1, hex(0xb07cff));
    });
}

void heldTools() {
    const auto tool = [](int n) { return numbered(spa::kMoveToolPicture, n); };
    // 1 shampoo: the whole picture lathers the bubbles it covers.
    picture(150, 180, tool(1), [](cairo_t* cr) {
        cairo_scale(cr, 0.9, 0.9);
        shampooPouring(cr);
    });
    // 2 and 5 showers: held 100 units above the finger; the water comes out just under the
    // head's face.
    picture(200, 290, tool(2), [](cairo_t* cr) { heldShower(cr, kShower, -18, 48, 8, -112); });
    picture(200, 290, tool(5), [](cairo_t* cr) { heldShower(cr, kMaskShower, -18, 48, 8, -112); });
    // 3 and 6 towels, held at the finger.
    picture(150, 120, tool(3), [](cairo_t* cr) {
        cairo_scale(cr, 0.92, 0.92);
        towelHeld(cr, kTowel, hex(0xffffff));
    });
    picture(150, 120, tool(6), [](cairo_t* cr) {
        cairo_scale(cr, 0.92, 0.92);
        towelHeld(cr, kTowel2, hex(0xffffff));
    });
    // 4 mask brush: held 80 units above the finger; the strokes land 45 left of and 100 above
    // the finger, that is at (-45, 20) here, where the bristle tip is.
    picture(170, 270, tool(4), [](cairo_t* cr) {
        const double tx = -45, ty = 20, fx = 0, fy = -80;
        cairo_translate(cr, tx, ty);
        cairo_rotate(cr, std::atan2(fy - ty, fx - tx) + M_PI / 2);
        cairo_scale(cr, 1.1, 1.1);
        maskBrush(cr, hex(0x8fd1ff));
    });
    // 7 and 8 eye pads: also the pads that lie on the eyes, so both look the same.
    for (int n = 7; n <= 8; ++n) picture(124, 108, tool(n), [](cairo_t* cr) { cucumber(cr, 58, 50); });
    // 9 steamer: the steam rises 30 units above the finger, from the nozzle.
    picture(140, 170, tool(9), [](cairo_t* cr) { handSteamer(cr, 30); });
    // 10 pimple remover: shown turned 40 degrees; its loop tip works 60 left of and 100 above the
    // finger, which is (-110, 38) in the picture before the turn.
    picture(270, 130, tool(10), [](cairo_t* cr) {
        const double tx = -110.3, ty = 38.0;
        cairo_translate(cr, tx, ty);
        cairo_rotate(cr, std::atan2(-20 - ty, 118 - tx));
        remover(cr, std::hypot(118 - tx, -20 - ty));
    });
    // 11 and 12: the under-eye patches, left and right, as they lie under the eyes.
    picture(124, 74, tool(11), [](cairo_t* cr) { patch(cr, 56, 60, -1); });
    picture(124, 74, tool(12), [](cairo_t* cr) { patch(cr, 56, 60, 1); });
    // 13 plucker: held 60 left of the finger with its tips 55 further left.
    picture(150, 64, tool(13), [](cairo_t* cr) {
        cairo_translate(cr, -55, 0);
        tweezers(cr, 116, true);
    });
    // 14 and 15 shine wands: the sparkles follow the star (30 left of and 20 under the picture's
    // centre) and the heart (30 left of and 20 over it).
    picture(160, 190, tool(14), [](cairo_t* cr) {
        cairo_translate(cr, -30, -20);
        wand(cr, 62, -62, 0, hex(0xff7eb9));
    });
    picture(160, 190, tool(15), [](cairo_t* cr) {
        cairo_translate(cr, -30, 20);
        wand(cr, 62, -90, 1, hex(0xb07cff));
    });
    picture(150, 64, spa::kPluckerClosedPicture, [](cairo_t* cr) {
        cairo_translate(cr, -55, 0);
        tweezers(cr, 116, false);
    });
}

// The mask brush's dab. The game stamps it into a snapshot of the face with a multiplying blend, one
// stamp for every unit the finger travels, so a spot under a stroke is multiplied by about as many
// dabs as the dab is wide. Each dab therefore takes off only a level or two of red (253 or 254 of
// 255; green and blue stay whole): forty dabs make fair skin (255, 224, 204) a soft mint
// (175, 224, 204), and even a long scribble only turns it aqua, never black. The picture is opaque
// all over: white (which leaves the face as it is) around the dab, and no half-transparent edge,
// which a multiplying renderer would turn into a brightening rim. Its size (56 x 56) is also the
// box the brush's coverage markers are tested with.
void brushDab() {
    picture(56, 56, spa::kBrushPicture, [](cairo_t* cr) {
        cairo_rectangle(cr, -28, -28, 56, 56);
        colour(cr, {1, 1, 1});
        cairo_fill(cr);
        // a soft rim of one level, then a core of two
        circle(cr, 0, 0, 26);
        colour(cr, {254.0 / 255, 1, 1});
        cairo_fill(cr);
        circle(cr, 0, 0, 17);
        colour(cr, {253.0 / 255, 1, 1});
        cairo_fill(cr);
    });
}

}  // namespace

void drawSpaBar() {
    barSlots();
    heldTools();
    brushDab();
}

}  // namespace art::ui
