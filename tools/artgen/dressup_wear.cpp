// What the dress-up girl wears: ten dresses, ten pairs of shoes, ten bags and ten glasses.
//
// The dress, shoes, bag and glasses items are worn under their own numbers: panel item n shows the
// picture numbered n, and both are painted in itemColour(n), so the dress a child taps in the panel
// is the dress the girl puts on. Each number also has its own shape.
#include "dressup_wear.hpp"

#include <array>
#include <cmath>

#include "dressup_common.hpp"
#include "scenes/dressup/DressupLook.hpp"

namespace art::dress {
namespace {

const Rgb kWhite = hex(0xffffff);
const Rgb kCream = hex(0xfff4dc);
const Rgb kGold = hex(0xf4c542);

// ---------------------------------------------------------------- dresses

enum class Neck { Round, Straps, Sweetheart, Vee, Strapless };

// The top of a dress from the shoulders down to the waist at y `waist`.
void bodicePath(cairo_t* cr, Neck neck, double waist = 616) {
    // The outline starts at the left armpit, follows the neckline to the right, goes down the
    // right side, across the waist and back up the left side. y grows upwards in these drawings,
    // so 756 at the shoulders lies above 616 at the waist.
    cairo_new_path(cr);
    // Called for the right side alone. The left side below is the same curve run backwards, so its
    // control points come in the opposite order, 650 before 680; a change to the numbers here has
    // to be repeated there.
    auto side = [&](double s) {  // from the armpit down to the waist on side s
        cairo_curve_to(cr, kCx + s * 49, 680, kCx + s * 43, 650, kCx + s * 43, waist);
    };
    switch (neck) {
        // Both cuts share one top edge and leave the shoulders bare. The straps themselves are
        // drawn by the caller, as dress 2 does.
        case Neck::Straps:
        case Neck::Strapless:
            cairo_move_to(cr, kCx - 53, 724);
            cairo_curve_to(cr, kCx - 20, 716, kCx + 20, 716, kCx + 53, 724);
            break;
        case Neck::Sweetheart:
            // Two humps meet in a dip at 724 on the centre line. The ends stand at 728, so the
            // right side curve sets off from there and closing the path supplies the last short
            // edge on the left.
            cairo_move_to(cr, kCx - 53, 728);
            cairo_curve_to(cr, kCx - 40, 740, kCx - 10, 740, kCx, 724);
            cairo_curve_to(cr, kCx + 10, 740, kCx + 40, 740, kCx + 53, 728);
            break;
        case Neck::Vee:
        case Neck::Round:
            cairo_move_to(cr, kCx - 54, 712);
            cairo_curve_to(cr, kCx - 62, 722, kCx - 66, 740, kCx - 58, 746);
            cairo_curve_to(cr, kCx - 40, 753, kCx - 24, 757, kCx - 16, 756);
            // The vee drops straight to 722 at the centre. The round neck is a single curve whose
            // control points lie 18 below its ends, and such a curve sinks three quarters of that
            // offset, so it bottoms out at 756 - 13.5 = 742.5.
            if (neck == Neck::Vee)
                cairo_line_to(cr, kCx, 722);
            else
                cairo_curve_to(cr, kCx - 12, 738, kCx + 12, 738, kCx + 16, 756);
            cairo_line_to(cr, kCx + 16, 756);
            cairo_curve_to(cr, kCx + 24, 757, kCx + 40, 753, kCx + 58, 746);
            cairo_curve_to(cr, kCx + 66, 740, kCx + 62, 722, kCx + 54, 712);
            break;
    }
    // The straight necklines stop at 724, so a short edge has to lead down to 712 before the side
    // curve begins; its twin after the left side brings the outline back to where it started.
    if (neck == Neck::Straps || neck == Neck::Strapless) cairo_line_to(cr, kCx + 54, 712);
    side(1);
    cairo_line_to(cr, kCx - 43, waist);
    cairo_curve_to(cr, kCx - 43, 650, kCx - 49, 680, kCx - 54, 712);
    if (neck == Neck::Straps || neck == Neck::Strapless) cairo_line_to(cr, kCx - 53, 724);
    cairo_close_path(cr);
}

// A skirt from the waist at y `top` (half width `topHalf`) down to a hem at `hemY`, `hemHalf` wide.
void skirtPath(cairo_t* cr, double top, double topHalf, double hemY, double hemHalf, double flare = 0.5) {
    cairo_new_path(cr);
    // The sides leave the waist towards a point 45% of the way down. For a skirt from 620 to 378
    // that is 620 - 108.9 = 511.1.
    double midY = top - (top - hemY) * 0.45;
    cairo_move_to(cr, kCx - topHalf, top);
    // `flare` slides the second control point from straight above the hem corner at 0 to waist
    // width at 1. With a waist of 42, a hem of 104 and a flare of 0.55 it lies 104 - 34.1 = 69.9
    // from the centre. A larger flare keeps the skirt narrow for longer and sweeps it out nearer
    // the hem.
    cairo_curve_to(cr, kCx - topHalf - 4, midY, kCx - hemHalf + (hemHalf - topHalf) * flare, hemY + 40, kCx - hemHalf,
                   hemY);
    // Both control points lie 12 below the corners, so the hem sags by three quarters of that, 9,
    // at the centre. hemPoint repeats these four points and has to be changed together with them.
    cairo_curve_to(cr, kCx - hemHalf * 0.5, hemY - 12, kCx + hemHalf * 0.5, hemY - 12, kCx + hemHalf, hemY);
    cairo_curve_to(cr, kCx + hemHalf - (hemHalf - topHalf) * flare, hemY + 40, kCx + topHalf + 4, midY, kCx + topHalf,
                   top);
    cairo_close_path(cr);
}

// The point at t (0 left, 1 right) of the hem curve of skirtPath.
std::array<double, 2> hemPoint(double hemY, double hemHalf, double t) {
    // Evaluates the hem's cubic Bezier curve from its four points. t is the curve's parameter and
    // not a share of the width, so equal steps cover more ground near the centre: with hemHalf 170
    // and steps of 1/16, the outermost step is about 17 wide and a central one about 24.
    const double u = 1 - t;
    const double x0 = kCx - hemHalf, x1 = kCx - hemHalf * 0.5, x2 = kCx + hemHalf * 0.5, x3 = kCx + hemHalf;
    const double y0 = hemY, y1 = hemY - 12, y2 = hemY - 12, y3 = hemY;
    return {u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
            u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3};
}

// A skirt as skirtPath, its hem cut into `scallops` rounded scallops `depth` deep.
void scallopedSkirtPath(cairo_t* cr, double top, double topHalf, double hemY, double hemHalf, double flare,
                        int scallops, double depth) {
    cairo_new_path(cr);
    // The waist and sides use the same formulas as skirtPath, so a plain and a scalloped skirt
    // with equal arguments differ in their hem alone.
    double midY = top - (top - hemY) * 0.45;
    cairo_move_to(cr, kCx - topHalf, top);
    cairo_curve_to(cr, kCx - topHalf - 4, midY, kCx - hemHalf + (hemHalf - topHalf) * flare, hemY + 40, kCx - hemHalf,
                   hemY);
    // Scallop i spans the hem points at i / scallops and (i + 1) / scallops. One scallop ends
    // exactly where the next begins, which keeps the edge unbroken from corner to corner. With no
    // scallops the right side would set off from the left corner.
    for (int i = 0; i < scallops; ++i) {
        auto a = hemPoint(hemY, hemHalf, double(i) / scallops), b = hemPoint(hemY, hemHalf, double(i + 1) / scallops);
        // The control points hang 1.3 times the depth below the ends because the curve sinks only
        // three quarters as far: 0.75 * 1.3 = 0.975, so a depth of 9 gives a dip of about 8.8. The
        // factors 0.1 and 0.9 keep the scallop broad and its ends steep.
        cairo_curve_to(cr, a[0] + (b[0] - a[0]) * 0.1, a[1] - depth * 1.3, a[0] + (b[0] - a[0]) * 0.9,
                       b[1] - depth * 1.3, b[0], b[1]);
    }
    cairo_curve_to(cr, kCx + hemHalf - (hemHalf - topHalf) * flare, hemY + 40, kCx + topHalf + 4, midY, kCx + topHalf,
                   top);
    cairo_close_path(cr);
}

// The lowest point of scallop i of a scalloped hem.
std::array<double, 2> scallopLow(double hemY, double hemHalf, int scallops, int i, double depth) {
    // Half a step past i lands in the middle of the scallop. For the centre one of nine, with the
    // hem at 252 and a depth of 14, t is 0.5 and the result is 252 - 9 - 14 = 229. The arguments
    // must match those the skirt was drawn with.
    auto m = hemPoint(hemY, hemHalf, (i + 0.5) / scallops);
    return {m[0], m[1] - depth};
}

// A sleeve along the upper arm (and the forearm when `length` is over 1).
void sleeve(cairo_t* cr, Rgb c, double length, double width = 25) {
    bothSides(cr, [&](cairo_t* k) {
        cairo_new_path(k);
        // The sleeve is a thick line down the arm, not a filled shape. It runs from the shoulder
        // at 734 to the elbow at 655 and, for a long sleeve, on towards 569 at the wrist.
        cairo_move_to(k, kCx + 52, 734);
        double ex = kCx + 73, ey = 655;
        // Up to 1, `length` is the share of the upper arm covered: 0.45 ends at y = 734 - 79 *
        // 0.45 = 698.45. Beyond 1, the excess is the share of the forearm, so 1.95 ends at 655 -
        // 86 * 0.95 = 573.3.
        if (length <= 1) {
            cairo_line_to(k, kCx + 52 + (ex - kCx - 52) * length, 734 + (ey - 734) * length);
        } else {
            cairo_line_to(k, ex, ey);
            double t = length - 1;
            cairo_line_to(k, ex + (kCx + 97 - ex) * t, ey + (569 - ey) * t);
        }
        // Butt caps cut the cloth off flat at the exact end of the line, while the round join
        // closes the outer corner at the elbow of a long sleeve.
        cairo_set_line_cap(k, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(k, CAIRO_LINE_JOIN_ROUND);
        // One line is stroked twice, 3 wider in the outline colour and then at `width` in the
        // cloth colour, which leaves a rim of 1.5 along both edges. The preserving stroke keeps
        // the path for the second pass. The flat ends get no rim.
        cairo_set_line_width(k, width + 3);
        colour(k, outlineOf(c));
        cairo_stroke_preserve(k);
        cairo_set_line_width(k, width);
        colour(k, c);
        cairo_stroke(k);
    });
}

void puffSleeves(cairo_t* cr, Rgb c, double r = 19) {
    bothSides(cr, [&](cairo_t* k) {
        cairo_new_path(k);
        // With a radius of 19 the puff reaches in to 41 from the centre, over the edge of the
        // bodice, so the order of painting matters: dress 1 adds the puffs after the bodice and
        // they lie on top, dress 9 adds them before it and the bodice hides their inner part.
        ellipse(k, kCx + 60, 726, r, r * 0.85);
        fillOutlined(k, c, outlineOf(c), 1.6);
        // The crease starts without cairo_new_path, so it counts on fillOutlined having used up
        // the ellipse's path; otherwise the ellipse would be stroked a second time along with it.
        cairo_move_to(k, kCx + 52, 716);
        cairo_curve_to(k, kCx + 58, 728, kCx + 62, 732, kCx + 66, 738);
        strokeLine(k, darker(c, 0.15), 1.2, 0.7);
    });
}

void bow(cairo_t* cr, double x, double y, double s, Rgb c) {
    // Painted from back to front: both loops as one closed path, the two tails, then the knot,
    // which covers the point where they meet. Everything scales with s, so at 12 the tails hang
    // 15.6 below the centre and are 3.6 wide.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - s * 0.6, y + s * 0.9, x - s * 1.2, y + s * 0.7, x - s * 1.1, y);
    cairo_curve_to(cr, x - s * 1.2, y - s * 0.7, x - s * 0.6, y - s * 0.9, x, y);
    cairo_curve_to(cr, x + s * 0.6, y + s * 0.9, x + s * 1.2, y + s * 0.7, x + s * 1.1, y);
    cairo_curve_to(cr, x + s * 1.2, y - s * 0.7, x + s * 0.6, y - s * 0.9, x, y);
    cairo_close_path(cr);
    fillOutlined(cr, c, outlineOf(c), 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2, y);
    cairo_line_to(cr, x - s * 0.5, y - s * 1.3);
    cairo_move_to(cr, x + 2, y);
    cairo_line_to(cr, x + s * 0.5, y - s * 1.3);
    strokeLine(cr, c, s * 0.3);
    cairo_new_path(cr);
    circle(cr, x, y, s * 0.28);
    fillOutlined(cr, lighter(c, 0.2), outlineOf(c), 1);
}

// Fills the current path with the dress colour, a soft light from the top, and an outline.
void cloth(cairo_t* cr, Rgb c, double y0, double y1) {
    // y0 must be the lower edge and y1 the upper one, as the darker tone goes to y0. The outline
    // is stroked along the very path that was filled, so callers build the path once and have to
    // build it again if they need it afterwards.
    fillVertical(cr, y0, y1, darker(c, 0.12), lighter(c, 0.18));
    strokeLine(cr, outlineOf(c), 1.8);
}

// Sprinkles a pattern over the current clip.
void sprinkle(cairo_t* cr, double y0, double y1, double step, const std::function<void(double, double)>& one) {
    // Odd rows shift by half a step, giving a brick pattern: with a step of 34 they move 17 to the
    // right. The rows span 200 to either side of the centre, wider than the skirts, so the caller
    // has to set a clip first. `step` must be above zero or the loops would not end.
    int row = 0;
    for (double y = y0; y <= y1; y += step, ++row)
        for (double x = kCx - 200 + (row % 2) * step / 2; x <= kCx + 200; x += step) one(x, y);
}

void clipTo(cairo_t* cr, const std::function<void()>& path) {
    // cairo_clip narrows the clip already in force and cannot widen it again, so callers put
    // cairo_save before this and cairo_restore after the pattern. Without that pair, whatever is
    // painted next would be cut to the same shape.
    cairo_new_path(cr);
    path();
    cairo_clip(cr);
}

void drawDress(cairo_t* cr, int n) {
    // The tones are derived from the item's colour, so a change in itemColour carries through the
    // whole dress. Dress 10 is painted by the default branch, which also takes numbers outside 1
    // to 9.
    Rgb c = itemColour(n), light = lighter(c, 0.55), dark = darker(c, 0.25);
    switch (n) {
        case 1: {  // a princess ball gown with puff sleeves and a layered skirt
            // the tulle petticoat: a sheer layer that pales towards its ruffled hem, gathered in
            // soft folds, with a fine net showing through and a lace edge
            constexpr int kRuffles = 16;
            // Filling, clipping and stroking each use up the path, so the outline is kept as a
            // function and rebuilt for each step. The hem values 186, 170 and 9 come back as plain
            // numbers in the folds, lace and pearls below and must stay equal to these.
            auto petticoat = [&] { scallopedSkirtPath(cr, 622, 42, 186, 170, 0.75, kRuffles, 9); };
            petticoat();
            {
                // The gradient runs downwards from 600 to 176, so stop 0 is near the waist and
                // stop 1 at the hem; the stop at 0.6 falls at 600 - 254.4 = 345.6. The opacity
                // sinks from 0.95 to 0.85 on the way.
                cairo_pattern_t* g = cairo_pattern_create_linear(0, 600, 0, 176);
                const Rgb top = mix(c, kWhite, 0.3), low = mix(c, kWhite, 0.72);
                cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 0.95);
                cairo_pattern_add_color_stop_rgba(g, 0.6, low.r, low.g, low.b, 0.88);
                const Rgb hem = mix(c, kWhite, 0.84);
                cairo_pattern_add_color_stop_rgba(g, 1, hem.r, hem.g, hem.b, 0.85);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                // The context took its own reference in cairo_set_source, so this gives up only
                // the one held here; leaving it out would leak the pattern.
                cairo_pattern_destroy(g);
            }
            // The folds and the net run past the edge of the petticoat, so they are drawn inside a
            // clip of its shape. The restore after the net lifts the clip again before the outline
            // is stroked, as the clip would cut off the outline's outer half.
            cairo_save(cr);
            petticoat();
            cairo_clip(cr);
            // the folds fan out from the waist to the dips between the ruffles
            for (int i = 0; i <= kRuffles; ++i) {
                auto q = hemPoint(186, 170, double(i) / kRuffles);
                // At the top the folds are squeezed to 22% of their spread at the hem: the
                // outermost, 170 out at the hem, begins 37.4 from the centre, inside the waist's
                // half width of 42.
                const double x0 = kCx + (q[0] - kCx) * 0.22;
                cairo_move_to(cr, x0, 600);
                cairo_curve_to(cr, x0 + (q[0] - x0) * 0.3, 450, q[0] - (q[0] - kCx) * 0.1, 300, q[0], q[1]);
                strokeLine(cr, darker(c, 0.1), 2.2, 0.35);
                auto m = hemPoint(186, 170, (i + 0.5) / kRuffles);
                // There is one more dark fold than there are ruffles. On the last pass m would be
                // taken at 16.5 / 16, beyond the end of the hem, so no white highlight is drawn
                // for it.
                if (i < kRuffles) {
                    const double xm = kCx + (m[0] - kCx) * 0.22;
                    cairo_move_to(cr, xm, 590);
                    cairo_curve_to(cr, xm + (m[0] - xm) * 0.3, 450, m[0] - (m[0] - kCx) * 0.1, 300, m[0], m[1]);
                    strokeLine(cr, kWhite, 2.6, 0.45);
                }
            }
            // a fine net
            cairo_new_path(cr);
            // Two sets of slanting lines cross to make the mesh. They lean 300 sideways over their
            // height of 450, so they must start far outside the skirt: a line that reaches the
            // waist 42 from the centre starts 342 out on the other side, which the range of 400
            // covers.
            for (double d = -400; d <= 400; d += 11) {
                cairo_move_to(cr, kCx + d, 170);
                cairo_line_to(cr, kCx + d + 300, 620);
                cairo_move_to(cr, kCx + d, 170);
                cairo_line_to(cr, kCx + d - 300, 620);
            }
            // The whole net is stroked as a single path, so the crossings get the same opacity as
            // the lines. Stroking line by line would leave a brighter dot at every crossing.
            strokeLine(cr, kWhite, 0.7, 0.28);
            cairo_restore(cr);
            petticoat();
            strokeLine(cr, outlineOf(light), 1.6, 0.9);
            // the lace edge along the ruffles, with a pearl in each
            cairo_new_path(cr);
            for (int i = 0; i < kRuffles; ++i) {
                auto a = hemPoint(186, 170, double(i) / kRuffles), b = hemPoint(186, 170, double(i + 1) / kRuffles);
                cairo_move_to(cr, a[0], a[1] + 1);
                // The lace follows the ruffles with its control points raised by 5, so it dips
                // about 4.8 where the ruffle dips 8.8 and rides some 4 above the edge. The 9 is
                // the ruffle depth.
                cairo_curve_to(cr, a[0] + (b[0] - a[0]) * 0.1, a[1] - 9 * 1.3 + 5, a[0] + (b[0] - a[0]) * 0.9,
                               b[1] - 9 * 1.3 + 5, b[0], b[1] + 1);
            }
            strokeLine(cr, kWhite, 3.2, 0.95);
            for (int i = 0; i < kRuffles; ++i) {
                auto lo = scallopLow(186, 170, kRuffles, i, 9);
                cairo_new_path(cr);
                // Adding 9 takes back the depth that scallopLow subtracted, so the pearl sits
                // level with the hem curve, just above the lace's dip, and not on the ruffle's
                // lowest edge.
                circle(cr, lo[0], lo[1] + 9, 2.4);
                fillOutlined(cr, kWhite, outlineOf(light), 0.8);
            }
            // the gown over it, its hem in scallops edged with a band of the petticoat's colour
            constexpr int kScallops = 9;
            // The gown ends at 252 and is 150 wide to each side against the petticoat's 186 and
            // 170, which leaves the ruffles showing below and beside it. Its bows further down use
            // the same 252 and 150.
            auto gown = [&] { scallopedSkirtPath(cr, 622, 42, 252, 150, 0.7, kScallops, 14); };
            gown();
            cloth(cr, c, 240, 622);
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, kCx + i * 8, 612);
                cairo_curve_to(cr, kCx + i * 20, 450, kCx + i * 45, 330, kCx + i * 60, 262);
                strokeLine(cr, dark, 1.3, 0.5);
            }
            cairo_save(cr);
            gown();
            cairo_clip(cr);
            gown();
            // Half of a stroke falls on each side of its path, and the clip removes the outer
            // half, so a width of 9 leaves a band of 4.5 inside the edge. It covers the inner half
            // of the gown's outline, which is why the outline is stroked again after the restore.
            strokeLine(cr, light, 9);
            cairo_restore(cr);
            gown();
            strokeLine(cr, outlineOf(c), 1.8);
            for (int i = 0; i <= kScallops; ++i) {  // a little bow where two scallops meet
                auto q = hemPoint(252, 150, double(i) / kScallops);
                // The first and last points are the outer corners of the hem, where no two
                // scallops meet, so nine scallops get eight bows.
                if (i == 0 || i == kScallops) continue;
                bow(cr, q[0], q[1] + 2, 5, light);
            }
            // The bodice goes on after the skirt and ends at 616, 6 below the skirt's top at 622.
            // The overlap leaves no gap at the waist, and the bow at 620 then lies over the seam.
            bodicePath(cr, Neck::Sweetheart);
            cloth(cr, c, 616, 740);
            puffSleeves(cr, light);
            bow(cr, kCx, 620, 12, light);
            cairo_new_path(cr);
            // Naming std::pair once fixes the element type, and the bare braces after it convert
            // to it. The stars gather in one path and are filled together.
            for (auto [x, y] : {std::pair{-110.0, 300.0},
                                {90.0, 330.0},
                                {-40.0, 420.0},
                                {60.0, 480.0},
                                {-80.0, 520.0},
                                {120.0, 240.0},
                                {10.0, 300.0}})
                star(cr, kCx + x, y, 6, 2.5, 4);
            colour(cr, kWhite, 0.9);
            cairo_fill(cr);
            break;
        }
        case 2: {  // a sundress with thin straps and flowers
            skirtPath(cr, 620, 42, 378, 104, 0.55);
            cloth(cr, c, 378, 620);
            cairo_save(cr);
            // The clip repeats the arguments of the skirt drawn above. If the two drift apart,
            // flowers spill over the edge or stop short of it.
            clipTo(cr, [&] { skirtPath(cr, 620, 42, 378, 104, 0.55); });
            sprinkle(cr, 380, 620, 34, [&](double x, double y) {
                cairo_new_path(cr);
                flower(cr, x, y, 11, 5);
                colour(cr, kWhite, 0.85);
                cairo_fill(cr);
                cairo_new_path(cr);
                circle(cr, x, y, 2.2);
                colour(cr, hex(0xffd93d));
                cairo_fill(cr);
            });
            cairo_restore(cr);
            bodicePath(cr, Neck::Straps);
            cloth(cr, c, 616, 724);
            bothSides(cr, [&](cairo_t* k) {
                // The straps start at the neckline, which lies between 718 and 724, and rise to
                // 750 at the shoulder.
                cairo_move_to(k, kCx + 34, 720);
                cairo_line_to(k, kCx + 40, 750);
                strokeLine(k, dark, 4.5);
            });
            cairo_new_path(cr);
            // The white band runs from 612 to 624 and so hides both the bodice's lower edge at 616
            // and the skirt's top at 620. It is 44 wide to each side, a little more than the
            // waist.
            cairo_rectangle(cr, kCx - 44, 612, 88, 12);
            fillOutlined(cr, kWhite, outlineOf(c), 1.2);
            break;
        }
        case 3: {  // a ballerina leotard and tutu
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 46, 570);
            cairo_curve_to(cr, kCx - 50, 540, kCx - 48, 500, kCx - 44, 476);
            cairo_curve_to(cr, kCx - 20, 470, kCx + 20, 470, kCx + 44, 476);
            cairo_curve_to(cr, kCx + 48, 500, kCx + 50, 540, kCx + 46, 570);
            cairo_close_path(cr);
            cloth(cr, c, 476, 570);
            // The waist is set at 560, below the usual 616, so the bodice runs 10 into the lower
            // part of the leotard, which reaches up to 570 and was painted first.
            bodicePath(cr, Neck::Round, 560);
            cloth(cr, c, 560, 756);
            for (int layer = 0; layer < 3; ++layer) {
                // Later layers are painted over earlier ones, and each is 14 lower and 4 narrower
                // to a side: y is 592, 578, 564 and half the width 84, 80, 76. That leaves a rim
                // of each earlier layer in view.
                double y = 592 - layer * 14, half = 84 - layer * 4;
                cairo_new_path(cr);
                cairo_move_to(cr, kCx - 44, y + 24);
                int teeth = 10;
                for (int i = 0; i <= teeth; ++i) {
                    double x = kCx - half + 2 * half * i / teeth;
                    // Odd points hang 8 lower, which makes the teeth, and the last term lifts the
                    // edge towards the sides. In the first layer the middle point is at 592 - 38 =
                    // 554 and the outer ones at 562 + 12.5 = 574.5. Dividing by 2.0 keeps the
                    // distance from the middle fractional if `teeth` becomes odd.
                    double yy = y - 30 - ((i % 2) ? 8 : 0) + std::abs(i - teeth / 2.0) * 2.5;
                    cairo_line_to(cr, x, yy);
                }
                cairo_line_to(cr, kCx + 44, y + 24);
                cairo_close_path(cr);
                Rgb t = layer == 1 ? light : lighter(c, 0.25);
                fillOutlined(cr, t, outlineOf(c), 1.4, 0.95);
            }
            cairo_new_path(cr);
            cairo_rectangle(cr, kCx - 42, 604, 84, 12);
            fillOutlined(cr, dark, outlineOf(c), 1.2);
            cairo_new_path(cr);
            flower(cr, kCx + 20, 722, 14, 5);
            fillOutlined(cr, light, outlineOf(c), 1);
            break;
        }
        case 4: {  // a sailor dress with a pleated skirt
            skirtPath(cr, 620, 42, 372, 96, 0.45);
            cloth(cr, c, 372, 620);
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(cr, kCx + i * 10, 616);
                // The pleats spread from 10 apart at the waist to 27 apart near the hem. The
                // outermost ends 81 from the centre, inside the hem's half width of 96, and a
                // little higher than the middle one, as the hem curves up to the sides.
                cairo_line_to(cr, kCx + i * 27, 372 + std::abs(i) * 2);
                strokeLine(cr, dark, 1.4, 0.6);
            }
            // Sleeves go on before the bodice, which then covers the shoulder end of the thick
            // line they are made of.
            sleeve(cr, c, 0.45, 26);
            bodicePath(cr, Neck::Round);
            cloth(cr, c, 616, 756);
            // the square collar
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 52, 742);
            cairo_line_to(cr, kCx - 46, 700);
            cairo_line_to(cr, kCx, 690);
            cairo_line_to(cr, kCx + 46, 700);
            cairo_line_to(cr, kCx + 52, 742);
            cairo_line_to(cr, kCx + 16, 756);
            cairo_line_to(cr, kCx, 722);
            cairo_line_to(cr, kCx - 16, 756);
            cairo_close_path(cr);
            fillOutlined(cr, kWhite, outlineOf(c), 1.4);
            // The coloured trim runs 6 to 7 above the collar's lower edge and parallel to it, so
            // moving the edge at 700 and 690 means moving these points as well.
            cairo_move_to(cr, kCx - 42, 706);
            cairo_line_to(cr, kCx, 697);
            cairo_line_to(cr, kCx + 42, 706);
            strokeLine(cr, c, 2.5);
            // the knotted scarf
            cairo_new_path(cr);
            // Painted after the collar so that the scarf hangs over its lower point at 690. The
            // middle of the scarf's bottom edge is notched up to 674, which gives it two tails.
            cairo_move_to(cr, kCx, 700);
            cairo_line_to(cr, kCx - 10, 668);
            cairo_line_to(cr, kCx, 674);
            cairo_line_to(cr, kCx + 10, 668);
            cairo_close_path(cr);
            fillOutlined(cr, hex(0xff5a7a), darker(hex(0xff5a7a), 0.4), 1.2);
            cairo_new_path(cr);
            cairo_rectangle(cr, kCx - 44, 612, 88, 9);
            fillOutlined(cr, kWhite, outlineOf(c), 1.2);
            break;
        }
        case 5: {  // a mermaid gown with scales and a fish tail hem
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - 43, 620);
            // The gown stays about as narrow as the hips down to 330 and then opens to 108 on each
            // side at 182. The tail rays below start at 322, just under that turning point.
            cairo_curve_to(cr, kCx - 50, 520, kCx - 44, 400, kCx - 42, 330);
            cairo_curve_to(cr, kCx - 60, 260, kCx - 100, 210, kCx - 108, 182);
            cairo_curve_to(cr, kCx - 60, 196, kCx + 60, 196, kCx + 108, 182);
            cairo_curve_to(cr, kCx + 100, 210, kCx + 60, 260, kCx + 42, 330);
            cairo_curve_to(cr, kCx + 44, 400, kCx + 50, 520, kCx + 43, 620);
            cairo_close_path(cr);
            cloth(cr, c, 182, 620);
            cairo_save(cr);
            clipTo(cr, [&] { cairo_rectangle(cr, kCx - 60, 330, 120, 300); });
            for (int row = 0; row < 20; ++row)
                for (int i = -4; i <= 4; ++i) {
                    // Scales stand 12 apart, and odd rows shift by 6, so a scale hangs below the
                    // gap between two others. As y grows upwards, the arc from pi to 2 pi is the
                    // lower half of the circle, a cup open at the top.
                    double x = kCx + i * 12 + (row % 2) * 6, y = 340 + row * 14;
                    cairo_new_path(cr);
                    cairo_arc(cr, x, y, 6, kPi, 2 * kPi);
                    strokeLine(cr, lighter(c, 0.4), 1.2, 0.8);
                }
            cairo_restore(cr);
            cairo_new_path(cr);
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(cr, kCx + i * 6, 322);
                cairo_curve_to(cr, kCx + i * 10, 280, kCx + i * 20, 230, kCx + i * 28, 192);
            }
            strokeLine(cr, lighter(c, 0.45), 1.6, 0.8);
            bodicePath(cr, Neck::Strapless);
            cloth(cr, c, 616, 724);
            cairo_new_path(cr);
            for (int i = 0; i < 6; ++i) circle(cr, kCx - 40 + i * 16, 720, 3.2);
            colour(cr, kWhite);
            cairo_fill(cr);
            break;
        }
        case 6: {  // a pinafore over a white T-shirt
            // The shirt is painted first, sleeves and then bodice, because the pinafore lies over
            // it. This skirt therefore follows its bodice, the other way round from the dresses
            // whose bodice covers the skirt.
            sleeve(cr, kWhite, 0.4, 26);
            bodicePath(cr, Neck::Round);
            cloth(cr, kWhite, 616, 756);
            skirtPath(cr, 626, 43, 398, 92, 0.4);
            cloth(cr, c, 398, 626);
            // bib and straps
            cairo_new_path(cr);
            // The bib begins at 618, below the skirt's top at 626, so the two overlap and read as
            // one garment.
            roundRect(cr, kCx - 28, 618, 56, 88, 6);
            cloth(cr, c, 618, 706);
            bothSides(cr, [&](cairo_t* k) {
                cairo_move_to(k, kCx + 22, 700);
                cairo_line_to(k, kCx + 38, 750);
                // The strap is stroked at 9 for the outline and at 6.5 for the cloth, leaving 1.25
                // of outline on either edge. The line is built twice because strokeLine uses it
                // up. The gold button then covers its lower end.
                strokeLine(k, outlineOf(c), 9);
                cairo_move_to(k, kCx + 22, 700);
                cairo_line_to(k, kCx + 38, 750);
                strokeLine(k, c, 6.5);
                cairo_new_path(k);
                circle(k, kCx + 22, 698, 3.6);
                fillOutlined(k, kGold, darker(kGold, 0.4), 1);
            });
            cairo_new_path(cr);
            heart(cr, kCx, 660, 13);
            fillOutlined(cr, lighter(c, 0.5), outlineOf(c), 1.3);
            cairo_new_path(cr);
            roundRect(cr, kCx + 30, 470, 30, 26, 5);
            fillOutlined(cr, lighter(c, 0.35), outlineOf(c), 1.3);
            break;
        }
        case 7: {  // a dress of three ruffled tiers with cap sleeves
            // Row t holds the top and half width of tier t, and row t + 1 gives the hem of the
            // same tier, so three tiers need four rows. The last row is a hem alone.
            double tiers[4][2] = {{622, 44}, {528, 64}, {422, 86}, {304, 110}};
            // Tiers are painted from the bottom one up, and a hem lies 10 below the top of the
            // tier under it, so the upper ruffle laps over the lower tier. Reversing the loop
            // would hide the ruffles.
            for (int t = 2; t >= 0; --t) {
                double top = tiers[t][0], topHalf = tiers[t][1];
                double hem = tiers[t + 1][0] - 10, hemHalf = tiers[t + 1][1];
                cairo_new_path(cr);
                cairo_move_to(cr, kCx - topHalf, top);
                cairo_line_to(cr, kCx - hemHalf, hem + 4);
                // Wider tiers get more bumps, which keeps the bumps about equally wide: 128 / 6 =
                // 21.3, 172 / 8 = 21.5 and 220 / 10 = 22.
                int bumps = 6 + t * 2;
                for (int i = 0; i < bumps; ++i) {
                    double x0 = kCx - hemHalf + 2 * hemHalf * i / bumps, x1 = x0 + 2 * hemHalf / bumps;
                    // A bump starts and ends at hem + 4 with its control points at hem - 10, so it
                    // sinks three quarters of 14 and its lowest point is hem - 6.5.
                    cairo_curve_to(cr, x0, hem - 10, x1, hem - 10, x1, hem + 4);
                }
                cairo_line_to(cr, kCx + topHalf, top);
                cairo_close_path(cr);
                cloth(cr, t % 2 ? lighter(c, 0.3) : c, hem, top);
            }
            sleeve(cr, c, 0.3, 28);
            bodicePath(cr, Neck::Round);
            cloth(cr, c, 616, 756);
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) circle(cr, kCx, 700 - i * 20, 3);
            colour(cr, kWhite);
            cairo_fill(cr);
            break;
        }
        case 8: {  // a flowing starry gown with a high waist and long sheer sleeves
            // A length of 2 takes the sleeve to the wrist. It is painted first, so the skirt and
            // the bodice lie over the arms where they meet.
            sleeve(cr, lighter(c, 0.5), 2.0, 22);
            // The skirt starts at 690, 70 above most of the others, which makes the high waist.
            // With a flare of 0.9 the lower control point is 124 - 70.2 = 53.8 from the centre, so
            // the gown falls almost straight before it widens.
            skirtPath(cr, 690, 46, 184, 124, 0.9);
            cloth(cr, c, 184, 690);
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(cr, kCx + i * 9, 680);
                cairo_curve_to(cr, kCx + i * 12, 500, kCx + i * 26, 300, kCx + i * 34, 196);
                strokeLine(cr, dark, 1.4, 0.45);
            }
            cairo_new_path(cr);
            for (auto [x, y] : {std::pair{-60.0, 260.0},
                                {70.0, 240.0},
                                {-20.0, 330.0},
                                {40.0, 400.0},
                                {-45.0, 470.0},
                                {20.0, 560.0},
                                {90.0, 300.0},
                                {-95.0, 210.0}})
                star(cr, kCx + x, y, 7, 3);
            colour(cr, hex(0xfff3a0), 0.95);
            cairo_fill(cr);
            bodicePath(cr, Neck::Vee, 684);
            cloth(cr, c, 684, 756);
            cairo_new_path(cr);
            // The gold band covers 680 to 692, over the skirt's top edge at 690 and the ends of
            // the bodice's sides at 684.
            cairo_rectangle(cr, kCx - 47, 680, 94, 12);
            fillOutlined(cr, kGold, darker(kGold, 0.4), 1.2);
            cairo_new_path(cr);
            star(cr, kCx, 686, 9, 4);
            fillOutlined(cr, kWhite, darker(kGold, 0.4), 1);
            break;
        }
        case 9: {  // a polka-dot swing dress with a round white collar
            skirtPath(cr, 620, 42, 408, 102, 0.6);
            cloth(cr, c, 408, 620);
            cairo_save(cr);
            clipTo(cr, [&] { skirtPath(cr, 620, 42, 408, 102, 0.6); });
            // The dots begin at 400, under the hem corners at 408, because the hem sags to 399 in
            // the middle. Starting higher would leave a bare strip there; the clip trims what
            // sticks out.
            sprinkle(cr, 400, 640, 26, [&](double x, double y) {
                cairo_new_path(cr);
                circle(cr, x, y, 5);
                colour(cr, kWhite, 0.9);
                cairo_fill(cr);
            });
            cairo_restore(cr);
            puffSleeves(cr, c, 17);
            bodicePath(cr, Neck::Round);
            cloth(cr, c, 616, 756);
            bothSides(cr, [&](cairo_t* k) {
                cairo_new_path(k);
                // Half of the collar, mirrored by bothSides. It starts 1 from the centre, so the
                // two halves leave a gap of 2 at the front.
                cairo_move_to(k, kCx + 1, 738);
                cairo_curve_to(k, kCx + 10, 714, kCx + 36, 718, kCx + 38, 738);
                cairo_curve_to(k, kCx + 36, 750, kCx + 24, 756, kCx + 15, 756);
                cairo_curve_to(k, kCx + 12, 744, kCx + 6, 740, kCx + 1, 738);
                cairo_close_path(k);
                fillOutlined(k, kWhite, outlineOf(c), 1.3);
            });
            cairo_new_path(cr);
            for (int i = 0; i < 3; ++i) circle(cr, kCx, 706 - i * 26, 3.2);
            fillOutlined(cr, kWhite, outlineOf(c), 1);
            break;
        }
        default: {  // a cosy party dress with lace trim, hearts and a belt
            sleeve(cr, c, 1.95, 24);
            bothSides(cr, [&](cairo_t* k) {
                cairo_new_path(k);
                // The cuff is a short thick line set across the forearm, just above the sleeve's
                // end near y 573.
                cairo_move_to(k, kCx + 88, 586);
                cairo_line_to(k, kCx + 106, 592);
                strokeLine(k, kCream, 8);
            });
            skirtPath(cr, 620, 42, 352, 100, 0.5);
            cloth(cr, c, 352, 620);
            cairo_save(cr);
            clipTo(cr, [&] { skirtPath(cr, 620, 42, 352, 100, 0.5); });
            sprinkle(cr, 380, 600, 38, [&](double x, double y) {
                cairo_new_path(cr);
                heart(cr, x, y, 6);
                colour(cr, hex(0xff9fb8), 0.9);
                cairo_fill(cr);
            });
            cairo_restore(cr);
            // lace along the hem
            cairo_new_path(cr);
            for (int i = 0; i <= 14; ++i) {
                double x = kCx - 98 + i * 14;
                // The 9 is the sag of the skirt's hem, so the lace follows the curve: 350 at the
                // sides and 341 in the middle, 2 above the hem throughout the ends and centre.
                // Discs of radius 7 placed 14 apart just touch.
                double y = 350 - 9 * std::sin(kPi * i / 14.0);
                circle(cr, x, y, 7);
            }
            colour(cr, kCream);
            cairo_fill(cr);
            bodicePath(cr, Neck::Round);
            cloth(cr, c, 616, 756);
            cairo_new_path(cr);
            // This lace edge is set close to the bodice's round neckline, which has its ends at 16
            // and 756; if that neckline changes, these points have to follow.
            cairo_move_to(cr, kCx - 18, 755);
            cairo_curve_to(cr, kCx - 12, 736, kCx + 12, 736, kCx + 18, 755);
            strokeLine(cr, kCream, 6);
            cairo_new_path(cr);
            cairo_rectangle(cr, kCx - 44, 612, 88, 13);
            fillOutlined(cr, darker(c, 0.35), outlineOf(c), 1.2);
            cairo_new_path(cr);
            roundRect(cr, kCx - 9, 611, 18, 15, 3);
            strokeLine(cr, kGold, 3);
            break;
        }
    }
}

