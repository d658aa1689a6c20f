// The dress-up girl's hair: each girl's own hair and the salon's nine hair pictures, in the cuts and
// colours of the looks table, the same heads of hair the close-up girl wears.
//
// The hair panel's first item gives back the girl's own hair; hair items 2 to 10 are worn as hair
// pictures 1 to 9, as in the make-up level, so hair picture m here is hair picture m there.
//
// The hair picture lies over the body, so every hairdo is painted in three steps: the hair behind
// the head, then the face, neck and shoulders are cut out of it, then the hair in front (the cap,
// the fringe, locks falling over the shoulders, ornaments).
#include <array>
#include <cmath>

#include "dressup_common.hpp"
#include "scenes/dressup/DressupLook.hpp"

namespace art::dress {
namespace {

const Rgb kWhite = hex(0xffffff);

struct Hair {
    Rgb base, shade, line;
};

// Paints the current path as hair: light on top, a little deeper below, with a soft outline. The
// tones sit round the hair's own colour as the close-up girl's do, so both read as one colour.
void paint(cairo_t* cr, const Hair& h, double y0, double y1) {
    fillVertical(cr, y0, y1, mix(h.base, h.shade, 0.3), lighter(h.base, 0.16));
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

enum class Fringe { Blunt, Swept, Parted, Short, Curly, Arch };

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
        case Fringe::Arch:  // combed back: a high hairline and a bare forehead
            cairo_curve_to(cr, l - 3, 890, kCx - 50, 932, kCx, 934);
            cairo_curve_to(cr, kCx + 50, 932, r + 3, 890, r + 3, 846);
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

// Fine strands combed from the crown over the round of the head, kept inside the cap of fringe
// f: a few deeper, a few lighter, so that a smooth cap reads as hair.
void capStrands(cairo_t* cr, const Hair& h, Fringe f, double volume) {
    const double rx = kHeadRx + volume, ry = kHeadRy + volume * 0.8, cy = kHeadCy + 4, top = cy + ry;
    cairo_save(cr);
    capPath(cr, f, volume);
    cairo_clip(cr);
    for (int i = 0; i < 11; ++i) {
        const double t = (i + 0.5) / 11 * 2 - 1;  // -1 left to 1 right
        const double e = kPi / 2 - t * kPi * 0.62;
        const double ex = kCx + rx * std::cos(e), ey = cy + ry * std::sin(e);
        const double sx = kCx + t * 10, sy = top - 4 - std::abs(t) * 2;
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + (ex - sx) * 0.6 + t * 16, sy - (sy - ey) * 0.05, ex + t * 7, ey + (sy - ey) * 0.4, ex,
                       ey);
        const bool light = i % 3 == 1;
        strokeLine(cr, light ? lighter(h.base, 0.4) : h.shade, light ? 1.4 : 1.2, light ? 0.6 : 0.7);
    }
    cairo_restore(cr);
}

// The cap of fringe f painted as hair, with its strands.
void cap(cairo_t* cr, const Hair& h, Fringe f, double volume) {
    capPath(cr, f, volume);
    paint(cr, h, 880, 960);
    capStrands(cr, h, f, volume);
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

// A three-strand braid from (x0, y0) down to (x1, y1), w wide at the top: lobes from the left and
// from the right in turn, each leaning into the middle, a little narrower further down.
void braid(cairo_t* cr, const Hair& h, double x0, double y0, double x1, double y1, double w) {
    const int lobes = 12;
    const double step = std::hypot(x1 - x0, y1 - y0) / lobes;
    const double along = std::atan2(y1 - y0, x1 - x0);
    for (int i = 0; i < lobes; ++i) {
        const double t = (i + 0.5) / lobes;
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        const double half = w * (1 - 0.3 * t);
        const double side = i % 2 ? 1 : -1;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, along);
        cairo_translate(cr, 0, side * half * 0.3);
        cairo_rotate(cr, -side * 0.62);
        ellipse(cr, 0, 0, step * 1.25, half * 0.62);
        cairo_restore(cr);
        paint(cr, h, y - 10, y + 10);
        // a strand along the lobe, where the hair bends over into the middle
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, along);
        cairo_translate(cr, 0, side * half * 0.3);
        cairo_rotate(cr, -side * 0.62);
        cairo_move_to(cr, -step * 0.8, -side * half * 0.12);
        cairo_curve_to(cr, -step * 0.3, side * half * 0.2, step * 0.3, side * half * 0.2, step * 0.8,
                       side * half * 0.05);
        cairo_restore(cr);
        strokeLine(cr, h.shade, 1.1, 0.75);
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

// A high ponytail rooted on the crown at her left (the right of the picture), swinging out and
// falling to `tipY`.
void ponytail(cairo_t* cr, const Hair& h, double tipY, double reach) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx + 36, 952);
    cairo_curve_to(cr, kCx + reach - 10, 996, kCx + reach + 14, 900, kCx + reach, tipY + 40);
    cairo_curve_to(cr, kCx + reach - 4, tipY + 16, kCx + reach + 4, tipY + 6, kCx + reach - 12, tipY);
    cairo_curve_to(cr, kCx + reach - 22, tipY + 24, kCx + reach - 22, tipY + 60, kCx + reach - 26, tipY + 90);
    cairo_curve_to(cr, kCx + reach - 30, 915, kCx + 80, 934, kCx + 44, 930);
    cairo_close_path(cr);
    paint(cr, h, tipY, 990);
    strands(cr, h,
            {{kCx + 60, 960, kCx + reach - 6, 960, kCx + reach + 2, 880, kCx + reach - 10, tipY + 20},
             {kCx + 70, 944, kCx + reach - 20, 930, kCx + reach - 12, 860, kCx + reach - 18, tipY + 40}});
}

// A round cloud of curls of radius r around (cx, cy), with curls drawn into it.
void curlyPuff(cairo_t* cr, const Hair& h, double cx, double cy, double r) {
    curlCloud(cr, cx, cy, r * 0.86, r * 0.86, r * 0.3, 12);
    paint(cr, h, cy - r, cy + r);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        double a = 0.5 + i * 2 * kPi / 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a), r * 0.16, 0.3, 4.6);
    }
    strokeLine(cr, h.shade, 1.4, 0.7);
    cairo_new_path(cr);
    circle(cr, cx - r * 0.3, cy + r * 0.35, r * 0.26);
    colour(cr, kWhite, 0.22);
    cairo_fill(cr);
}

