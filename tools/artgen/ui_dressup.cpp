// The dress-up level's five category buttons and the item icons of its side panel. Item n is drawn
// in itemColour(n), the colour of the picture the girl then wears, and in a shape of its own:
// dress cut n, glasses frame n, bag n and shoe type n.
#include <cmath>

#include "dressup_wear.hpp"
#include "fit_draw.hpp"
#include "ui_draw.hpp"
#include "ui_shapes.hpp"

namespace art::ui {
namespace {

constexpr int kItemW = 118, kItemH = 150;  // the panel's slots stand 182 or more apart

// ---- glasses ----

// One lens outline of frame style n centred on (x, 0), for the right lens when side is 1.
void lensPath(cairo_t* cr, int n, double x, int side) {
    switch (n) {
        case 1: circle(cr, x, 0, 20); break;                      // round
        case 2: heart(cr, x, 2, 46); break;                        // hearts
        case 3: star(cr, x, 0, 25, 13, 5, 0); break;               // stars
        case 4:                                                    // cat-eye
            cairo_new_path(cr);
            cairo_move_to(cr, x - side * 22, 8);
            cairo_curve_to(cr, x - side * 8, 14, x + side * 14, 16, x + side * 26, 18);
            cairo_curve_to(cr, x + side * 22, -6, x + side * 10, -18, x - side * 4, -16);
            cairo_curve_to(cr, x - side * 18, -14, x - side * 24, -4, x - side * 22, 8);
            cairo_close_path(cr);
            break;
        case 5: roundRect(cr, x - 22, -16, 44, 32, 6); break;      // square
        case 6:                                                    // aviator drops
            cairo_new_path(cr);
            cairo_move_to(cr, x - 22, 12);
            cairo_line_to(cr, x + 22, 12);
            cairo_curve_to(cr, x + 24, -8, x + 12, -22, x, -22);
            cairo_curve_to(cr, x - 12, -22, x - 24, -8, x - 22, 12);
            cairo_close_path(cr);
            break;
        case 7: ellipse(cr, x, 0, 24, 15); break;                  // wide ovals
        case 8:                                                    // butterfly wings
            cairo_new_path(cr);
            cairo_move_to(cr, x - side * 16, 4);
            cairo_curve_to(cr, x - side * 10, 24, x + side * 26, 26, x + side * 26, 6);
            cairo_curve_to(cr, x + side * 26, -10, x + side * 16, -22, x + side * 2, -18);
            cairo_curve_to(cr, x - side * 12, -16, x - side * 18, -6, x - side * 16, 4);
            cairo_close_path(cr);
            break;
        case 9: star(cr, x, 0, 22, 19, 6, 30); break;              // hexagons
        default: roundRect(cr, x - 24, -14, 48, 30, 14); break;    // big sunglasses
    }
}

void glassesIcon(cairo_t* cr, int n) {
    Rgb c = itemColour(n);
    bool dark = n == 10;
    // temples
    cairo_new_path(cr);
    cairo_move_to(cr, -50, 6);
    cairo_line_to(cr, -56, 20);
    cairo_move_to(cr, 50, 6);
    cairo_line_to(cr, 56, 20);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, outlineOf(c));
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        lensPath(cr, n, side * 27, side);
        cairo_path_t* p = cairo_copy_path(cr);
        if (dark) fillStroke(cr, hex(0x6a5a80), hex(0x3a2a50), c, 7);
        else fillStroke(cr, hex(0xeef8ff), hex(0xc8e4f8), c, 7);
        cairo_append_path(cr, p);
        cairo_set_line_width(cr, 2);
        colour(cr, outlineOf(c));
        cairo_stroke(cr);
        cairo_path_destroy(p);
        cairo_new_path(cr);
        cairo_move_to(cr, side * 27 - 10, 8);
        cairo_line_to(cr, side * 27 - 2, 12);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_stroke(cr);
    }
    // bridge
    cairo_new_path(cr);
    cairo_move_to(cr, -8, 4);
    cairo_curve_to(cr, -4, 10, 4, 10, 8, 4);
    cairo_set_line_width(cr, 5);
    colour(cr, c);
    cairo_stroke(cr);
}

