// Hair of the close-up girl. A hair picture lies over the whole girl, so what would hang behind her
// head and shoulders is drawn and then cut away where her body is; the cap, fringe and locks in front
// are drawn over that. Own hair (styles 1 to 3) keeps the forehead free down to the brows' upper
// reach, where the spa's pimples and drops sit.
#include <algorithm>
#include <cmath>
#include <functional>

#include "closeup_model.hpp"

namespace art::close {

namespace {

// All shapes here are placed relative to the face's centre line, X, in picture units where larger
// y is higher up: the skull's ellipse is centred at y 612 with its crown near 818, and long hair
// ends between about 100 and 250. Angles follow from that, so pi/2 points up to the crown and 0
// points to the right side of the picture.
constexpr double X = kFaceX;

// One hair colour with the ways of applying it. The fill, edge and strand tones are all worked out
// from c, so a look needs only a single colour.
struct Paint {
    Rgb c;
    // Fills the current path and then strokes its edge, which consumes the path, so the caller
    // builds a new one for each shape.
    void fill(cairo_t* cr) const {
        // The gradient is fixed to picture heights and not to the shape: lighter at y 860, the
        // plain colour at 860 - 0.45 * 700 = 545, darker at 160. Separate pieces therefore match
        // in tone wherever they meet. It is set in the coordinates in force at this call, so a
        // caller that moves or turns the canvas has to restore it before filling.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 860, 0, 160);
        Rgb t = lighter(c, 0.22), b = darker(c, 0.22);
        cairo_pattern_add_color_stop_rgb(g, 0, t.r, t.g, t.b);
        cairo_pattern_add_color_stop_rgb(g, 0.45, c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        // The path has to survive the fill, because outline below strokes the same one.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        outline(cr);
    }
    // Strokes the current path and clears it. Round joins keep the sharp tips of locks from
    // growing spikes.
    void outline(cairo_t* cr, double w = 3.5) const {
        colour(cr, darker(c, 0.45), 0.85);
        cairo_set_line_width(cr, w);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Draws one open hair line, without fill. The list is a start point followed by six numbers
    // for each curve: two control points and an end point. At least the start point must be given.
    void strand(cairo_t* cr, std::initializer_list<double> xy) const {
        auto it = xy.begin();
        cairo_new_path(cr);
        cairo_move_to(cr, it[0], it[1]);
        // Only complete groups of six are used. With the usual eight numbers i = 2 passes, as 7 <
        // 8, and i = 8 stops the loop, giving one curve.
        for (size_t i = 2; i + 5 < xy.size(); i += 6)
            cairo_curve_to(cr, it[i], it[i + 1], it[i + 2], it[i + 3], it[i + 4], it[i + 5]);
        colour(cr, darker(c, 0.3), 0.55);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
};

// Windows: the part of the head the hair leaves free, open downwards.
enum class Window { Side, Bangs, Curly, Middle, LowBangs, SideLow, HighArch };

// Leaves one closed path: up the left side at X - 163, across the fringe line of the chosen
// window, and down the right side to y 200. What lies inside is removed from the cap, so a higher
// fringe line means more bare forehead: the tops lie at about 744 to 760, but only near 692 to 725
// for LowBangs and SideLow.
void windowPath(cairo_t* cr, Window w) {
    cairo_new_path(cr);
    cairo_move_to(cr, X - 163, 200);
    cairo_line_to(cr, X - 163, 620);
    switch (w) {
        case Window::Side:
            cairo_curve_to(cr, X - 160, 690, X - 120, 748, X - 50, 755);
            cairo_curve_to(cr, X + 30, 760, X + 90, 748, X + 125, 712);
            cairo_curve_to(cr, X + 148, 688, X + 158, 660, X + 163, 620);
            break;
        case Window::Bangs:
            cairo_curve_to(cr, X - 160, 690, X - 140, 735, X - 112, 744);
            cairo_line_to(cr, X + 112, 744);
            cairo_curve_to(cr, X + 140, 735, X + 160, 690, X + 163, 620);
            break;
        case Window::Curly:
        case Window::LowBangs: {
            const bool curly = w == Window::Curly;
            const double y = curly ? 752 : 692;
            // The sides rise to y at X - 132, and the 264 units between there and X + 132 are
            // split evenly into n scallops, about 37.7 wide for Curly and 29.3 for LowBangs.
            cairo_curve_to(cr, X - 162, 680, X - 150, y - 8, X - 132, y);
            const int n = curly ? 7 : 9;
            const double x0 = X - 132, x1 = X + 132, step = (x1 - x0) / n;
            for (int i = 0; i < n; ++i) {
                // Each scallop's control points lie below its ends, so the hair above hangs down
                // between points. For Curly the ends are at 752 and the controls at 734, which
                // puts the lowest part at 752 - 0.75 * 18 = 738.5.
                double a = x0 + i * step;
                if (curly)
                    cairo_curve_to(cr, a + step * 0.1, y - 18, a + step * 0.9, y - 18, a + step, y);
                else  // blunt bangs with soft points
                    cairo_curve_to(cr, a + step * 0.3, y - 10, a + step * 0.7, y - 10, a + step, y + 4);
            }
            cairo_curve_to(cr, X + 150, y - 8, X + 162, 680, X + 163, 620);
            break;
        }
        case Window::Middle:
            cairo_curve_to(cr, X - 160, 690, X - 110, 740, X - 8, 752);
            cairo_curve_to(cr, X - 4, 756, X + 4, 756, X + 8, 752);
            cairo_curve_to(cr, X + 110, 740, X + 160, 690, X + 163, 620);
            break;
        case Window::SideLow:
            cairo_curve_to(cr, X - 160, 680, X - 140, 716, X - 100, 722);
            cairo_curve_to(cr, X - 30, 732, X + 60, 716, X + 110, 680);
            cairo_curve_to(cr, X + 140, 660, X + 158, 640, X + 163, 600);
            break;
        case Window::HighArch:
            cairo_curve_to(cr, X - 163, 700, X - 90, 758, X, 760);
            cairo_curve_to(cr, X + 90, 758, X + 163, 700, X + 163, 620);
            break;
    }
    cairo_line_to(cr, X + 163, 200);
    cairo_close_path(cr);
}

// The skull's outline, shared by the cap's fill, its clips and its strands so that they stay
// concentric. grow widens both radii by the same amount; a negative one gives an inset.
void domePath(cairo_t* cr, double grow) {
    cairo_new_path(cr);
    ellipsePath(cr, X, 612, 184 + grow, 206 + grow);
}

// Fine strands combed from the crown over the round of the head out to the cap's edge, a few
// deeper and a few lighter, so that a smooth cap reads as hair. The window cut after them ends
// each strand at the hairline.
void domeStrands(cairo_t* cr, const Paint& h, double grow) {
    // These repeat the radii and centre used in domePath, and must change together with them or
    // the strands will no longer meet the cap's edge.
    const double rx = 184 + grow, ry = 206 + grow, top = 612 + ry;
    cairo_save(cr);
    // The clip is two units inside the cap, which keeps strands off its dark outline. The strands
    // aim at 1.02 times the radius, slightly past the edge, so the clip ends them and no round cap
    // shows.
    domePath(cr, grow - 2);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 15; ++i) {
        // from the crown's middle out to the sides, the outer ones running down past the ears
        const double t = (i + 0.5) / 15 * 2 - 1;  // -1 left to 1 right
        // Turns t into an angle on the ellipse. The middle strand, i = 7, has t = 0 and points
        // straight up at 90 degrees; the outermost has t = 0.933 and lands at 90 - 104.2 = -14.2
        // degrees, a little below the skull's centre.
        const double e = M_PI / 2 - t * M_PI * 0.62;
        const double ex = X + rx * 1.02 * std::cos(e), ey = 612 + ry * 1.02 * std::sin(e);
        // The starts are squeezed into a span of about 50 units near the crown, so the strands fan
        // out from there instead of from a single point.
        const double sx = X + t * 26, sy = top - 10 - std::abs(t) * 4;
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + (ex - sx) * 0.6 + t * 40, sy - (sy - ey) * 0.05, ex + t * 18, ey + (sy - ey) * 0.4, ex,
                       ey);
        // Every third strand, beginning with the second, is a light one: 5 of the 15.
        const bool light = i % 3 == 1;
        colour(cr, light ? lighter(h.c, 0.35) : darker(h.c, 0.28), light ? 0.45 : 0.4);
        cairo_set_line_width(cr, light ? 2.5 : 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The cap of hair over the skull, with the window cut out and the fringe edge outlined.
void cap(cairo_t* cr, const Paint& h, Window w, double grow = 0, bool bumpy = false) {
    inGroup(cr, [&] {
        // the sides end in tips tapering down to the face, not cut straight across
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 1130);
        cairo_line_to(cr, 800, 1130);
        cairo_line_to(cr, 800, 600);
        // From here the clip runs in from the skull's side at y 584 to a tip at X + 160, y 526,
        // and the left side mirrors it. The window reaches out to 163, so the straight run between
        // the tips falls within it and disappears with the cut.
        cairo_line_to(cr, X + 192, 584);
        cairo_curve_to(cr, X + 180, 560, X + 168, 538, X + 160, 526);
        cairo_line_to(cr, X - 160, 526);
        cairo_curve_to(cr, X - 168, 538, X - 180, 560, X - 192, 584);
        cairo_line_to(cr, 0, 600);
        cairo_close_path(cr);
        cairo_clip(cr);
        domePath(cr, grow);
        h.fill(cr);
        if (!bumpy) domeStrands(cr, h, grow);
        if (bumpy) {  // curls round the edge
            // 22 circles of radius 20 are centred on the dome's edge from -9 to 189 degrees, about
            // 9.4 degrees apart, so neighbours overlap and the curls carry on slightly below the
            // skull's middle on both sides.
            for (int i = 0; i < 22; ++i) {
                double a = M_PI * (-0.05 + 1.1 * i / 21.0);
                double x = X + (184 + grow) * std::cos(a), y = 612 + (206 + grow) * std::sin(a);
                cairo_new_path(cr);
                cairo_arc(cr, x, y, 20, 0, 2 * M_PI);
                h.fill(cr);
            }
            // A slightly smaller dome is painted over the circles to hide their inner halves,
            // leaving just the bumps outside. It would cover the combed strands too, which is why
            // a bumpy cap goes without them.
            domePath(cr, grow - 4);
            h.fill(cr);
            cairo_new_path(cr);
        }
        cairo_restore(cr);
        // The taper clip has to be gone by now so that the cut takes the full window. DEST_OUT
        // removes what is already painted according to the source's opacity, so the white itself
        // never shows. OVER is put back afterwards, or the fringe line would erase as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        windowPath(cr, w);
        colour(cr, kWhite);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // outline the fringe where it meets the forehead
        cairo_save(cr);
        // Two clips combine here: the line stays within two units of the dome's edge and above y
        // 560. Without them the window's long sides and its bottom edge at y 200 would be drawn
        // across her neck and body.
        domePath(cr, grow + 2);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 560, 800, 600);
        cairo_clip(cr);
        // The path is built a second time because the fill above used it up.
        windowPath(cr, w);
        h.outline(cr);
        cairo_restore(cr);
    });
}

// Hair behind the girl: drawn by f, then cut where her head and body are.
void behind(cairo_t* cr, const std::function<void()>& f) {
    inGroup(cr, [&] {
        f();
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        colour(cr, kWhite);
        fillSilhouette(cr);
    });
}

// A long mass of hair behind the head down to y = bottom, with a wavy or straight end.
void backMass(cairo_t* cr, const Paint& h, double halfWidth, double bottom, int waves) {
    behind(cr, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, X - 170, 700);
        cairo_curve_to(cr, X - halfWidth - 10, 600, X - halfWidth, 420, X - halfWidth, bottom + 20);
        // Each wave gets an equal share of the width: 2 * 205 / 5 = 82 for LongWaves. The max only
        // keeps a count of zero from dividing by zero.
        const double step = 2 * halfWidth / std::max(1, waves);
        for (int i = 0; i < waves; ++i) {
            double a = X - halfWidth + i * step;
            // Waves meet at bottom + 20 and sag between, so bottom is not the exact lowest point:
            // with bottom 190 they meet at 210 and sag to about 181.5. A single wave gives one
            // long shallow curve, which reads as a straight end.
            cairo_curve_to(cr, a + step * 0.2, bottom - 18, a + step * 0.8, bottom - 18, a + step, bottom + 20);
        }
        cairo_curve_to(cr, X + halfWidth, 420, X + halfWidth + 10, 600, X + 170, 700);
        cairo_close_path(cr);
        h.fill(cr);
        // Strands keep to the outer parts of the mass, leaving out the middle, where her head and
        // body are cut away.
        for (double dx : {-0.8, -0.55, 0.55, 0.8}) {
            h.strand(cr, {X + dx * halfWidth, 640, X + dx * halfWidth * 1.05, 520, X + dx * halfWidth * 0.95, 420,
                          X + dx * halfWidth, bottom + 40});
        }
    });
}

// A lock of hair falling in front of the shoulder on one side (side -1 left, +1 right). inner is the
// distance of the lock's inner edge from the face centre near the cheek.
void frontLock(cairo_t* cr, const Paint& h, int side, double bottom, double width, double inner, bool wavy) {
    auto P = [&](double dx) { return X + side * dx; };
    const double outer = inner + width;
    cairo_new_path(cr);
    cairo_move_to(cr, P(150), 700);
    // The path goes down the outer edge, across the end and back up the inner edge. The bends
    // between y 300 and 560 are fixed, so bottom stretches only the lowest part and has to stay
    // below them; the cuts use 120 and 200.
    cairo_curve_to(cr, P(190), 660, P(outer + 6), 560, P(outer), 470);
    if (wavy) {
        cairo_curve_to(cr, P(outer - 8), 400, P(outer + 22), 340, P(outer + 4), bottom + 30);
        cairo_curve_to(cr, P(outer - 6), bottom + 6, P(outer - width * 0.5), bottom - 8, P(inner + 10), bottom);
        cairo_curve_to(cr, P(inner + 24), bottom + 50, P(inner - 2), 380, P(inner + 6), 440);
    } else {
        cairo_curve_to(cr, P(outer - 4), 380, P(outer + 10), 300, P(outer + 14), bottom);
        cairo_line_to(cr, P(inner + 6), bottom + 4);
        cairo_curve_to(cr, P(inner + 6), 300, P(inner), 380, P(inner), 440);
    }
    cairo_curve_to(cr, P(inner - 4), 520, P(inner), 600, P(inner + 12), 660);
    cairo_close_path(cr);
    h.fill(cr);
    h.strand(cr, {P(inner + width * 0.5), 600, P(inner + width * 0.5), 500, P(inner + width * 0.45), 420,
                  P(inner + width * 0.55), bottom + 40});
    // finer strands either side of the middle one, swinging with the waves where it is wavy
    const double swing = wavy ? 12 : 3;
    h.strand(cr, {P(inner + width * 0.25), 640, P(inner + width * 0.2 + swing), 540, P(inner + width * 0.3 - swing),
                  430, P(inner + width * 0.3), bottom + 60});
    h.strand(cr, {P(inner + width * 0.8), 620, P(inner + width * 0.78 - swing), 520, P(inner + width * 0.72 + swing),
                  400, P(inner + width * 0.8), bottom + 50});
}

// Strands running out from a middle parting.
void parting(cairo_t* cr, const Paint& h) {
    h.strand(cr, {X, 754, X - 2, 780, X - 1, 800, X, 816});
    h.strand(cr, {X - 6, 756, X - 60, 800, X - 130, 780, X - 165, 690});
    h.strand(cr, {X + 6, 756, X + 60, 800, X + 130, 780, X + 165, 690});
}

// A curly puff built in layers: a disc, bumps round its rim, a second disc and then the curls on
// top. r is the radius of the disc and not of the whole puff, which matters when placing one near
// the picture's edge.
void scallopCircle(cairo_t* cr, const Paint& h, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    h.fill(cr);
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14;
        cairo_new_path(cr);
        // A bump of radius 0.28 r is centred on the rim, so the puff reaches 1.28 r: with r = 80
        // that is 102.4.
        cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), r * 0.28, 0, 2 * M_PI);
        h.fill(cr);
    }
    // Covers the inner halves of the bumps and their outlines, so only the scalloped rim remains.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
    h.fill(cr);
    // a few curls inside
    colour(cr, darker(h.c, 0.3), 0.45);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 6; ++i) {
        double a = i * 2 * M_PI / 6 + 0.4;
        cairo_new_path(cr);
        // Each curl is an open arc of about 258 degrees, which reads as a ringlet where a full
        // circle would look like a spot.
        cairo_arc(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a), r * 0.16, 0.3, 4.8);
        cairo_stroke(cr);
    }
    colour(cr, kWhite, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.3, cy + r * 0.35, r * 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A translucent streak that has to go over the finished cap. It shares the skull's centre, so it
// bends with the dome, running from about X - 42, y 777 to X - 108, y 743.
void shine(cairo_t* cr, double cx = X - 70, double cy = 770) {
    colour(cr, kWhite, 0.32);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, X, 612, 170, M_PI * 0.58, M_PI * 0.72);
    cairo_stroke(cr);
    (void)cx;
    (void)cy;
}

