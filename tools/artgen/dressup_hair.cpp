// The dress-up girl's hair: each girl's own hair and nine chosen hairdos.
//
// The hair panel's first item gives back the girl's own hair; hair items 2 to 10 (painted in
// itemColour(2) to itemColour(10) in the panel) are worn as hair pictures 1 to 9, so picture m is
// painted in itemColour(m + 1), in the cut of the panel's item m + 1 (the table in drawHairLayers).
//
// The hair picture lies over the body, so every hairdo is painted in three steps: the hair behind
// the head, then the face, neck and shoulders are cut out of it, then the hair in front (the cap,
// the fringe, locks falling over the shoulders, ornaments).
#include <array>
#include <cmath>

#include "dressup_common.hpp"

namespace art::dress {
namespace {

const Rgb kWhite = hex(0xffffff);
const Rgb kGold = hex(0xf4c542);

struct Hair {
    Rgb base, shade, line;
};

Hair hairOf(Rgb base, Rgb shade) { return {base, shade, outlineOf(shade)}; }

// Paints the current path as hair: light on top, darker below, with a soft outline.
void paint(cairo_t* cr, const Hair& h, double y0, double y1) {
    fillVertical(cr, y0, y1, h.shade, lighter(h.base, 0.12));
    strokeLine(cr, h.line, 2.0);
}

void strands(cairo_t* cr, const Hair& h, const std::vector<std::array<double, 8>>& curves) {
    for (auto& q : curves) {
        cairo_move_to(cr, q[0], q[1]);
        cairo_curve_to(cr, q[2], q[3], q[4], q[5], q[6], q[7]);
    }
    strokeLine(cr, h.shade, 1.5, 0.8);
}

// Cuts the face, the neck and everything below the shoulders out of the hair painted so far.
void clearFace(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    ellipse(cr, kCx, kHeadCy, kHeadRx - 0.5, kHeadRy - 0.5);
    cairo_fill(cr);
    cairo_rectangle(cr, kCx - kNeckHalfW - 0.5, 730, 2 * kNeckHalfW + 1, 90);
    cairo_fill(cr);
    cairo_move_to(cr, kCx - 96, 560);
    cairo_line_to(cr, kCx - 96, 733);
    cairo_line_to(cr, kCx - 56, 746);
    cairo_line_to(cr, kCx - 30, 756);
    cairo_line_to(cr, kCx - 13.5, 770);
    cairo_line_to(cr, kCx + 13.5, 770);
    cairo_line_to(cr, kCx + 30, 756);
    cairo_line_to(cr, kCx + 56, 746);
    cairo_line_to(cr, kCx + 96, 733);
    cairo_line_to(cr, kCx + 96, 560);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

enum class Fringe { Blunt, Swept, Parted, Short, Curly };

// The hair over the top of the head with its fringe.
void capPath(cairo_t* cr, Fringe f, double volume = 10) {
    double rx = kHeadRx + volume, ry = kHeadRy + volume * 0.8, cy = kHeadCy + 4;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kCx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, -0.28, kPi + 0.28);
    cairo_restore(cr);
    // now at the left temple, below the ear top; go back along the hairline
    double l = kCx - kHeadRx + 8, r = kCx + kHeadRx - 8;
    switch (f) {
        case Fringe::Blunt: {
            cairo_curve_to(cr, l - 4, 860, l, 880, l + 6, 892);
            int n = 7;
            for (int i = 0; i < n; ++i) {
                double x0 = l + 6 + (r - l - 12) * i / n, x1 = l + 6 + (r - l - 12) * (i + 1) / n;
                cairo_curve_to(cr, x0 + 2, 886, x1 - 2, 886, x1, 893);
            }
            cairo_curve_to(cr, r, 880, r + 4, 860, r + 3, 846);
            break;
        }
        case Fringe::Swept:
            cairo_curve_to(cr, l - 4, 870, l, 894, l + 10, 906);
            cairo_curve_to(cr, l + 50, 918, kCx + 30, 900, kCx + 48, 884);
            cairo_curve_to(cr, kCx + 56, 876, r - 2, 872, r - 4, 864);
            cairo_curve_to(cr, r + 2, 870, r + 4, 856, r + 3, 846);
            break;
        case Fringe::Parted:
            cairo_curve_to(cr, l - 3, 880, l + 6, 905, l + 22, 918);
            cairo_curve_to(cr, kCx - 30, 932, kCx - 6, 936, kCx, 930);
            cairo_curve_to(cr, kCx + 6, 936, kCx + 30, 932, r - 22, 918);
            cairo_curve_to(cr, r - 6, 905, r + 3, 880, r + 3, 846);
            break;
        case Fringe::Short:
            cairo_curve_to(cr, l - 2, 866, l + 4, 890, l + 14, 900);
            cairo_curve_to(cr, kCx - 30, 890, kCx - 10, 906, kCx + 6, 896);
            cairo_curve_to(cr, kCx + 20, 888, kCx + 40, 904, r - 10, 896);
            cairo_curve_to(cr, r - 2, 890, r + 2, 866, r + 3, 846);
            break;
        case Fringe::Curly: {
            cairo_curve_to(cr, l - 4, 870, l, 886, l + 6, 896);
            int n = 6;
            for (int i = 0; i < n; ++i) {
                double x0 = l + 6 + (r - l - 12) * i / n, x1 = l + 6 + (r - l - 12) * (i + 1) / n;
                cairo_curve_to(cr, x0, 884, x1, 884, x1, 896);
            }
            cairo_curve_to(cr, r, 886, r + 4, 870, r + 3, 846);
            break;
        }
    }
    cairo_close_path(cr);
}

// A lock falling from the side of the head over the shoulder on the right of the picture, down
// to `bottom`. `wave` makes it wavy.
void lockPath(cairo_t* cr, double bottom, double outer = 90, double inner = 60, double wave = 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx + inner - 6, 900);
    cairo_curve_to(cr, kCx + outer - 4, 910, kCx + outer + 4, 870, kCx + outer, 820);
    double y = 820, step = (820 - bottom) / 3.0;
    for (int i = 0; i < 3; ++i) {
        double s = (i % 2 ? -1 : 1) * wave;
        cairo_curve_to(cr, kCx + outer + s, y - step * 0.3, kCx + outer + s, y - step * 0.7, kCx + outer - 2, y - step);
        y -= step;
    }
    cairo_curve_to(cr, kCx + outer - 4, bottom - 16, kCx + inner + 6, bottom - 14, kCx + inner - 2, bottom + 6);
    y = bottom + 6;
    step = (830 - y) / 3.0;
    for (int i = 0; i < 3; ++i) {
        double s = (i % 2 ? 1 : -1) * wave * 0.6;
        cairo_curve_to(cr, kCx + inner + s, y + step * 0.3, kCx + inner + s, y + step * 0.7, kCx + inner - 2, y + step);
        y += step;
    }
    cairo_curve_to(cr, kCx + inner - 4, 860, kCx + inner - 8, 880, kCx + inner - 6, 900);
    cairo_close_path(cr);
}

// Hair mass behind the head, down to `bottom` beside the neck.
void backPath(cairo_t* cr, double bottom, double half = 90) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - half, 880);
    cairo_curve_to(cr, kCx - half - 4, 820, kCx - half + 4, bottom + 30, kCx - half + 30, bottom);
    cairo_curve_to(cr, kCx - 30, bottom - 8, kCx + 30, bottom - 8, kCx + half - 30, bottom);
    cairo_curve_to(cr, kCx + half - 4, bottom + 30, kCx + half + 4, 820, kCx + half, 880);
    cairo_curve_to(cr, kCx + half, 990, kCx - half, 990, kCx - half, 880);
    cairo_close_path(cr);
}