// Curls round the edge of the cap, for the curly cuts.
void capCurls(cairo_t* cr, const Hair& h, double volume) {
    for (int i = 0; i < 13; ++i) {
        double a = kPi * (0.04 + 0.92 * i / 12.0);
        cairo_new_path(cr);
        circle(cr, kCx + (kHeadRx + volume) * std::cos(a), kHeadCy + 4 + (kHeadRy + volume * 0.8) * std::sin(a), 9);
        paint(cr, h, 840, 980);
    }
}

// The parting line from the hairline up over the crown.
void partingLine(cairo_t* cr, const Hair& h) {
    strands(cr, h,
            {{kCx, 932, kCx - 1, 940, kCx, 950, kCx, 958},
             {kCx - 3, 934, kCx - 24, 952, kCx - 56, 944, kCx - 74, 900},
             {kCx + 3, 934, kCx + 24, 952, kCx + 56, 944, kCx + 74, 900}});
}

void drawHair(cairo_t* cr, const HairLook& look) {
    const Hair h = {look.colour, look.shade, outlineOf(look.shade)};
    const Rgb trim = look.trim;
    switch (look.cut) {
        case HairCut::LongWaves: {  // long waves over both shoulders, a side-swept fringe, a star clip
            backPath(cr, 716, 94);
            paint(cr, h, 716, 980);
            clearFace(cr);
            bothSides(cr, [&](cairo_t* c) {
                lockPath(c, 706, 96, 58, 5);
                paint(c, h, 706, 900);
                strands(c, h, {{kCx + 76, 860, kCx + 84, 800, kCx + 72, 760, kCx + 80, 716}});
            });
            cap(cr, h, Fringe::Swept, 10);
            strands(cr, h,
                    {{kCx - 26, 952, kCx - 4, 944, kCx + 26, 934, kCx + 54, 906},
                     {kCx - 50, 944, kCx - 18, 946, kCx + 18, 946, kCx + 66, 890}});
            cairo_new_path(cr);
            star(cr, kCx - 57, 920, 11, 4.8);
            fillOutlined(cr, trim, outlineOf(trim), 1.2);
            break;
        }
        case HairCut::SidePonytail: {  // a high ponytail on her left, blunt bangs, locks by the ears
            ponytail(cr, h, 790, 124);
            clearFace(cr);
            bothSides(cr, [&](cairo_t* c) {
                cairo_new_path(c);
                cairo_move_to(c, kCx + 64, 902);
                cairo_curve_to(c, kCx + 86, 884, kCx + 86, 852, kCx + 78, 828);
                cairo_curve_to(c, kCx + 72, 842, kCx + 68, 864, kCx + 62, 884);
                cairo_close_path(c);
                paint(c, h, 828, 902);
                strands(c, h, {{kCx + 70, 894, kCx + 78, 878, kCx + 79, 856, kCx + 77, 838}});
            });
            cap(cr, h, Fringe::Blunt, 9);
            strands(cr, h,
                    {{kCx - 40, 946, kCx - 41, 930, kCx - 40, 910, kCx - 41, 896},
                     {kCx, 952, kCx + 1, 930, kCx, 910, kCx + 1, 896},
                     {kCx + 40, 946, kCx + 41, 930, kCx + 40, 910, kCx + 41, 896}});
            tie(cr, kCx + 58, 946, 12, trim, -0.7);
            break;
        }
        case HairCut::TwoPuffs: {  // two curly buns high on the sides, a curly fringe
            bothSides(cr, [&](cairo_t* c) { curlyPuff(c, h, kCx + 71, 944, 37); });
            clearFace(cr);
            capPath(cr, Fringe::Curly, 11);
            paint(cr, h, 880, 970);
            capCurls(cr, h, 8);
            capPath(cr, Fringe::Curly, 7);
            paint(cr, h, 880, 970);
            bothSides(cr, [&](cairo_t* c) { tie(c, kCx + 50, 932, 9, trim, 0.6); });
            break;
        }
        case HairCut::LongStraight: {  // long straight hair from a middle parting
            backPath(cr, 676, 92);
            paint(cr, h, 676, 980);
            clearFace(cr);
            bothSides(cr, [&](cairo_t* c) {
                lockPath(c, 682, 94, 58, 0);
                paint(c, h, 682, 900);
                strands(c, h, {{kCx + 76, 860, kCx + 78, 800, kCx + 76, 740, kCx + 78, 690}});
            });
            cap(cr, h, Fringe::Parted, 10);
            partingLine(cr, h);
            break;
        }
        case HairCut::HighPonytail: {  // a long high ponytail on her left, a side-swept fringe
            ponytail(cr, h, 744, 132);
            clearFace(cr);
            cap(cr, h, Fringe::Swept, 9);
            strands(cr, h, {{kCx - 44, 946, kCx - 10, 946, kCx + 30, 934, kCx + 62, 900}});
            tie(cr, kCx + 54, 950, 13, trim, -0.9);
            break;
        }
        case HairCut::CurlyBob: {  // a round curly bob to the jaw, a curly fringe, a ribbon
            curlCloud(cr, kCx, 878, 94, 74, 14, 18);
            paint(cr, h, 796, 980);
            clearFace(cr);
            bothSides(cr, [&](cairo_t* c) {
                for (int i = 0; i < 3; ++i) {
                    cairo_new_path(c);
                    circle(c, kCx + 82 + (i % 2) * 4, 872 - i * 26, 14);
                    paint(c, h, 800, 900);
                }
            });
            capPath(cr, Fringe::Curly, 14);
            paint(cr, h, 880, 980);
            capCurls(cr, h, 10);
            capPath(cr, Fringe::Curly, 9);
            paint(cr, h, 880, 980);
            hairBow(cr, kCx + 62, 936, 11, trim);
            break;
        }
        case HairCut::LowPigtails: {  // two short bunches at the ears with ribbons, a middle parting
            bothSides(cr, [&](cairo_t* c) {
                cairo_new_path(c);
                cairo_move_to(c, kCx + 76, 866);
                cairo_curve_to(c, kCx + 112, 870, kCx + 124, 812, kCx + 110, 752);
                cairo_curve_to(c, kCx + 106, 742, kCx + 98, 740, kCx + 92, 746);
                cairo_curve_to(c, kCx + 98, 782, kCx + 94, 820, kCx + 74, 838);
                cairo_close_path(c);
                paint(c, h, 740, 870);
                strands(c, h, {{kCx + 86, 858, kCx + 108, 840, kCx + 110, 800, kCx + 102, 756}});
            });
            clearFace(cr);
            cap(cr, h, Fringe::Parted, 8);
            partingLine(cr, h);
            // the ribbons tie the bunches just below the ears, clear of the lobes
            bothSides(cr, [&](cairo_t* c) { hairBow(c, kCx + 92, 828, 9, trim); });
            break;
        }
        case HairCut::BalletBun: {  // combed up into a bun on top, curls framing the face
            cairo_new_path(cr);
            circle(cr, kCx, 972, 29);
            paint(cr, h, 943, 1001);
            cairo_new_path(cr);
            for (int i = 0; i < 3; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, kCx, 972, 8 + i * 7, 0.3 + i, 3.8 + i);
            }
            strokeLine(cr, h.shade, 1.6, 0.8);
            clearFace(cr);
            cap(cr, h, Fringe::Arch, 6);
            strands(cr, h,
                    {{kCx - 50, 920, kCx - 44, 936, kCx - 30, 944, kCx - 14, 946},
                     {kCx, 934, kCx - 1, 940, kCx, 944, kCx, 946},
                     {kCx + 50, 920, kCx + 44, 936, kCx + 30, 944, kCx + 14, 946}});
            cairo_new_path(cr);
            ellipse(cr, kCx, 946, 24, 5.5);
            fillOutlined(cr, trim, outlineOf(trim), 1.2);
            bothSides(cr, [&](cairo_t* c) {
                cairo_new_path(c);
                cairo_move_to(c, kCx + 70, 900);
                cairo_curve_to(c, kCx + 80, 884, kCx + 68, 872, kCx + 77, 856);
                cairo_curve_to(c, kCx + 84, 844, kCx + 72, 836, kCx + 76, 826);
                strokeLine(c, outlineOf(h.shade), 6.5);
                cairo_move_to(c, kCx + 70, 900);
                cairo_curve_to(c, kCx + 80, 884, kCx + 68, 872, kCx + 77, 856);
                cairo_curve_to(c, kCx + 84, 844, kCx + 72, 836, kCx + 76, 826);
                strokeLine(c, h.base, 4.5);
            });
            break;
        }
        case HairCut::SideBraid: {  // one braid over her left shoulder, a side-swept fringe
            backPath(cr, 824, 84);
            paint(cr, h, 824, 970);
            clearFace(cr);
            // the hair gathered at the side of the head, where the braid begins
            cairo_new_path(cr);
            cairo_move_to(cr, kCx + 62, 900);
            cairo_curve_to(cr, kCx + 96, 890, kCx + 98, 860, kCx + 90, 832);
            cairo_line_to(cr, kCx + 70, 836);
            cairo_curve_to(cr, kCx + 76, 860, kCx + 70, 880, kCx + 62, 900);
            cairo_close_path(cr);
            paint(cr, h, 832, 900);
            braid(cr, h, kCx + 82, 846, kCx + 70, 712, 13);
            cairo_new_path(cr);
            cairo_move_to(cr, kCx + 64, 712);
            cairo_curve_to(cr, kCx + 58, 700, kCx + 62, 688, kCx + 70, 682);
            cairo_curve_to(cr, kCx + 78, 688, kCx + 82, 700, kCx + 76, 712);
            cairo_close_path(cr);
            paint(cr, h, 682, 712);
            cairo_new_path(cr);
            ellipse(cr, kCx + 70, 714, 8, 4.5);
            fillOutlined(cr, trim, outlineOf(trim), 1.2);
            cap(cr, h, Fringe::Swept, 9);
            strands(cr, h, {{kCx - 44, 946, kCx - 10, 946, kCx + 30, 934, kCx + 62, 900}});
            break;
        }
        case HairCut::Pixie: {  // a short pixie cut with a big bow
            cap(cr, h, Fringe::Short, 6);
            bothSides(cr, [&](cairo_t* c) {
                cairo_new_path(c);
                cairo_move_to(c, kCx + 58, 906);
                cairo_curve_to(c, kCx + 82, 904, kCx + 84, 866, kCx + 78, 842);
                cairo_line_to(c, kCx + 68, 856);
                cairo_curve_to(c, kCx + 66, 874, kCx + 62, 890, kCx + 58, 906);
                cairo_close_path(c);
                paint(c, h, 842, 906);
                strands(c, h, {{kCx + 66, 900, kCx + 74, 888, kCx + 76, 870, kCx + 75, 852}});
            });
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, kCx - 30 + i * 22, 950 - std::abs(i - 1.5) * 3);
                cairo_curve_to(cr, kCx - 26 + i * 22, 930, kCx - 20 + i * 22, 915, kCx - 14 + i * 22, 902);
            }
            strokeLine(cr, h.shade, 1.6, 0.8);
            hairBow(cr, kCx - 50, 942, 14, trim);
            break;
        }
        case HairCut::Ringlets: {  // long ringlets from a middle parting, a crown of flowers
            backPath(cr, 748, 94);
            paint(cr, h, 748, 980);
            clearFace(cr);
            bothSides(cr, [&](cairo_t* c) {
                for (int i = 0; i < 6; ++i) {
                    double x = kCx + 80 + (i % 2) * 6, y = 862 - i * 19;
                    cairo_new_path(c);
                    ellipse(c, x, y, 12, 13);
                    paint(c, h, y - 13, y + 13);
                    cairo_new_path(c);
                    cairo_arc(c, x, y, 6, 0.5, 5.2);
                    strokeLine(c, h.shade, 1.4, 0.7);
                }
            });
            capPath(cr, Fringe::Parted, 12);
            paint(cr, h, 880, 970);
            capStrands(cr, h, Fringe::Parted, 12);
            partingLine(cr, h);
            for (int i = 0; i <= 8; ++i) {
                double a = kPi * (0.12 + 0.76 * i / 8.0);
                double x = kCx + 84 * std::cos(a), y = kHeadCy + 2 + 90 * std::sin(a);
                cairo_new_path(cr);
                flower(cr, x, y, 11, 5);
                Rgb petal = i % 2 ? trim : hex(0xffd93d);
                fillOutlined(cr, petal, outlineOf(petal), 1);
                cairo_new_path(cr);
                circle(cr, x, y, 3);
                colour(cr, i % 2 ? hex(0xffd93d) : hex(0xff8a3d));
                cairo_fill(cr);
            }
            break;
        }
        case HairCut::BigPuffs: {  // two big curly puffs from a middle parting
            bothSides(cr, [&](cairo_t* c) { curlyPuff(c, h, kCx + 76, 950, 43); });
            clearFace(cr);
            capPath(cr, Fringe::Parted, 11);
            paint(cr, h, 880, 970);
            capCurls(cr, h, 8);
            capPath(cr, Fringe::Parted, 7);
            paint(cr, h, 880, 970);
            capStrands(cr, h, Fringe::Parted, 7);
            partingLine(cr, h);
            bothSides(cr, [&](cairo_t* c) { tie(c, kCx + 50, 936, 10, trim, 0.6); });
            break;
        }
    }
}