// ---------------------------------------------------------------- shoes

// The side view of one shoe on the girl's left foot (right of the picture), toe pointing out.
void shoePath(cairo_t* cr, double top, double toe = 0, double shaft = 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx + 8, kSoleY);
    // `toe` moves the tip out by its full amount but the instep by half. At 8 the sole ends at 55
    // instead of 47 and the instep point moves from 48 to 52, which draws the toe into a point.
    cairo_line_to(cr, kCx + 47 + toe, kSoleY);
    cairo_curve_to(cr, kCx + 56 + toe, kSoleY, kCx + 57 + toe, 141, kCx + 48 + toe * 0.5, 148);
    // A top of 160 or less makes a low shoe with a sloping instep and an opening 14 wide; sneakers
    // at exactly 160 still count as low. Above that the shape is a boot, whose tube starts at 172,
    // so a boot's top has to lie higher than that.
    if (top <= 160) {
        cairo_curve_to(cr, kCx + 42, 152, kCx + 34, top, kCx + 26, top);
        cairo_line_to(cr, kCx + 12, top);
    } else {
        cairo_curve_to(cr, kCx + 40, 154, kCx + 33 + shaft, 160, kCx + 33 + shaft, 172);
        // The tube is 24 + 2 * shaft wide, so the rain boots with a shaft of 4 are 32 wide against
        // 26 for the high-tops.
        cairo_line_to(cr, kCx + 33 + shaft, top);
        cairo_line_to(cr, kCx + 9 - shaft, top);
    }
    cairo_curve_to(cr, kCx + 5 - shaft * 0.5, 150, kCx + 5, 138, kCx + 8, kSoleY);
    cairo_close_path(cr);
}