void tie(cairo_t* cr, double x, double y, double r, Rgb c, double angle = 0) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    ellipse(cr, 0, 0, r, r * 0.55);
    cairo_restore(cr);
    fillOutlined(cr, c, outlineOf(c), 1.3);
}

void hairBow(cairo_t* cr, double x, double y, double s, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - s * 0.5, y + s, x - s * 1.3, y + s * 0.8, x - s * 1.2, y);
    cairo_curve_to(cr, x - s * 1.3, y - s * 0.8, x - s * 0.5, y - s, x, y);
    cairo_curve_to(cr, x + s * 0.5, y + s, x + s * 1.3, y + s * 0.8, x + s * 1.2, y);
    cairo_curve_to(cr, x + s * 1.3, y - s * 0.8, x + s * 0.5, y - s, x, y);
    cairo_close_path(cr);
    fillOutlined(cr, c, outlineOf(c), 1.4);
    cairo_new_path(cr);
    circle(cr, x, y, s * 0.3);
    fillOutlined(cr, lighter(c, 0.25), outlineOf(c), 1.2);
}

// A braid from (x0, y0) down to (x1, y1): a chain of overlapping plaits.
void braid(cairo_t* cr, const Hair& h, double x0, double y0, double x1, double y1, double w) {
    int n = 9;
    for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        double ww = w * (1 - 0.25 * t);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, (i % 2 ? 0.35 : -0.35));
        ellipse(cr, 0, 0, ww, (y0 - y1) / n * 0.75);
        cairo_restore(cr);
        paint(cr, h, y - 10, y + 10);
    }
}