// The bow is built round its own knot at 0, 0 and then placed, turned and sized by the canvas. A
// positive tilt turns it anticlockwise in the picture. s has to be above zero, as the line width
// is divided by it.
void ribbon(cairo_t* cr, double x, double y, double s, Rgb c, double tilt = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, s, s);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * 20, 26, side * 44, 18, side * 40, 0);
        cairo_curve_to(cr, side * 44, -18, side * 20, -26, 0, 0);
        colour(cr, c);
        cairo_fill_preserve(cr);
        colour(cr, darker(c, 0.35));
        // Cancels the scaling, so outlines are equally thick on bows of any size: at s = 1.4 the
        // width is 1.79 units, which scales back to 2.5. The tails and the knot keep using it.
        cairo_set_line_width(cr, 2.5 / s);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, side * 4, -4);
        cairo_line_to(cr, side * 22, -40);
        cairo_line_to(cr, side * 10, -42);
        cairo_close_path(cr);
        colour(cr, c);
        cairo_fill_preserve(cr);
        colour(cr, darker(c, 0.35));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
    colour(cr, lighter(c, 0.2));
    cairo_fill_preserve(cr);
    colour(cr, darker(c, 0.35));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Petals of radius 0.45 r sit 0.55 r from the middle, so the flower reaches exactly r. The first