// ---- bags ----

void bagHandle(cairo_t* cr, double w, double y0, double h, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, -w, y0);
    cairo_curve_to(cr, -w, y0 + h, w, y0 + h, w, y0);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, outlineOf(c));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    colour(cr, lighten(c, 0.3));
    cairo_stroke(cr);
}

void bagIcon(cairo_t* cr, int n) {
    Rgb c = itemColour(n);
    Rgb lite = lighten(c, 0.5);
    // The same bag sequence as the bags the girl carries: round, heart, star, handbag, bunny,
    // flower, satchel, strawberry, kitten, kiss-lock purse.
    switch (n) {
        case 4:  // handbag with a flap
            bagHandle(cr, 22, 10, 40, c);
            roundRect(cr, -44, -44, 88, 60, 14);
            paintGrad(cr, c);
            cairo_new_path(cr);
            cairo_move_to(cr, -44, 14);
            cairo_line_to(cr, 44, 14);
            cairo_line_to(cr, 0, -14);
            cairo_close_path(cr);
            paintGrad(cr, lite, 3);
            circle(cr, 0, -12, 6);
            paint(cr, hex(0xffd86a), 2);
            break;
        case 5:  // bunny
        case 9:  // kitten
            bagHandle(cr, 30, 4, 62, c);
            if (n == 5) {
                for (int side = -1; side <= 1; side += 2) {
                    ellipse(cr, side * 14, 26, 9, 24);
                    paintGrad(cr, c, 3);
                    ellipse(cr, side * 14, 26, 4, 15);
                    colour(cr, hex(0xffc0d8));
                    cairo_fill(cr);
                }
            } else {
                for (int side = -1; side <= 1; side += 2) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, side * 34, 0);
                    cairo_line_to(cr, side * 30, 30);
                    cairo_line_to(cr, side * 10, 14);
                    cairo_close_path(cr);
                    paintGrad(cr, c, 3);
                }
            }
            circle(cr, 0, -16, 36);
            paintGrad(cr, c);
            for (int side = -1; side <= 1; side += 2) {
                circle(cr, side * 12, -10, 4);
                colour(cr, hex(0x3a2440));
                cairo_fill(cr);
                circle(cr, side * 20, -22, 5);
                cairo_set_source_rgba(cr, 1, 0.5, 0.6, 0.5);
                cairo_fill(cr);
                if (n == 9) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, side * 22, -18);
                    cairo_line_to(cr, side * 40, -14);
                    cairo_move_to(cr, side * 22, -22);
                    cairo_line_to(cr, side * 40, -26);
                    cairo_set_line_width(cr, 2);
                    colour(cr, outlineOf(c));
                    cairo_stroke(cr);
                }
            }
            circle(cr, 0, -18, 3.5);
            colour(cr, hex(0xff5a7a));
            cairo_fill(cr);
            break;
        case 6:  // flower
            bagHandle(cr, 30, 4, 62, c);
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3 + M_PI / 6;
                circle(cr, 24 * std::cos(a), -14 + 24 * std::sin(a), 17);
            }
            paintGrad(cr, c);
            circle(cr, 0, -14, 16);
            paintGrad(cr, hex(0xffd93d), 3);
            break;
        case 8:  // strawberry
            bagHandle(cr, 22, 14, 44, c);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -56);
            cairo_curve_to(cr, -30, -40, -46, -8, -40, 10);
            cairo_curve_to(cr, -30, 26, 30, 26, 40, 10);
            cairo_curve_to(cr, 46, -8, 30, -40, 0, -56);
            cairo_close_path(cr);
            paintGrad(cr, c);
            for (int i = 0; i < 9; ++i) {
                ellipse(cr, -22 + (i % 3) * 22 + (i / 3 % 2) * 6, -32 + (i / 3) * 16, 2.5, 3.5);
                colour(cr, hex(0xfff4b0));
                cairo_fill(cr);
            }
            for (int k = -2; k <= 2; ++k) {
                ellipse(cr, k * 9, 20 - std::abs(k) * 2, 7, 5);
            }
            paint(cr, hex(0x6cc46a), 2.5);
            break;
        case 2:  // heart
            bagHandle(cr, 18, 16, 34, c);
            heart(cr, 0, -10, 96);
            paintGrad(cr, c);
            heart(cr, 0, -10, 40);
            paint(cr, lite, 2);
            break;
        case 1:  // round bag on a long strap
            bagHandle(cr, 34, 0, 66, c);
            circle(cr, 0, -14, 38);
            paintGrad(cr, c);
            circle(cr, 0, -14, 24);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        case 7:  // satchel with two buckles
            bagHandle(cr, 16, 18, 26, c);
            roundRect(cr, -46, -40, 92, 60, 8);
            paintGrad(cr, c);
            roundRect(cr, -46, -6, 92, 28, 8);
            paintGrad(cr, darken(c, 0.1), 3);
            for (int side = -1; side <= 1; side += 2) {
                roundRect(cr, side * 22 - 6, -14, 12, 14, 3);
                paint(cr, hex(0xffd86a), 2);
            }
            break;
        case 3:  // star bag
            bagHandle(cr, 16, 22, 30, c);
            star(cr, 0, -12, 54, 28, 5, 0);
            paintGrad(cr, c);
            circle(cr, 0, -12, 8);
            paint(cr, hex(0xffffff), 2);
            break;
        default:  // kiss-lock purse
            roundRect(cr, -40, -44, 80, 62, 24);
            paintGrad(cr, c);
            cairo_new_path(cr);
            cairo_move_to(cr, -36, 16);
            cairo_curve_to(cr, -20, 26, 20, 26, 36, 16);
            cairo_set_line_width(cr, 6);
            colour(cr, hex(0xffd86a));
            cairo_stroke(cr);
            for (int side = -1; side <= 1; side += 2) {
                circle(cr, side * 6, 26, 6);
                paint(cr, hex(0xffd86a), 2);
            }
            break;
    }
    shine(cr, -10, -8, 30, 0.35);
}