void sole(cairo_t* cr, Rgb c, double thick, double toe = 0) {
    cairo_new_path(cr);
    // The sole starts 3 below kSoleY and grows upwards by `thick`, so a thicker one covers more of
    // the shoe and does not push it off the ground.
    roundRect(cr, kCx + 6, kSoleY - 3, 50 + toe, thick, thick / 2.2);
    fillOutlined(cr, c, outlineOf(c), 1.3);
}

void drawShoe(cairo_t* cr, int n) {
    Rgb c = itemColour(n), light = lighter(c, 0.5), line = outlineOf(c);
    // One shoe is painted, to the right of the centre, and wornShoes mirrors it for the other
    // foot. Pair 10 is the default branch.
    switch (n) {
        case 1:  // Mary Janes: a strap and a button
            shoePath(cr, 154);
            cloth(cr, c, kSoleY, 154);
            cairo_move_to(cr, kCx + 18, 155);
            cairo_line_to(cr, kCx + 34, 166);
            strokeLine(cr, line, 6);
            cairo_move_to(cr, kCx + 18, 155);
            cairo_line_to(cr, kCx + 34, 166);
            strokeLine(cr, c, 3.8);
            cairo_new_path(cr);
            circle(cr, kCx + 33, 165, 3);
            fillOutlined(cr, kWhite, line, 1);
            break;
        case 2:  // sneakers with laces and a white toe cap
            shoePath(cr, 160);
            cloth(cr, c, kSoleY, 160);
            cairo_new_path(cr);
            // The cap follows the curve of shoePath's toe, with nearly the same points. Its flat
            // bottom at kSoleY + 3 disappears under the sole, which is painted next and reaches up
            // to kSoleY + 5.
            cairo_move_to(cr, kCx + 40, kSoleY + 3);
            cairo_curve_to(cr, kCx + 56, kSoleY + 3, kCx + 57, 141, kCx + 48, 147);
            cairo_curve_to(cr, kCx + 44, 140, kCx + 42, 136, kCx + 40, kSoleY + 3);
            fillOutlined(cr, kWhite, line, 1);
            sole(cr, kWhite, 8);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, kCx + 24 + i * 5, 157 - i * 3);
                cairo_line_to(cr, kCx + 31 + i * 5, 153 - i * 3);
            }
            strokeLine(cr, kWhite, 2);
            break;
        case 3:  // ankle boots with a heel and a cuff
            shoePath(cr, 196, 0, 2);
            cloth(cr, c, kSoleY, 196);
            cairo_new_path(cr);
            // The cuff spans 186 to 199, so it covers the boot's top edge at 196 and stands a
            // little proud of it on both sides.
            roundRect(cr, kCx + 5, 186, 32, 13, 4);
            fillOutlined(cr, light, line, 1.3);
            cairo_new_path(cr);
            cairo_rectangle(cr, kCx + 7, kSoleY - 6, 12, 9);
            fillOutlined(cr, darker(c, 0.4), line, 1);
            break;
        case 4:  // ballet flats with a bow
            shoePath(cr, 146);
            cloth(cr, c, kSoleY, 146);
            bow(cr, kCx + 42, 148, 5, light);
            break;
        case 5: {  // sandals: a sole and straps over the bare foot
            // No shoePath here, so the foot of the body picture stays visible between the straps.
            // The straps start at kSoleY + 2, inside the sole, which ends at kSoleY + 4.
            sole(cr, c, 7);
            Rgb strap = darker(c, 0.1);
            for (auto [x0, y0, x1, y1] : {std::array{kCx + 36, kSoleY + 2, kCx + 44, 150.0},
                                          {kCx + 20, kSoleY + 2, kCx + 30, 158.0},
                                          {kCx + 10, kSoleY + 2, kCx + 14, 166.0}}) {
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                strokeLine(cr, line, 6.5);
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                strokeLine(cr, strap, 4.5);
            }
            cairo_new_path(cr);
            flower(cr, kCx + 42, 150, 10, 5);
            fillOutlined(cr, kWhite, line, 1);
            break;
        }
        case 6:  // shiny rain boots
            shoePath(cr, 244, 0, 4);
            cloth(cr, c, kSoleY, 244);
            sole(cr, darker(c, 0.3), 7);
            cairo_new_path(cr);
            roundRect(cr, kCx + 12, 170, 5, 64, 2.5);
            colour(cr, kWhite, 0.6);
            cairo_fill(cr);
            cairo_new_path(cr);
            for (int i = 0; i < 3; ++i) circle(cr, kCx + 26, 180 + i * 20, 3.4);
            colour(cr, kWhite, 0.85);
            cairo_fill(cr);
            break;
        case 7:  // high-top sneakers with a star
            shoePath(cr, 188, 0, 1);
            cloth(cr, c, kSoleY, 188);
            sole(cr, kWhite, 9);
            cairo_new_path(cr);
            star(cr, kCx + 20, 160, 8, 3.6);
            fillOutlined(cr, kWhite, line, 1);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, kCx + 28, 180 - i * 7);
                cairo_line_to(cr, kCx + 36, 176 - i * 7);
            }
            strokeLine(cr, kWhite, 2);
            break;
        case 8:  // wedges with an ankle strap and a heart
            shoePath(cr, 150);
            cloth(cr, c, kSoleY, 150);
            cairo_new_path(cr);
            // The wedge is thin at the toe, 6, and rises to kSoleY + 16 at the heel, 22 in height.
            // It is painted over the shoe and hides its lower back part.
            cairo_move_to(cr, kCx + 5, kSoleY - 6);
            cairo_line_to(cr, kCx + 56, kSoleY - 6);
            cairo_line_to(cr, kCx + 56, kSoleY);
            cairo_line_to(cr, kCx + 26, kSoleY + 4);
            cairo_line_to(cr, kCx + 6, kSoleY + 16);
            cairo_close_path(cr);
            fillOutlined(cr, kCream, line, 1.3);
            cairo_move_to(cr, kCx + 10, 166);
            cairo_line_to(cr, kCx + 30, 166);
            strokeLine(cr, line, 5.5);
            cairo_move_to(cr, kCx + 10, 166);
            cairo_line_to(cr, kCx + 30, 166);
            strokeLine(cr, c, 3.5);
            cairo_new_path(cr);
            heart(cr, kCx + 40, 146, 5);
            fillOutlined(cr, kWhite, line, 1);
            break;
        case 9: {  // fluffy slippers with a pompom
            shoePath(cr, 150);
            cloth(cr, c, kSoleY, 150);
            sole(cr, darker(c, 0.2), 6);
            cairo_new_path(cr);
            // The fluff is a row of overlapping discs, 6 apart with a radius of 5.5, sinking 0.8
            // at a time to follow the slipper's opening. The pompom comes last and sits on the
            // front end of the row.
            for (int i = 0; i < 6; ++i) circle(cr, kCx + 12 + i * 6, 150 - i * 0.8, 5.5);
            fillOutlined(cr, lighter(c, 0.6), line, 1);
            cairo_new_path(cr);
            circle(cr, kCx + 44, 152, 7.5);
            fillOutlined(cr, kWhite, line, 1.2);
            break;
        }
        default:  // cowboy boots with a pointed toe and stitching
            shoePath(cr, 236, 8, 3);
            cloth(cr, c, kSoleY, 236);
            cairo_new_path(cr);
            cairo_rectangle(cr, kCx + 6, kSoleY - 8, 12, 10);
            fillOutlined(cr, darker(c, 0.4), line, 1);
            cairo_move_to(cr, kCx + 14, 226);
            // The two stitched lines wind down from the top of the boot and meet at the same
            // point, 24 and 176, so both curves must keep that end.
            cairo_curve_to(cr, kCx + 28, 210, kCx + 14, 190, kCx + 24, 176);
            cairo_move_to(cr, kCx + 28, 226);
            cairo_curve_to(cr, kCx + 18, 210, kCx + 32, 190, kCx + 24, 176);
            strokeLine(cr, kCream, 1.6);
            cairo_new_path(cr);
            star(cr, kCx + 22, 200, 5, 2.2);
            colour(cr, kGold);
            cairo_fill(cr);
            break;
    }
}