// petal points up, and the centre comes last to hide where they meet.
void smallFlower(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb mid) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 + M_PI / 2;
        cairo_new_path(cr);
        cairo_arc(cr, x + r * 0.55 * std::cos(a), y + r * 0.55 * std::sin(a), r * 0.45, 0, 2 * M_PI);
        colour(cr, petal);
        cairo_fill_preserve(cr);
        colour(cr, darker(petal, 0.3), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.3, 0, 2 * M_PI);
    colour(cr, mid);
    cairo_fill(cr);
}

// w and h are half sizes, as for any ellipse here: 22 and 30 give a band 44 wide and 60 tall
// before it is turned by rot.
void band(cairo_t* cr, double x, double y, double w, double h, Rgb c, double rot = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    cairo_new_path(cr);
    ellipsePath(cr, 0, 0, w, h);
    colour(cr, c);
    cairo_fill_preserve(cr);
    colour(cr, darker(c, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A braid as a chain of plaits from (x0, y0) down to (x1, y1).
// A three-strand braid from (x0, y0) down to (x1, y1): n crossings, each a lobe from the left and
// one from the right leaning into the middle, a little narrower further down, each with the line
// of its strand.
void braid(cairo_t* cr, const Paint& h, double x0, double y0, double x1, double y1, int n) {
    const int lobes = 2 * n;
    // The length is shared evenly among the lobes. For SideBraid, 371 units and 18 lobes give
    // about 20.6 each.
    const double step = std::hypot(x1 - x0, y1 - y0) / lobes;
    const double along = std::atan2(y1 - y0, x1 - x0);
    for (int i = 0; i < lobes; ++i) {
        // t is the lobe's middle as a share of the length, so the half width shrinks from about
        // 35.7 at the first of 18 lobes to 23.8 at the last.
        const double t = (i + 0.5) / lobes;
        const double w = 36 * (1 - 0.35 * t);  // half the braid's width here
        const double side = i % 2 ? 1 : -1;
        // where the lobe lies: along the braid, leaning out to its side
        const auto place = [&] {
            cairo_translate(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
            cairo_rotate(cr, along);
            cairo_translate(cr, 0, side * w * 0.32);
            cairo_rotate(cr, -side * 0.62);
        };
        const auto lobe = [&](double grow) {
            cairo_save(cr);
            place();
            cairo_new_path(cr);
            // The half length is 1.25 steps, more than the distance to the next lobe, so no gaps
            // open between them. The path outlives the restore that follows, so filling happens in
            // picture coordinates and the gradient and outline are not turned with the lobe.
            ellipsePath(cr, 0, 0, step * 1.25 * grow, w * 0.6 * grow);
            cairo_restore(cr);
        };
        lobe(1);
        h.fill(cr);
        // the strand's line along the lobe
        cairo_save(cr);
        place();
        cairo_new_path(cr);
        cairo_move_to(cr, -step * 0.8, side * w * 0.08);
        cairo_curve_to(cr, -step * 0.3, -side * w * 0.12, step * 0.3, -side * w * 0.12, step * 0.8, side * w * 0.04);
        cairo_restore(cr);
        colour(cr, darker(h.c, 0.3), 0.55);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// The band is an open arc stroked very wide instead of a filled shape. It goes on top of the
// finished hair and spans 28.8 to 151.2 degrees, from one side of the head over the top to the
// other.
void spaHeadband(cairo_t* cr) {
    const Rgb c = hex(0xffc3d6);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, X, 600);
    cairo_scale(cr, 188, 192);
    // A unit circle is stretched to the head's ellipse, then the canvas is restored before
    // stroking; stroking while stretched would multiply the line width as well.
    cairo_arc(cr, 0, 0, 1, M_PI * 0.16, M_PI * 0.84);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 34);
    // The wide dark stroke stays visible as a rim of 2.5 units on each side once the 29 wide
    // stroke covers its middle.
    cairo_stroke_preserve(cr);
    colour(cr, c);
    cairo_set_line_width(cr, 29);
    cairo_stroke(cr);
    // terry dots
    colour(cr, kWhite, 0.8);
    for (int i = 0; i <= 12; ++i) {
        // Thirteen dots follow the same ellipse as the arc, so its centre and radii must match
        // those above. They start and stop slightly inside the band's ends.
        double a = M_PI * (0.18 + 0.64 * i / 12.0);
        cairo_new_path(cr);
        cairo_arc(cr, X + 188 * std::cos(a), 600 + 192 * std::sin(a), 4.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    ribbon(cr, X + 112, 752, 0.8, hex(0xff8fb3), -0.5);
}

// --- the styles --------------------------------------------------------------------------------

// One head of hair in its cut, colour and trim.
void drawCut(cairo_t* cr, const HairLook& look) {
    const Paint h{look.colour};
    const Rgb accent = look.trim;
    switch (look.cut) {
        case HairCut::LongWaves:  // long waves, side-swept fringe, a star clip
            backMass(cr, h, 205, 190, 5);
            frontLock(cr, h, -1, 200, 58, 150, true);
            frontLock(cr, h, +1, 200, 58, 150, true);
            cap(cr, h, Window::Side);
            h.strand(cr, {X - 60, 798, X - 10, 790, X + 60, 770, X + 120, 715});
            h.strand(cr, {X - 104, 770, X - 40, 788, X + 40, 790, X + 150, 690});
            shine(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, X - 128, 730);
            for (int i = 0; i < 10; ++i) {
                double a = M_PI / 2 + i * M_PI / 5, rr = i % 2 ? 9 : 21;
                cairo_line_to(cr, X - 128 + rr * std::cos(a), 730 + rr * std::sin(a));
            }
            cairo_close_path(cr);
            colour(cr, accent);
            cairo_fill_preserve(cr);
            colour(cr, darker(accent, 0.35));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        case HairCut::SidePonytail:  // a high ponytail on one side, straight bangs
            cairo_new_path(cr);
            // The tail starts inside the area the cap will cover, so its root is hidden and it
            // seems to grow from the head; the band is added last, over the place where it leaves.
            cairo_move_to(cr, X + 100, 790);
            cairo_curve_to(cr, X + 250, 860, X + 275, 700, X + 250, 560);
            cairo_curve_to(cr, X + 238, 480, X + 262, 420, X + 228, 372);
            cairo_curve_to(cr, X + 206, 440, X + 196, 520, X + 200, 600);
            cairo_curve_to(cr, X + 204, 690, X + 170, 745, X + 90, 760);
            cairo_close_path(cr);
            h.fill(cr);
            h.strand(cr, {X + 150, 800, X + 230, 760, X + 240, 620, X + 226, 430});
            for (int side = -1; side <= 1; side += 2) {  // short locks in front of the ears
                auto P = [&](double dx) { return X + side * dx; };
                cairo_new_path(cr);
                cairo_move_to(cr, P(150), 690);
                cairo_curve_to(cr, P(196), 620, P(188), 540, P(172), 496);
                cairo_curve_to(cr, P(160), 530, P(152), 600, P(146), 650);
                cairo_close_path(cr);
                h.fill(cr);
                h.strand(cr, {P(160), 670, P(176), 630, P(176), 570, P(170), 520});
            }
            cap(cr, h, Window::Bangs);
            for (int i = 0; i < 6; ++i) {
                // each from inside the cap's edge down to the bangs
                const double x = X - 95 + i * 38, dx = (x - X) / 184;
                // Solves the skull's ellipse for its height at x and goes 8 units inside, but no
                // higher than 800. At the outer strands, 95 from the middle, this gives about 780;
                // the two middle ones are held at 800. All end at 748, just above the Bangs edge
                // at 744.
                const double top = std::min(800.0, 612 + 206 * std::sqrt(1 - dx * dx) - 8);
                h.strand(cr, {x, top, x - 2, top - (top - 748) * 0.4, x + 2, top - (top - 748) * 0.7, x, 748});
            }
            shine(cr);
            band(cr, X + 138, 790, 22, 30, accent, -0.7);
            break;
        case HairCut::TwoPuffs:  // two curly buns
            scallopCircle(cr, h, X - 158, 790, 80);
            scallopCircle(cr, h, X + 158, 790, 80);
            cap(cr, h, Window::Curly, 0, true);
            band(cr, X - 110, 760, 14, 26, accent, -0.6);
            band(cr, X + 110, 760, 14, 26, accent, 0.6);
            shine(cr);
            break;
        case HairCut::LongStraight:  // long straight hair, middle parting
            backMass(cr, h, 200, 110, 1);
            frontLock(cr, h, -1, 120, 50, 150, false);
            frontLock(cr, h, +1, 120, 50, 150, false);
            cap(cr, h, Window::Middle);
            parting(cr, h);
            shine(cr);
            break;
        case HairCut::HighPonytail:  // high ponytail, side-swept fringe
            cairo_new_path(cr);
            cairo_move_to(cr, X + 90, 800);
            cairo_curve_to(cr, X + 250, 880, X + 285, 700, X + 255, 540);
            cairo_curve_to(cr, X + 240, 450, X + 268, 380, X + 226, 320);
            cairo_curve_to(cr, X + 200, 400, X + 192, 500, X + 198, 590);
            cairo_curve_to(cr, X + 204, 690, X + 170, 750, X + 84, 772);
            cairo_close_path(cr);
            h.fill(cr);
            h.strand(cr, {X + 140, 815, X + 235, 770, X + 250, 600, X + 228, 380});
            h.strand(cr, {X + 170, 790, X + 215, 740, X + 222, 600, X + 212, 420});
            cap(cr, h, Window::Side);
            h.strand(cr, {X - 92, 782, X - 20, 788, X + 80, 760, X + 140, 690});
            shine(cr);
            band(cr, X + 120, 800, 22, 32, accent, -0.9);
            break;
        case HairCut::CurlyBob:  // curly bob
            // A large puff fills the space behind the head and five small ones form the lower
            // edge, the middle one lowest at y 450 and the outer ones at 478. Being inside behind,
            // they show only around her head and neck.
            behind(cr, [&] {
                scallopCircle(cr, h, X, 610, 210);
                for (int i = -2; i <= 2; ++i) scallopCircle(cr, h, X + i * 84, 450 + std::abs(i) * 14, 58);
            });
            for (int side = -1; side <= 1; side += 2)
                for (int i = 0; i < 3; ++i) scallopCircle(cr, h, X + side * (184 + (i % 2) * 8), 620 - i * 70, 34);
            cap(cr, h, Window::Curly, 6, true);
            ribbon(cr, X + 140, 770, 0.9, accent, -0.4);
            break;
        case HairCut::LowPigtails:  // low pigtails with ribbons
            // The pigtails are drawn over her shoulders, not behind her. They start at y 580, and
            // the bows added at 568 after the cap cover that join.
            for (int side = -1; side <= 1; side += 2) {
                auto P = [&](double dx) { return X + side * dx; };
                cairo_new_path(cr);
                cairo_move_to(cr, P(180), 580);
                cairo_curve_to(cr, P(250), 560, P(270), 430, P(240), 300);
                cairo_curve_to(cr, P(232), 270, P(220), 260, P(200), 250);
                cairo_curve_to(cr, P(214), 320, P(196), 420, P(172), 500);
                cairo_close_path(cr);
                h.fill(cr);
                h.strand(cr, {P(200), 540, P(240), 480, P(240), 380, P(220), 290});
            }
            cap(cr, h, Window::Middle);
            parting(cr, h);
            shine(cr);
            ribbon(cr, X - 182, 568, 1.0, accent, 0.3);
            ribbon(cr, X + 182, 568, 1.0, accent, -0.3);
            break;
        case HairCut::BalletBun:  // ballerina bun with face-framing curls
            cairo_new_path(cr);
            // The bun spans y 784 to 916 and is painted before the cap, whose crown at 818 covers
            // its lower part.
            cairo_arc(cr, X, 850, 66, 0, 2 * M_PI);
            h.fill(cr);
            colour(cr, darker(h.c, 0.3), 0.5);
            cairo_set_line_width(cr, 3.5);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // The swirl is three arcs of radius 20, 35 and 50, each 3.5 radians long and
                // starting one radian further round, so their gaps do not line up.
                cairo_arc(cr, X, 850, 20 + i * 15, 0.3 + i, 3.8 + i);
                cairo_stroke(cr);
            }
            cap(cr, h, Window::HighArch);
            // The strands gather upwards: one that starts 120 from the middle at y 734 ends only
            // 36 from it at y 812, where the bun begins.
            for (double dx : {-120.0, -60.0, 0.0, 60.0, 120.0})  // combed back up to the bun
                h.strand(
                    cr, {X + dx, 752 + std::fabs(dx) * -0.15, X + dx * 0.9, 780, X + dx * 0.6, 800, X + dx * 0.3, 812});
            band(cr, X, 792, 50, 11, accent);
            for (int side = -1; side <= 1; side += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, X + side * 158, 680);
                cairo_curve_to(cr, X + side * 176, 640, X + side * 150, 610, X + side * 170, 570);
                cairo_curve_to(cr, X + side * 186, 540, X + side * 160, 520, X + side * 168, 500);
                colour(cr, h.c);
                cairo_set_line_width(cr, 11);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                // The same path is stroked twice: 11 wide for the curl's body, then 2 wide as a
                // darker line along its middle.
                cairo_stroke_preserve(cr);
                colour(cr, darker(h.c, 0.35), 0.6);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            shine(cr);
            break;
        case HairCut::SideBraid:  // side braid over the shoulder
            behind(cr, [&] {
                cairo_new_path(cr);
                // the hair not in the braid ends in soft tips behind her shoulders
                cairo_move_to(cr, X - 170, 700);
                cairo_curve_to(cr, X - 206, 600, X - 202, 500, X - 192, 440);
                cairo_curve_to(cr, X - 186, 456, X - 178, 464, X - 168, 468);
                cairo_line_to(cr, X + 168, 468);
                cairo_curve_to(cr, X + 178, 464, X + 186, 456, X + 192, 440);
                cairo_curve_to(cr, X + 202, 500, X + 206, 600, X + 170, 700);
                cairo_close_path(cr);
                h.fill(cr);
                h.strand(cr, {X - 176, 640, X - 192, 580, X - 194, 520, X - 190, 462});
            });
            // Drawn after the hair behind her and outside its cut, so the braid stays whole where
            // it crosses her shoulder.
            braid(cr, h, X + 178, 560, X + 150, 190, 9);
            band(cr, X + 150, 195, 16, 9, accent);
            cairo_new_path(cr);
            cairo_move_to(cr, X + 140, 190);
            cairo_curve_to(cr, X + 120, 160, X + 130, 130, X + 150, 118);
            cairo_curve_to(cr, X + 170, 130, X + 180, 160, X + 160, 190);
            cairo_close_path(cr);
            h.fill(cr);
            cap(cr, h, Window::Side);
            h.strand(cr, {X - 92, 782, X - 20, 788, X + 80, 760, X + 140, 690});
            shine(cr);
            break;
        case HairCut::Pixie:  // pixie cut with a big bow
            for (int side = -1; side <= 1; side += 2) {
                auto P = [&](double dx) { return X + side * dx; };
                cairo_new_path(cr);
                cairo_move_to(cr, P(150), 690);
                cairo_curve_to(cr, P(192), 640, P(186), 570, P(170), 540);
                cairo_curve_to(cr, P(160), 570, P(152), 620, P(146), 650);
                cairo_close_path(cr);
                h.fill(cr);
                h.strand(cr, {P(160), 672, P(174), 640, P(174), 600, P(169), 562});
            }
            // The cap is grown by 4 for more volume above the short sides. SideLow brings the
            // fringe down further than the other swept window.
            cap(cr, h, Window::SideLow, 4);
            h.strand(cr, {X - 110, 762, X - 40, 770, X + 40, 740, X + 110, 690});
            h.strand(cr, {X - 60, 800, X, 790, X + 70, 760, X + 140, 650});
            shine(cr);
            ribbon(cr, X - 120, 790, 1.4, accent, 0.35);
            break;
        case HairCut::Ringlets:  // long ringlets and a flower crown
            backMass(cr, h, 210, 240, 6);
            for (int side = -1; side <= 1; side += 2) {
                for (int i = 0; i < 6; ++i) {
                    // Six ringlets go down each side from y 600 to 290, shifting between 176 and
                    // 190 from the centre. Each is 72 tall with 62 between them, so every one
                    // overlaps the one above by about 10 units.
                    double x = X + side * (176 + (i % 2) * 14), y = 600 - i * 62;
                    cairo_new_path(cr);
                    ellipsePath(cr, x, y, 30, 36);
                    h.fill(cr);
                    colour(cr, darker(h.c, 0.3), 0.5);
                    cairo_set_line_width(cr, 3);
                    cairo_new_path(cr);
                    cairo_arc(cr, x, y, 15, 0.5, 5.2);
                    cairo_stroke(cr);
                }
            }
            cap(cr, h, Window::Middle);
            parting(cr, h);
            shine(cr);
            for (int i = 0; i <= 8; ++i) {
                // Nine flowers run from 21.6 to 158.4 degrees on an ellipse just inside the
                // skull's edge. Odd ones take the look's trim colour for their petals; even ones
                // have fixed colours.
                double a = M_PI * (0.12 + 0.76 * i / 8.0);
                smallFlower(cr, X + 182 * std::cos(a), 606 + 200 * std::sin(a), 22, i % 2 ? accent : hex(0xffd93d),
                            i % 2 ? hex(0xffd93d) : hex(0xff8a3d));
            }
            break;
        case HairCut::BigPuffs:  // two big puffs
            // The puffs go down before the cap, which covers their inner parts, while the bands
            // come after it to mark where each is tied.
            scallopCircle(cr, h, X - 165, 800, 88);
            scallopCircle(cr, h, X + 165, 800, 88);
            cap(cr, h, Window::Middle, 0, true);
            band(cr, X - 112, 768, 14, 28, accent, -0.6);
            band(cr, X + 112, 768, 14, 28, accent, 0.6);
            shine(cr);
            break;
    }
}

}  // namespace

// Hair that falls over her ears is tucked behind their lobes, so earrings hang from an ear: the
// lobe is left clear (her ear under the hair shows) and the hair's edge drawn round it.
void tuckBehindEars(cairo_t* cr, const HairLook& look) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        ellipsePath(cr, kFaceX + side * 166, 538, 21, 27);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill_preserve(cr);
        // ATOP paints only where hair is left, so ears that no hair covers get no ring. The inner
        // half of the 7 wide stroke falls on the cleared lobe and disappears, leaving about 3.5,
        // the same as the usual hair outline.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        colour(cr, darker(look.colour, 0.45), 0.85);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// The cut, the band and the ear clearing share one group, so the clearing reaches all the hair at
// once and nothing beneath it. It comes last because anything painted later could cover the lobes
// again.
void drawHair(cairo_t* cr, const HairLook& look, bool spaBand) {
    inGroup(cr, [&] {
        drawCut(cr, look);
        if (spaBand) spaHeadband(cr);
        tuckBehindEars(cr, look);
    });
}

// Turns a style number into a look and passes it to the version above. Numbers up to kGirls give
// that girl's own hair, and salon styles are numbered from 10 upwards, so style 12 asks for
// salonHair(2). The number goes on unchecked, so it has to be one of those two kinds.
void drawHair(cairo_t* cr, int style, bool spaBand) {
    drawHair(cr, style <= kGirls ? girl(style).ownHair() : salonHair(style - 10), spaBand);
}

}  // namespace art::close