// ---- shoes ----

// A shoe facing right: sole from x -50 to 50 at y -30.
void shoeIcon(cairo_t* cr, int n) {
    Rgb c = itemColour(n);
    Rgb lite = lighten(c, 0.5);
    cairo_new_path(cr);
    switch (n) {
        case 1:  // ballet flat with a bow
            cairo_move_to(cr, -48, -26);
            cairo_curve_to(cr, -54, 0, -40, 8, -26, 6);
            cairo_curve_to(cr, -6, -6, 20, -6, 40, 2);
            cairo_curve_to(cr, 60, -2, 56, -26, 40, -30);
            cairo_line_to(cr, -40, -30);
            cairo_close_path(cr);
            paintGrad(cr, c);
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, 14, 0);
                cairo_line_to(cr, 14 + side * 12, 8);
                cairo_line_to(cr, 14 + side * 12, -6);
                cairo_close_path(cr);
                paint(cr, lite, 2);
            }
            break;
        case 2:  // sneaker with laces
            cairo_move_to(cr, -48, -20);
            cairo_line_to(cr, -46, 22);
            cairo_curve_to(cr, -30, 28, -20, 20, -12, 12);
            cairo_curve_to(cr, 10, 6, 40, 2, 52, -14);
            cairo_line_to(cr, 52, -20);
            cairo_close_path(cr);
            paintGrad(cr, c);
            roundRect(cr, -52, -34, 108, 16, 8);
            paint(cr, hex(0xffffff), 3);
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, -18 + k * 10, 16 - k * 3);
                cairo_line_to(cr, -10 + k * 10, 6 - k * 3);
            }
            cairo_set_line_width(cr, 3);
            colour(cr, hex(0xffffff));
            cairo_stroke(cr);
            break;
        case 3:  // boot
            cairo_move_to(cr, -40, -30);
            cairo_line_to(cr, -40, 52);
            cairo_line_to(cr, -4, 52);
            cairo_line_to(cr, -2, 0);
            cairo_curve_to(cr, 20, -4, 46, -8, 50, -22);
            cairo_line_to(cr, 50, -30);
            cairo_close_path(cr);
            paintGrad(cr, c);
            roundRect(cr, -44, 40, 44, 14, 6);
            paint(cr, lite, 2.5);
            break;
        case 4:  // sandal with straps
            roundRect(cr, -52, -34, 104, 12, 6);
            paintGrad(cr, darken(c, 0.1));
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, -36 + k * 30, -22);
                cairo_curve_to(cr, -30 + k * 30, 0, -14 + k * 30, 0, -8 + k * 30, -22);
            }
            cairo_set_line_width(cr, 8);
            colour(cr, outlineOf(c));
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 5);
            colour(cr, c);
            cairo_stroke(cr);
            break;
        case 5:  // high-heeled pump with a bow
            cairo_move_to(cr, -48, 16);
            cairo_line_to(cr, -34, 18);
            cairo_curve_to(cr, -24, 4, 6, -6, 26, -8);
            cairo_curve_to(cr, 44, -6, 56, -16, 56, -26);
            cairo_line_to(cr, 54, -32);
            cairo_line_to(cr, 14, -32);
            cairo_curve_to(cr, -6, -28, -22, -16, -30, -8);
            cairo_line_to(cr, -32, -44);
            cairo_line_to(cr, -42, -44);
            cairo_line_to(cr, -48, -4);
            cairo_close_path(cr);
            paintGrad(cr, c);
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, 22, -6);
                cairo_line_to(cr, 22 + side * 10, 2);
                cairo_line_to(cr, 22 + side * 10, -12);
                cairo_close_path(cr);
                paint(cr, lite, 2);
            }
            break;
        case 6:  // Mary Jane with a strap and button
            cairo_move_to(cr, -48, -26);
            cairo_curve_to(cr, -54, 4, -40, 12, -26, 10);
            cairo_curve_to(cr, -4, 0, 22, -2, 40, 2);
            cairo_curve_to(cr, 60, -2, 56, -26, 40, -30);
            cairo_line_to(cr, -40, -30);
            cairo_close_path(cr);
            paintGrad(cr, c);
            roundRect(cr, -20, 6, 30, 8, 4);
            paint(cr, darken(c, 0.1), 2);
            circle(cr, 6, 10, 4);
            paint(cr, hex(0xffd86a), 1.5);
            break;
        case 7:  // rain boot with dots
            cairo_move_to(cr, -38, -30);
            cairo_line_to(cr, -38, 50);
            cairo_line_to(cr, 0, 50);
            cairo_line_to(cr, 0, 0);
            cairo_curve_to(cr, 30, 0, 52, -6, 52, -30);
            cairo_close_path(cr);
            paintGrad(cr, c);
            for (int k = 0; k < 5; ++k) {
                circle(cr, -28 + (k % 2) * 16, 38 - k * 14, 4);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
                cairo_fill(cr);
            }
            break;
        case 8:  // bunny slipper
            ellipse(cr, 0, -12, 52, 24);
            paintGrad(cr, c);
            for (int side = -1; side <= 1; side += 2) {
                ellipse(cr, 26 + side * 10, 18, 7, 20);
                paintGrad(cr, c, 3);
                ellipse(cr, 26 + side * 10, 18, 3, 13);
                colour(cr, hex(0xffc0d8));
                cairo_fill(cr);
            }
            circle(cr, 34, -6, 4);
            colour(cr, hex(0x3a2440));
            cairo_fill(cr);
            break;
        case 9:  // loafer with a coin strap
            cairo_move_to(cr, -48, -26);
            cairo_curve_to(cr, -50, 8, -30, 12, -10, 10);
            cairo_curve_to(cr, 14, 8, 40, 4, 52, -12);
            cairo_line_to(cr, 52, -30);
            cairo_line_to(cr, -40, -30);
            cairo_close_path(cr);
            paintGrad(cr, c);
            roundRect(cr, -4, -2, 30, 10, 4);
            paint(cr, darken(c, 0.12), 2);
            circle(cr, 11, 3, 3);
            paint(cr, hex(0xffd86a), 1);
            break;
        default:  // roller skate
            cairo_move_to(cr, -40, -16);
            cairo_line_to(cr, -40, 46);
            cairo_line_to(cr, -4, 46);
            cairo_line_to(cr, -2, 10);
            cairo_curve_to(cr, 20, 6, 46, 2, 48, -16);
            cairo_close_path(cr);
            paintGrad(cr, c);
            roundRect(cr, -46, -24, 98, 10, 5);
            paint(cr, hex(0xd8d4e8), 2.5);
            for (int k = 0; k < 2; ++k) {
                circle(cr, -26 + k * 54, -34, 10);
                paintGrad(cr, hex(0xffd93d), 3);
            }
            break;
    }
}