// A cloud of curls around (cx, cy).
void curlCloud(cairo_t* cr, double cx, double cy, double rx, double ry, double r, int n) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        circle(cr, cx + rx * std::cos(a), cy + ry * std::sin(a), r);
    }
}

void drawHair(cairo_t* cr, int style, const Hair& h) {
    switch (style) {
        // ------------------------------------------------ the girls' own hair
        case -1: {  // girl 1: long straight hair with blunt bangs and a little clip
            backPath(cr, 760, 92);
            paint(cr, h, 760, 980);
            clearFace(cr);
            bothSides(cr, [&](cairo_t* c) {
                lockPath(c, 660, 94, 58, 2);
                paint(c, h, 660, 900);
                strands(c, h, {{kCx + 76, 860, kCx + 80, 800, kCx + 74, 740, kCx + 78, 680}});
            });
            capPath(cr, Fringe::Blunt, 10);
            paint(cr, h, 880, 960);
            strands(cr, h,
                    {{kCx - 30, 950, kCx - 34, 930, kCx - 36, 910, kCx - 38, 894},
                     {kCx + 20, 952, kCx + 22, 930, kCx + 20, 910, kCx + 18, 894}});
            cairo_new_path(cr);
            star(cr, kCx + 58, 918, 10, 4.5);
            fillOutlined(cr, hex(0xff9fb8), outlineOf(hex(0xff9fb8)), 1.2);
            break;
        }
        case -2: {  // girl 2: two bunches low at the sides with hair ties, a swept fringe
            backPath(cr, 818, 86);
            paint(cr, h, 790, 980);
            bothSides(cr, [&](cairo_t* c) {
                cairo_new_path(c);
                cairo_move_to(c, kCx + 78, 850);
                cairo_curve_to(c, kCx + 130, 860, kCx + 140, 780, kCx + 118, 720);
                cairo_curve_to(c, kCx + 112, 704, kCx + 100, 710, kCx + 102, 724);
                cairo_curve_to(c, kCx + 112, 770, kCx + 100, 810, kCx + 70, 820);
                cairo_close_path(c);
                paint(c, h, 710, 860);
                strands(c, h, {{kCx + 90, 840, kCx + 122, 820, kCx + 122, 770, kCx + 112, 730}});
            });
            clearFace(cr);
            capPath(cr, Fringe::Swept, 9);
            paint(cr, h, 880, 960);
            bothSides(cr, [&](cairo_t* c) { tie(c, kCx + 82, 842, 9, hex(0x8fd14f), 0.6); });
            break;
        }
        case -3: {  // girl 3: a big round cloud of curls with a curly fringe
            curlCloud(cr, kCx, 892, 100, 84, 20, 18);
            paint(cr, h, 790, 1000);
            cairo_new_path(cr);
            for (int i = 0; i < 14; ++i) {
                double a = 2 * kPi * i / 14;
                cairo_new_sub_path(cr);
                cairo_arc(cr, kCx + 96 * std::cos(a), 892 + 80 * std::sin(a), 8, a, a + 3);
            }
            strokeLine(cr, lighter(h.base, 0.25), 1.6, 0.7);
            clearFace(cr);
            capPath(cr, Fringe::Curly, 12);
            paint(cr, h, 880, 970);
            cairo_new_path(cr);
            flower(cr, kCx + 66, 930, 24, 5);
            fillOutlined(cr, hex(0xffd93d), outlineOf(hex(0xff9f40)), 1.2);
            cairo_new_path(cr);
            circle(cr, kCx + 66, 930, 4);
            colour(cr, hex(0xff9f40));
            cairo_fill(cr);
            break;
        }
        // ------------------------------------------------ the chosen hairdos
        case 1: {  // a high ponytail swinging out to one side, with a scrunchie
            cairo_new_path(cr);
            cairo_move_to(cr, kCx + 30, 960);
            cairo_curve_to(cr, kCx + 110, 1000, kCx + 150, 900, kCx + 128, 800);
            cairo_curve_to(cr, kCx + 122, 770, kCx + 110, 760, kCx + 112, 790);
            cairo_curve_to(cr, kCx + 116, 860, kCx + 90, 930, kCx + 40, 930);
            cairo_close_path(cr);
            paint(cr, h, 760, 990);
            strands(cr, h, {{kCx + 60, 960, kCx + 120, 960, kCx + 130, 880, kCx + 122, 810}});
            backPath(cr, 818, 84);
            paint(cr, h, 800, 980);
            clearFace(cr);
            capPath(cr, Fringe::Parted, 8);
            paint(cr, h, 890, 960);
            tie(cr, kCx + 44, 952, 13, hex(0xc86bfa), 0.9);
            break;
        }
        case 3: {  // two space buns on top with a blunt fringe
            bothSides(cr, [&](cairo_t* c) {
                cairo_new_path(c);
                circle(c, kCx + 58, 950, 30);
                paint(c, h, 920, 980);
                cairo_new_path(c);
                cairo_arc(c, kCx + 58, 950, 18, 0.4, 4.4);
                strokeLine(c, h.shade, 2, 0.8);
            });
            backPath(cr, 818, 84);
            paint(cr, h, 818, 970);
            clearFace(cr);
            capPath(cr, Fringe::Blunt, 8);
            paint(cr, h, 880, 960);
            bothSides(cr, [&](cairo_t* c) {
                cairo_new_path(c);
                for (int i = 0; i < 3; ++i) star(c, kCx + 40 + i * 18, 925 + (i == 1 ? 8 : 0), 5, 2.2);
                colour(c, hex(0xffd93d));
                cairo_fill(c);
            });
            break;
        }
        case 5: {  // a side braid over one shoulder, with a swept fringe and a little bow at its end
            backPath(cr, 818, 84);
            paint(cr, h, 818, 970);
            clearFace(cr);
            // the hair gathered at the side of the head, where the braid begins
            cairo_new_path(cr);
            cairo_move_to(cr, kCx + 62, 900);
            cairo_curve_to(cr, kCx + 96, 890, kCx + 100, 840, kCx + 92, 806);
            cairo_line_to(cr, kCx + 70, 812);
            cairo_curve_to(cr, kCx + 76, 850, kCx + 70, 880, kCx + 62, 900);
            cairo_close_path(cr);
            paint(cr, h, 806, 900);
            braid(cr, h, kCx + 82, 818, kCx + 96, 640, 14);
            hairBow(cr, kCx + 96, 640, 10, hex(0xff5a7a));
            capPath(cr, Fringe::Swept, 9);
            paint(cr, h, 880, 960);
            break;
        }
        case 6: {  // high twin tails that fall long, curling at the ends
            bothSides(cr, [&](cairo_t* c) {
                cairo_new_path(c);
                cairo_move_to(c, kCx + 60, 940);
                cairo_curve_to(c, kCx + 150, 960, kCx + 150, 800, kCx + 132, 700);
                cairo_curve_to(c, kCx + 124, 660, kCx + 140, 640, kCx + 150, 652);
                cairo_curve_to(c, kCx + 140, 620, kCx + 104, 630, kCx + 110, 680);
                cairo_curve_to(c, kCx + 118, 760, kCx + 120, 860, kCx + 70, 900);
                cairo_close_path(c);
                paint(c, h, 640, 960);
                strands(c, h, {{kCx + 90, 930, kCx + 134, 910, kCx + 134, 820, kCx + 124, 720}});
            });
            backPath(cr, 818, 84);
            paint(cr, h, 818, 970);
            clearFace(cr);
            capPath(cr, Fringe::Blunt, 8);
            paint(cr, h, 880, 960);
            bothSides(cr, [&](cairo_t* c) { tie(c, kCx + 66, 928, 11, hex(0xffd93d), 0.5); });
            break;
        }
        case 7: {  // a short pixie cut with a star clip
            capPath(cr, Fringe::Short, 6);
            paint(cr, h, 880, 960);
            bothSides(cr, [&](cairo_t* c) {
                cairo_new_path(c);
                cairo_move_to(c, kCx + 58, 906);
                cairo_curve_to(c, kCx + 82, 904, kCx + 84, 860, kCx + 76, 832);
                cairo_line_to(c, kCx + 68, 848);
                cairo_curve_to(c, kCx + 66, 870, kCx + 62, 890, kCx + 58, 906);
                cairo_close_path(c);
                paint(c, h, 832, 906);
            });
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, kCx - 30 + i * 22, 950 - std::abs(i - 1.5) * 3);
                cairo_curve_to(cr, kCx - 26 + i * 22, 930, kCx - 20 + i * 22, 915, kCx - 14 + i * 22, 902);
            }
            strokeLine(cr, h.shade, 1.6, 0.8);
            cairo_new_path(cr);
            star(cr, kCx - 50, 918, 12, 5);
            fillOutlined(cr, hex(0xffd93d), outlineOf(hex(0xff9f40)), 1.3);
            break;
        }
        case 8: {  // long curly princess hair with a tiara
            backPath(cr, 760, 94);
            paint(cr, h, 760, 980);
            clearFace(cr);
            bothSides(cr, [&](cairo_t* c) {
                lockPath(c, 640, 100, 56, 10);
                paint(c, h, 640, 900);
                cairo_new_path(c);
                for (int i = 0; i < 4; ++i) {
                    double y = 800 - i * 40;
                    cairo_new_sub_path(c);
                    cairo_arc(c, kCx + 78, y, 10, 0.5, 3.6);
                }
                strokeLine(c, h.shade, 1.6, 0.8);
            });
            capPath(cr, Fringe::Parted, 12);
            paint(cr, h, 880, 970);
            // the tiara
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 36, 936);
            cairo_line_to(cr, kCx - 24, 956);
            cairo_line_to(cr, kCx - 12, 940);
            cairo_line_to(cr, kCx, 966);
            cairo_line_to(cr, kCx + 12, 940);
            cairo_line_to(cr, kCx + 24, 956);
            cairo_line_to(cr, kCx + 36, 936);
            cairo_curve_to(cr, kCx + 12, 930, kCx - 12, 930, kCx - 36, 936);
            cairo_close_path(cr);
            fillOutlined(cr, kGold, darker(kGold, 0.4), 1.3);
            cairo_new_path(cr);
            circle(cr, kCx, 945, 4);
            colour(cr, hex(0x4aa3ff));
            cairo_fill(cr);
            break;
        }
        default: {  // a sleek ballerina bun on top with a flower
            cairo_new_path(cr);
            circle(cr, kCx, 968, 32);
            paint(cr, h, 936, 1000);
            cairo_new_path(cr);
            cairo_arc(cr, kCx, 968, 20, 0.3, 4.9);
            strokeLine(cr, h.shade, 2, 0.8);
            clearFace(cr);
            capPath(cr, Fringe::Parted, 5);
            paint(cr, h, 880, 960);
            strands(cr, h,
                    {{kCx - 4, 936, kCx - 30, 940, kCx - 60, 920, kCx - 68, 890},
                     {kCx + 4, 936, kCx + 30, 940, kCx + 60, 920, kCx + 68, 890}});
            cairo_new_path(cr);
            flower(cr, kCx + 30, 982, 26, 5);
            fillOutlined(cr, hex(0xffffff), outlineOf(hex(0xff7eb9)), 1.2);
            cairo_new_path(cr);
            circle(cr, kCx + 30, 982, 4.5);
            colour(cr, hex(0xffd93d));
            cairo_fill(cr);
            break;
        }
    }
}

}  // namespace

void drawHairLayers() {
    constexpr int kW = 400, kH = 520;
    for (int n = 1; n <= 3; ++n) {
        const Girl& g = girl(n);
        double x = n == 3 ? 390.99 : 392.98, y = n == 3 ? 828.48 : 825.49;
        layer(numbered("Dressup_Default_Hair%d.png", n), kW, kH, x, y,
              [&](cairo_t* cr) { drawHair(cr, -n, hairOf(g.hair, g.hairShade)); });
    }
    // Hair picture m has the cut that the panel's hair item m + 1 shows and that the close-up girl
    // wears as her hair picture m: 1 long straight, 2 high ponytail, 3 curls, 4 twin tails, 5 top
    // bun, 6 side braid, 7 pixie, 8 long waves with a tiara, 9 two buns on top.
    constexpr int kCut[10] = {0, -1, 1, -3, 6, 9, 5, 7, 8, 3};
    for (int m = 1; m <= 9; ++m) {
        Rgb c = itemColour(m + 1);
        layer(numbered("Dressup_Hair_%d.png", m), kW, kH, 391.99, 826.48,
              [&](cairo_t* cr) { drawHair(cr, kCut[m], hairOf(c, darker(c, 0.28))); });
    }
}

}  // namespace art::dress