// Every cut is tucked behind her ears, so that the lobes the earrings hang from always show: a
// hole the ear's size in the hair, outlined where the hair meets it.
void tuckBehindEars(cairo_t* cr, const HairLook& look) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        ellipse(cr, kCx + side * kEarDx, kEarY, 11, 15);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        strokeLine(cr, outlineOf(look.shade), 2.6);
        cairo_restore(cr);
    }
}

void drawWholeHair(cairo_t* cr, const HairLook& look) {
    drawHair(cr, look);
    tuckBehindEars(cr, look);
}

}  // namespace

void drawHairLayers() {
    constexpr int kW = 400, kH = 520;
    const dressup::LayerLook& hair = dressup::kHairLayer;
    for (int n = 1; n <= kGirls; ++n) {
        const look::Place at = hair.ownPositions[n];
        layer(numbered(hair.ownPicture, n), kW, kH, at.x, at.y,
              [n](cairo_t* cr) { drawWholeHair(cr, girl(n).ownHair()); });
    }
    // Hair picture m is the salon's hair picture m, the one the close-up girl wears for the same
    // hair item, in the same cut and colour.
    for (int m = 1; m <= kSalonHairs; ++m)
        layer(numbered(hair.picture, m), kW, kH, hair.position.x, hair.position.y,
              [m](cairo_t* cr) { drawWholeHair(cr, salonHair(m)); });
}

}  // namespace art::dress