// ---------------------------------------------------------------- bags

constexpr double kBagX = 346, kBagY = 600;  // the bag hangs at her hip on a strap across her chest

void drawBag(cairo_t* cr, int n, bool strap) {
    Rgb c = itemColour(n), light = lighter(c, 0.5), line = outlineOf(c);
    double x = kBagX, y = kBagY;
    // the strap, over her far shoulder and across the front
    if (strap) {
        // The strap is painted before the bag, which covers its lower end. It ends at the same
        // spot for all ten shapes, 8 right of and 26 above the bag's centre, so a new shape should
        // reach about that high.
        cairo_move_to(cr, kCx + 44, 748);
        cairo_curve_to(cr, kCx + 20, 700, x + 30, 650, x + 8, y + 26);
        strokeLine(cr, line, 5.5);
        cairo_move_to(cr, kCx + 44, 748);
        cairo_curve_to(cr, kCx + 20, 700, x + 30, 650, x + 8, y + 26);
        strokeLine(cr, darker(c, 0.15), 3.5);
    }
    // Several branches below add their shape straight away without starting a path of their own,
    // so they depend on this line. With `strap` false nothing else has cleared what the caller may
    // have left.
    cairo_new_path(cr);
    switch (n) {
        case 1:  // a round purse with a kiss-lock clasp
            circle(cr, x, y, 27);
            cloth(cr, c, y - 27, y + 27);
            cairo_new_path(cr);
            cairo_arc(cr, x, y + 6, 22, 0.15 * kPi, 0.85 * kPi);
            strokeLine(cr, kGold, 3);
            cairo_new_path(cr);
            circle(cr, x - 4, y + 27, 3.5);
            circle(cr, x + 4, y + 27, 3.5);
            fillOutlined(cr, kGold, darker(kGold, 0.4), 1);
            break;
        case 2:  // a heart bag
            heart(cr, x, y, 30);
            cloth(cr, c, y - 30, y + 30);
            cairo_new_path(cr);
            heart(cr, x, y, 14);
            colour(cr, light, 0.8);
            cairo_fill(cr);
            break;
        case 3:  // a star bag
            star(cr, x, y, 34, 17);
            cloth(cr, c, y - 34, y + 34);
            cairo_new_path(cr);
            circle(cr, x, y + 1, 4);
            fillOutlined(cr, kWhite, line, 1);
            break;
        case 4:  // a tote with two handles
            cairo_move_to(cr, x - 30, y + 18);
            cairo_line_to(cr, x + 30, y + 18);
            cairo_line_to(cr, x + 24, y - 26);
            cairo_line_to(cr, x - 24, y - 26);
            cairo_close_path(cr);
            cloth(cr, c, y - 26, y + 18);
            cairo_new_path(cr);
            // The arc from 0 to pi is the upper half of the circle, so the handle stands on the
            // tote's top edge at y + 18.
            cairo_arc(cr, x, y + 18, 14, 0, kPi);
            strokeLine(cr, darker(c, 0.3), 3.5);
            cairo_new_path(cr);
            cairo_rectangle(cr, x - 26, y - 6, 52, 9);
            colour(cr, kWhite, 0.8);
            cairo_fill(cr);
            break;
        case 5:  // a bunny bag
            for (double s : {-1.0, 1.0}) {
                cairo_new_path(cr);
                // The ears reach down to y + 15 and the face up to y + 24. The face is painted
                // afterwards and hides the ears' lower ends.
                ellipse(cr, x + s * 11, y + 32, 7, 17);
                cloth(cr, c, y + 15, y + 49);
                cairo_new_path(cr);
                ellipse(cr, x + s * 11, y + 32, 3, 11);
                colour(cr, hex(0xffc0d0));
                cairo_fill(cr);
            }
            cairo_new_path(cr);
            ellipse(cr, x, y, 27, 24);
            cloth(cr, c, y - 24, y + 24);
            cairo_new_path(cr);
            circle(cr, x - 9, y + 4, 3);
            circle(cr, x + 9, y + 4, 3);
            colour(cr, hex(0x2a1a22));
            cairo_fill(cr);
            cairo_new_path(cr);
            heart(cr, x, y - 4, 3.5);
            colour(cr, hex(0xff7eb9));
            cairo_fill(cr);
            break;
        case 6:  // a flower bag
            flower(cr, x, y, 40, 6);
            cloth(cr, c, y - 28, y + 28);
            cairo_new_path(cr);
            circle(cr, x, y, 11);
            fillOutlined(cr, kWhite, line, 1.2);
            break;
        case 7:  // a satchel with a flap and a buckle
            roundRect(cr, x - 30, y - 24, 60, 46, 6);
            cloth(cr, c, y - 24, y + 22);
            cairo_new_path(cr);
            cairo_move_to(cr, x - 30, y + 22);
            cairo_line_to(cr, x + 30, y + 22);
            cairo_line_to(cr, x + 30, y);
            // The control points lie 10 below the flap's corners, so its edge drops 7.5 at the
            // middle. The buckle from y - 12 to y - 2 straddles that edge and looks as if it holds
            // the flap down.
            cairo_curve_to(cr, x + 20, y - 10, x - 20, y - 10, x - 30, y);
            cairo_close_path(cr);
            cloth(cr, darker(c, 0.1), y - 8, y + 22);
            cairo_new_path(cr);
            roundRect(cr, x - 6, y - 12, 12, 10, 2);
            strokeLine(cr, kGold, 2.5);
            break;
        case 8:  // a strawberry bag
            cairo_move_to(cr, x, y - 30);
            cairo_curve_to(cr, x - 24, y - 22, x - 32, y + 10, x - 24, y + 20);
            cairo_curve_to(cr, x - 10, y + 28, x + 10, y + 28, x + 24, y + 20);
            cairo_curve_to(cr, x + 32, y + 10, x + 24, y - 22, x, y - 30);
            cairo_close_path(cr);
            cloth(cr, c, y - 30, y + 26);
            cairo_new_path(cr);
            star(cr, x, y + 24, 16, 6, 5, kPi);
            fillOutlined(cr, hex(0x5fc25a), darker(hex(0x5fc25a), 0.4), 1.2);
            cairo_new_path(cr);
            for (auto [dx, dy] :
                 {std::pair{-12.0, 5.0}, {0.0, 10.0}, {12.0, 4.0}, {-6.0, -8.0}, {7.0, -9.0}, {0.0, -20.0}})
                ellipse(cr, x + dx, y + dy, 1.6, 2.4);
            colour(cr, hex(0xfff3a0));
            cairo_fill(cr);
            break;
        case 9:  // a cat face bag
            for (double s : {-1.0, 1.0}) {
                cairo_new_path(cr);
                // Both base corners of an ear, 26 out at y + 10 and 8 out at y + 22, lie inside
                // the face's ellipse, so the face painted after the ears hides the join.
                cairo_move_to(cr, x + s * 26, y + 10);
                cairo_line_to(cr, x + s * 22, y + 34);
                cairo_line_to(cr, x + s * 8, y + 22);
                cairo_close_path(cr);
                cloth(cr, c, y + 10, y + 34);
            }
            cairo_new_path(cr);
            ellipse(cr, x, y, 29, 24);
            cloth(cr, c, y - 24, y + 24);
            cairo_new_path(cr);
            ellipse(cr, x - 10, y + 3, 3, 4);
            ellipse(cr, x + 10, y + 3, 3, 4);
            colour(cr, hex(0x2a1a22));
            cairo_fill(cr);
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, x + s * 8, y - 6);
                cairo_line_to(cr, x + s * 24, y - 4);
                cairo_move_to(cr, x + s * 8, y - 9);
                cairo_line_to(cr, x + s * 23, y - 12);
            }
            strokeLine(cr, line, 1.2);
            cairo_new_path(cr);
            heart(cr, x, y - 5, 3);
            colour(cr, hex(0xff7eb9));
            cairo_fill(cr);
            break;
        default:  // a bucket bag with a drawstring
            cairo_move_to(cr, x - 26, y + 22);
            cairo_curve_to(cr, x - 30, y - 10, x - 24, y - 28, x, y - 28);
            cairo_curve_to(cr, x + 24, y - 28, x + 30, y - 10, x + 26, y + 22);
            cairo_close_path(cr);
            cloth(cr, c, y - 28, y + 22);
            cairo_new_path(cr);
            // The rim is 26 wide to each side, the same as the body's top corners at y + 22, so it
            // closes the bucket exactly. The drawstring starts on it and is painted over it.
            ellipse(cr, x, y + 22, 26, 5);
            fillOutlined(cr, darker(c, 0.3), line, 1.2);
            cairo_move_to(cr, x + 6, y + 22);
            cairo_curve_to(cr, x + 12, y + 10, x + 4, y, x + 10, y - 10);
            strokeLine(cr, kCream, 2);
            cairo_new_path(cr);
            circle(cr, x + 10, y - 12, 3.5);
            colour(cr, kCream);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, x - 27, y - 6, 54, 6);
            colour(cr, kCream, 0.7);
            cairo_fill(cr);
            break;
    }
}