// ---- category buttons ----

void categoryButton(int c) {
    const unsigned tints[] = {0xffb3d4, 0xc3a8ff, 0x8fd8ff, 0xffd08a, 0xa8e6a0};
    Rgb t = hex(tints[c]);
    picture(124, 124, numbered("Dressup_Thumb_Panel_%d.png", c + 1), [&](cairo_t* cr) {
        roundRect(cr, -56, -62, 112, 116, 30);
        shadowFill(cr, 0.22);
        roundRect(cr, -58, -56, 116, 114, 30);
        colour(cr, {1, 1, 1});
        cairo_fill(cr);
        roundRect(cr, -50, -48, 100, 98, 24);
        fillStroke(cr, lighten(t, 0.5), t, outlineOf(t), 4);
        cairo_save(cr);
        switch (c) {
            case 0:
                cairo_scale(cr, 0.8, 0.8);
                hairIcon(cr, 9);
                break;
            case 1:
                cairo_translate(cr, 0, 2);
                cairo_scale(cr, 0.44, 0.44);
                hanger(cr, 0, 96);
                dressShape(cr, itemColour(1), 2, 1.0);
                break;
            case 2:
                cairo_scale(cr, 0.72, 0.72);
                glassesIcon(cr, 2);
                break;
            case 3:
                cairo_scale(cr, 0.7, 0.7);
                bagIcon(cr, 4);
                break;
            default:
                cairo_scale(cr, 0.74, 0.74);
                cairo_translate(cr, 0, 4);
                shoeIcon(cr, 5);
                break;
        }
        cairo_restore(cr);
        shine(cr, 0, 10, 50, 0.25);
    });
}

}  // namespace