// ---------------------------------------------------------------- glasses

// One lens frame around the eye at ex, by style.
void lens(cairo_t* cr, double ex, int n) {
    double y = kEyeY;
    // Starts a separate piece without clearing the path, so no line is drawn to the lens from an
    // earlier point. The caller clears the path beforehand and does the filling and stroking.
    cairo_new_sub_path(cr);
    switch (n) {
        case 2: heart(cr, ex, y + 1, 19); break;
        case 3: star(cr, ex, y, 23, 13); break;
        case 4:
            // Drawn for the eye on the right of the picture: the outer corner sweeps up to 22 out
            // and 20 above the eye. bothSides mirrors it, so the other lens sweeps up outwards
            // too.
            cairo_move_to(cr, ex - 16, y + 10);
            cairo_curve_to(cr, ex - 4, y + 14, ex + 10, y + 14, ex + 22, y + 20);
            cairo_curve_to(cr, ex + 20, y + 2, ex + 16, y - 14, ex, y - 14);
            cairo_curve_to(cr, ex - 14, y - 14, ex - 20, y - 2, ex - 16, y + 10);
            cairo_close_path(cr);
            break;
        case 5: roundRect(cr, ex - 18, y - 14, 36, 28, 5); break;
        case 6: roundRect(cr, ex - 20, y - 15, 40, 31, 12); break;
        case 7: ellipse(cr, ex, y, 18, 13); break;
        case 8: flower(cr, ex, y, 28, 6); break;
        case 9:
            for (int i = 0; i < 6; ++i) {
                // Six corners at steps of 60 degrees, the first pointing straight out to the side.
                // Corner 1 lies at 19 * 0.5 = 9.5 across and 17 * 0.866 = 14.7 up. The smaller
                // height makes the hexagon slightly flat.
                double a = i * kPi / 3;
                double px = ex + 19 * std::cos(a), py = y + 17 * std::sin(a);
                if (i == 0)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            cairo_close_path(cr);
            break;
        case 10:
            cairo_move_to(cr, ex - 18, y + 12);
            cairo_line_to(cr, ex + 18, y + 12);
            cairo_curve_to(cr, ex + 22, y - 2, ex + 12, y - 18, ex, y - 17);
            cairo_curve_to(cr, ex - 14, y - 16, ex - 22, y, ex - 18, y + 12);
            cairo_close_path(cr);
            break;
        // In contrast to the dresses, shoes and bags, the default here is number 1, the round
        // lens; number 10 has a branch of its own.
        default: circle(cr, ex, y, 17); break;
    }
}

// Glasses n as she wears them; `bold` draws the frames without their arms, twice as heavy and with
// deeper lenses, for a panel icon that must read at a glance.
void drawGlasses(cairo_t* cr, int n, bool bold = false) {
    Rgb c = itemColour(n), line = outlineOf(c);
    // Glasses 7 have thin wire frames. A normal frame in bold is 4.2 * 2.1 = 8.82 wide, and the
    // outline strokes below add 1.8, which leaves 0.9 showing on either edge.
    double frame = ((n == 7) ? 2.2 : 4.2) * (bold ? 2.1 : 1.0);
    bool sun = (n == 6);
    // arms to the ears, then the bridge
    if (!bold)
        bothSides(cr, [&](cairo_t* k) {
            cairo_move_to(k, kCx + kEyeDx + 17, kEyeY + 6);
            cairo_line_to(k, kCx + kEarDx - 2, kEyeY + 8);
            strokeLine(k, line, 3.4);
        });
    cairo_new_path(cr);
    // The arms and the bridge are painted before the lenses. The bridge starts 15 from the middle
    // of the eye, about where the frame runs, so the frames cover its ends.
    cairo_move_to(cr, kCx - kEyeDx + 15, kEyeY + 4);
    cairo_curve_to(cr, kCx - 8, kEyeY + 11, kCx + 8, kEyeY + 11, kCx + kEyeDx - 15, kEyeY + 4);
    strokeLine(cr, line, frame + 1.8);
    cairo_move_to(cr, kCx - kEyeDx + 15, kEyeY + 4);
    cairo_curve_to(cr, kCx - 8, kEyeY + 11, kCx + 8, kEyeY + 11, kCx + kEyeDx - 15, kEyeY + 4);
    strokeLine(cr, c, frame);
    bothSides(cr, [&](cairo_t* k) {
        double ex = kCx + kEyeDx;
        cairo_new_path(k);
        lens(k, ex, n);
        // Sunglasses keep the same dark, mostly opaque lens whether bold or not. For the others
        // the tint is light, so the eyes show through, and bold doubles its opacity from 0.25 to
        // 0.5.
        if (sun)
            colour(k, darker(c, 0.55), 0.72);
        else
            colour(k, lighter(c, bold ? 0.45 : 0.7), bold ? 0.5 : 0.25);
        // One path serves the tint, the wide outline stroke and the coloured frame. The first two
        // must preserve it, and the order matters: the frame laid on top leaves the outline as a
        // thin rim.
        cairo_fill_preserve(k);
        cairo_set_line_width(k, frame + 1.8);
        colour(k, line);
        cairo_stroke_preserve(k);
        cairo_set_line_width(k, frame);
        colour(k, c);
        cairo_stroke(k);
        // a glint on the lens
        cairo_move_to(k, ex - 9, kEyeY + 3);
        cairo_line_to(k, ex - 3, kEyeY + 9);
        strokeLine(k, hex(0xffffff), bold ? 3.4 : 2.2, 0.75);
        if (n == 4) {
            cairo_new_path(k);
            circle(k, ex + 19, kEyeY + 16, 2.4);
            colour(k, hex(0xffffff));
            cairo_fill(k);
        }
    });
}

}  // namespace

void wornDress(cairo_t* cr, int n) { drawDress(cr, n); }
// both shoes: the girl's left shoe as drawn, the right one mirrored
void wornShoes(cairo_t* cr, int n) {
    // The context handed to drawShoe is the one bothSides passes in, so a shoe design needs to
    // know nothing about mirroring.
    bothSides(cr, [n](cairo_t* c) { drawShoe(c, n); });
}
// drawWearLayers calls this with two arguments, so the default for `strap` comes from the
// declaration in dressup_wear.hpp.
void wornBag(cairo_t* cr, int n, bool strap) { drawBag(cr, n, strap); }
void wornGlasses(cairo_t* cr, int n, bool bold) { drawGlasses(cr, n, bold); }

void drawWearLayers() {
    // Each picture cropped to its box around where the scene places it.
    const auto wear = [](const dressup::LayerLook& look, int n, int w, int h, auto draw) {
        // n and draw are captured by value, so the painting function does not refer back to this
        // call's variables. The box has to hold the largest of the ten designs: the petticoat of
        // dress 1 alone is 340 wide in a box of 384.
        layer(numbered(look.picture, n), w, h, look.position.x, look.position.y,
              [n, draw](cairo_t* cr) { draw(cr, n); });
    };
    // Counting starts at 1 because the same number names the picture, chooses the shape and picks
    // the colour.
    for (int n = 1; n <= dressup::kItemCount; ++n) {
        wear(dressup::kDressLayer, n, 384, 664, [](cairo_t* cr, int k) { drawDress(cr, k); });
        wear(dressup::kShoesLayer, n, 200, 280, [](cairo_t* cr, int k) { wornShoes(cr, k); });
        wear(dressup::kBagLayer, n, 220, 340, [](cairo_t* cr, int k) { wornBag(cr, k); });
        wear(dressup::kGlassesLayer, n, 200, 180, [](cairo_t* cr, int k) { drawGlasses(cr, k); });
    }
}

}  // namespace art::dress