void drawDressupPanel() {
    for (int c = 0; c < 5; ++c) categoryButton(c);
    for (int n = 1; n <= 10; ++n) {
        Rgb c = itemColour(n);
        auto tile = [&](cairo_t* cr) { itemTile(cr, kItemW - 4, kItemH - 6, c); };
        // Each icon shows the very drawing the girl then wears, enlarged to fill the tile.
        picture(kItemW, kItemH, numbered("Makeup_Panel_Dress_%d.png", n), [&](cairo_t* cr) {
            tile(cr);
            cairo_save(cr);
            cairo_scale(cr, 0.4, 0.4);
            hanger(cr, 0, 160);
            cairo_restore(cr);
            fitDrawing(cr, 0, -8, 90, 116, [n](cairo_t* k) { dress::wornDress(k, n); });
        });
        picture(kItemW, kItemH, numbered("Dressup_Glass_Panel_%d.png", n), [&](cairo_t* cr) {
            tile(cr);
            fitDrawing(cr, 0, 0, 104, 90, [n](cairo_t* k) { dress::wornGlasses(k, n); });
        });
        picture(kItemW, kItemH, numbered("Dressup_Bag_Panel_%d.png", n), [&](cairo_t* cr) {
            tile(cr);
            fitDrawing(cr, 0, -2, 88, 104, [n](cairo_t* k) { dress::wornBag(k, n, false); });
        });
        picture(kItemW, kItemH, numbered("Dressup_Shoes_Panel_%d.png", n), [&](cairo_t* cr) {
            tile(cr);
            fitDrawing(cr, 0, -2, 96, 110, [n](cairo_t* k) { dress::wornShoes(k, n); });
        });
    }
}

}  // namespace art::ui
