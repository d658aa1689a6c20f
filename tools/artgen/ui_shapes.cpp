/*
 * Draws a lipstick, a coat hanger and ten dress cuts as layered cairo paths, where each later
 * layer covers the seams and loose ends of the earlier ones. The public functions save the cairo
 * state, scale or move the origin, draw, and restore it. Dress cuts mostly combine two path
 * builders, one for the bodice and one for the skirt, which meet at y 14. Those builders only
 * append to the current path, so they count on the previous paint call having left it empty.
 */
#include "ui_shapes.hpp"

#include <cmath>

namespace art::ui {

// The parts overlap on purpose and go from the top down: the bullet ends at y 2 behind the gold
// collar (y -8 to 6), and the collar's foot lies behind the tube, whose top is at y -6. Painting
// them in another order would show the hidden ends. s must not be zero, because cairo puts the
// context into an error state for a scale it cannot invert.
void lipstick(cairo_t* cr, Rgb bullet, Rgb tube, double s) {
    const Part part_(cr, "lipstick");
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // bullet with its slanted tip
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 2);
    cairo_line_to(cr, -14, 40);
    cairo_curve_to(cr, -14, 52, -6, 60, 14, 64);
    cairo_line_to(cr, 14, 2);
    cairo_close_path(cr);
    paintGrad(cr, bullet, 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -8, 8);
    cairo_line_to(cr, -8, 40);
    // Line widths follow the scale in force when the stroke is made, so this highlight thickens
    // with s like the rest.
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    roundRect(cr, -19, -8, 38, 14, 3);
    paintGrad(cr, hex(0xffd86a), 3);
    roundRect(cr, -22, -62, 44, 56, 8);
    paintGrad(cr, tube, 3.5);
    cairo_rectangle(cr, -14, -56, 7, 44);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

void hanger(cairo_t* cr, double x, double y) {
    const Part part_(cr, "hanger");
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_new_path(cr);
    // The arc ends at 2.5 pi, which points straight up: centre y -10 plus radius 10 puts the
    // hook's top exactly on the translated origin.
    cairo_arc(cr, 0, -10, 10, M_PI * 0.9, M_PI * 2.5);
    cairo_line_to(cr, 0, -28);
    // Starting a new subpath here makes the later close join only the triangle's corners and not
    // run back to the hook. The stem ends at y -28, just past the apex at -26, so the two strokes
    // overlap.
    cairo_move_to(cr, -70, -56);
    cairo_line_to(cr, 0, -26);
    cairo_line_to(cr, 70, -56);
    cairo_close_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 9);
    colour(cr, hex(0x8a6a4a));
    // The wide dark stroke keeps the path so that the narrower light one can follow it; 9 against
    // 5 leaves a 2 unit border on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    colour(cr, hex(0xe8c08a));
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// Bodice from the shoulders (y 62) to the waist (y 14) with the given half widths.
void bodicePath(cairo_t* cr, double shoulder, double waist, double neckDepth, double top = 62) {
    cairo_move_to(cr, -shoulder, top);
    // Both control points lie neckDepth below the shoulders, so the neckline itself dips by only
    // three quarters of that: depth 8 from y 62 reaches y 56.
    cairo_curve_to(cr, -shoulder * 0.4, top - neckDepth, shoulder * 0.4, top - neckDepth, shoulder, top);
    cairo_curve_to(cr, shoulder, 40, waist, 28, waist, 14);
    cairo_line_to(cr, -waist, 14);
    cairo_curve_to(cr, -waist, 28, -shoulder, 40, -shoulder, top);
    cairo_close_path(cr);
}

// A skirt from the waist (y 14) to the hem at y hemY, half width hem at the bottom; a wavy hem
// when waves > 0.
void skirtPath(cairo_t* cr, double waist, double hem, double hemY, int waves, double flare = 0.5) {
    // The outline runs along the waist to the right, down that side, back along the hem and up the
    // left side. flare says how far out the side's first control point lies between waist and hem:
    // waist 20, hem 56 and flare 0.6 give x 41.6, and a larger value makes the skirt swell sooner.
    // The second control point is right above the hem's end, so the side arrives vertically.
    cairo_move_to(cr, -waist, 14);
    cairo_line_to(cr, waist, 14);
    cairo_curve_to(cr, waist + (hem - waist) * flare, 14 + (hemY - 14) * 0.4, hem, hemY + 20, hem, hemY);
    if (waves > 0) {
        // The scallops split the full hem width evenly and run right to left, so the last one ends
        // at -hem, where the left side begins. Hem 52 with 4 waves gives steps of 26 and joints at
        // 26, 0, -26 and -52.
        double step = 2 * hem / waves;
        for (int i = 0; i < waves; ++i) {
            double x0 = hem - i * step;
            cairo_curve_to(cr, x0 - step * 0.2, hemY - 10, x0 - step * 0.8, hemY - 10, x0 - step, hemY);
        }
    } else {
        cairo_curve_to(cr, hem * 0.5, hemY - 8, -hem * 0.5, hemY - 8, -hem, hemY);
    }
    cairo_curve_to(cr, -hem, hemY + 20, -waist - (hem - waist) * flare, 14 + (hemY - 14) * 0.4, -waist, 14);
    cairo_close_path(cr);
}

// Cuts 1, 5 and 6 call this before the bodice, which then hides the lower ends at y 58. It clears
// the current path, so paint anything pending first.
void straps(cairo_t* cr, Rgb c, double x) {
    const Part part_(cr, "straps");
    cairo_new_path(cr);
    cairo_move_to(cr, -x, 58);
    cairo_line_to(cr, -x + 2, 78);
    cairo_move_to(cr, x, 58);
    cairo_line_to(cr, x - 2, 78);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, outlineOf(c));
    cairo_stroke(cr);
}

void dots(cairo_t* cr, double xMin, double xMax, double yMin, double yMax, double r) {
    const Part part_(cr, "dots");
    // Rows and columns are 4.2 r apart, and a row whose truncated number is odd starts half a
    // spacing further right. r must be above zero, since it sets the step of both loops. The
    // limits apply to the centres, so a dot can reach r beyond them.
    for (double y = yMin; y <= yMax; y += r * 4.2)
        for (double x = xMin + (int((y - yMin) / (r * 4.2)) % 2) * r * 2.1; x <= xMax; x += r * 4.2) {
            circle(cr, x, y, r);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
            cairo_fill(cr);
        }
}

}  // namespace

void dressShape(cairo_t* cr, Rgb c, int cut, double s) {
    const Part part_(cr, "dress-shape");
    cairo_save(cr);
    cairo_scale(cr, s, s);
    Rgb lite = lighten(c, 0.45);
    // cairo_save does not cover the path, so anything the caller left there would otherwise join
    // the first shape.
    cairo_new_path(cr);
    switch (cut) {
        // A cut outside 1 to 10 is drawn as cut 1.
        default:
        case 1:  // short A-line with thin straps
            straps(cr, c, 18);
            skirtPath(cr, 20, 56, -58, 0, 0.6);
            paintGrad(cr, c);
            bodicePath(cr, 24, 20, 8);
            paintGrad(cr, c);
            break;
        case 2:  // ball gown: fitted bodice, full round skirt to the floor
            skirtPath(cr, 18, 74, -102, 0, 0.9);
            paintGrad(cr, c);
            // Five fold lines fan out from the waist: for k = 2 the x values go 10, 32, 52, 56.
            // They are collected in one path and stroked together.
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, k * 5, 12);
                cairo_curve_to(cr, k * 16, -30, k * 26, -70, k * 28, -98);
            }
            cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            bodicePath(cr, 22, 17, 14, 58);
            paintGrad(cr, c);
            break;
        case 3:  // tiered ruffles
            // Longest tier first, so that each shorter one lies over it: the hems are at y -76,
            // -48 and -20, with half widths 64, 52 and 40. Only the middle tier takes the lighter
            // colour.
            for (int t = 2; t >= 0; --t) {
                skirtPath(cr, 20 + t * 10, 40 + t * 12, -20 - t * 28, 5, 0.5);
                paintGrad(cr, t % 2 ? lite : c);
            }
            bodicePath(cr, 24, 20, 10);
            paintGrad(cr, c);
            break;
        case 4:  // puff sleeves and a bell skirt
            // The sleeves go first so that the bodice covers their inner halves.
            for (int side = -1; side <= 1; side += 2) {
                ellipse(cr, side * 30, 54, 15, 13);
                paintGrad(cr, lite);
            }
            skirtPath(cr, 20, 52, -62, 4, 0.7);
            paintGrad(cr, c);
            bodicePath(cr, 24, 20, 14);
            paintGrad(cr, c);
            // The belt is stroked last, over the line where skirt and bodice meet.
            cairo_new_path(cr);
            cairo_move_to(cr, -20, 14);
            cairo_line_to(cr, 20, 14);
            cairo_set_line_width(cr, 6);
            colour(cr, lite);
            cairo_stroke(cr);
            break;
        case 5:  // mermaid: narrow to the knee, flaring at the floor
            cairo_move_to(cr, -20, 14);
            cairo_line_to(cr, 20, 14);
            // Written out by hand because the sides must pinch to half width 16 at y -66 before
            // they spread to 50, which the single side curve of skirtPath cannot do. The left side
            // mirrors these numbers in reverse order.
            cairo_curve_to(cr, 26, -20, 14, -50, 16, -66);
            cairo_curve_to(cr, 30, -84, 46, -96, 50, -104);
            cairo_curve_to(cr, 20, -96, -20, -96, -50, -104);
            cairo_curve_to(cr, -46, -96, -30, -84, -16, -66);
            cairo_curve_to(cr, -14, -50, -26, -20, -20, 14);
            cairo_close_path(cr);
            paintGrad(cr, c);
            straps(cr, c, 14);
            bodicePath(cr, 22, 20, 6);
            paintGrad(cr, c);
            break;
        case 6:  // polka-dot sundress with a round collar
            straps(cr, c, 16);
            skirtPath(cr, 20, 50, -60, 0, 0.4);
            paintGrad(cr, c);
            bodicePath(cr, 22, 20, 6);
            paintGrad(cr, c);
            // Painting used up the outlines, so both are built again as one clip that trims the
            // dots to the dress. A cairo clip can only shrink, and the inner save and restore is
            // what lifts it again.
            cairo_save(cr);
            skirtPath(cr, 20, 50, -60, 0, 0.4);
            bodicePath(cr, 22, 20, 6);
            cairo_clip(cr);
            dots(cr, -50, 50, -58, 62, 4.5);
            cairo_restore(cr);
            break;
        case 7:  // off the shoulder with a big bow belt
            skirtPath(cr, 20, 60, -80, 0, 0.55);
            paintGrad(cr, c);
            cairo_move_to(cr, -34, 52);
            cairo_curve_to(cr, -10, 58, 10, 58, 34, 52);
            cairo_curve_to(cr, 30, 36, 20, 26, 20, 14);
            cairo_line_to(cr, -20, 14);
            cairo_curve_to(cr, -20, 26, -30, 36, -34, 52);
            cairo_close_path(cr);
            paintGrad(cr, c);
            // Each bow loop starts and ends at (0, 14); the knot drawn afterwards covers the point
            // where they meet.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, 0, 14);
                cairo_curve_to(cr, side * 14, 30, side * 24, 22, side * 22, 14);
                cairo_curve_to(cr, side * 24, 6, side * 14, -2, 0, 14);
                cairo_close_path(cr);
                paintGrad(cr, lite, 3);
            }
            circle(cr, 0, 14, 5);
            paint(cr, lite, 3);
            break;
        case 8: {  // ballerina tutu with pointed tulle
            cairo_move_to(cr, -18, 14);
            for (int i = 0; i <= 12; ++i) {
                // The angle runs from pi to 2 pi, the lower half of a flattened ellipse from left
                // to right. Odd steps use the long radius, which gives six points: step 5 lands
                // near (-16, -29), while step 6 falls back to about (0, -21).
                double a = M_PI + i * M_PI / 12;
                double r = (i % 2) ? 62 : 46;
                cairo_line_to(cr, r * std::cos(a), 4 + 0.55 * r * std::sin(a));
            }
            cairo_line_to(cr, 18, 14);
            cairo_close_path(cr);
            paintGrad(cr, lite);
            skirtPath(cr, 18, 40, -18, 6, 0.9);
            paintGrad(cr, c);
            bodicePath(cr, 20, 18, 4);
            paintGrad(cr, c);
            // Unlike in the other cuts, the straps go on after the bodice, so their lower ends
            // stay visible.
            straps(cr, c, 14);
            break;
        }
        case 9:  // long empire line with a heart neckline
            skirtPath(cr, 22, 48, -104, 0, 0.35);
            paintGrad(cr, c);
            cairo_move_to(cr, -24, 56);
            // Two humps meet at (0, 52), below the outer corners at y 56, and that notch makes the
            // heart.
            cairo_curve_to(cr, -18, 64, -4, 62, 0, 52);
            cairo_curve_to(cr, 4, 62, 18, 64, 24, 56);
            cairo_curve_to(cr, 24, 44, 22, 34, 22, 28);
            cairo_line_to(cr, -22, 28);
            cairo_curve_to(cr, -22, 34, -24, 44, -24, 56);
            cairo_close_path(cr);
            paintGrad(cr, c);
            roundRect(cr, -23, 20, 46, 10, 4);
            paint(cr, hex(0xffd86a), 2.5);
            break;
        case 10:  // pinafore with a pocket and two buttons, over a white blouse
            for (int side = -1; side <= 1; side += 2) {
                ellipse(cr, side * 28, 52, 12, 10);
                paint(cr, hex(0xffffff), 3);
            }
            bodicePath(cr, 26, 20, 16);
            paint(cr, hex(0xffffff), 3);
            // The bib is narrower than the blouse under it, so white shows on both sides. Pocket
            // and buttons come after the skirt and bib because they lie on top of them.
            cairo_move_to(cr, -16, 50);
            cairo_line_to(cr, 16, 50);
            cairo_line_to(cr, 20, 14);
            cairo_line_to(cr, -20, 14);
            cairo_close_path(cr);
            paintGrad(cr, c);
            skirtPath(cr, 20, 48, -56, 0, 0.3);
            paintGrad(cr, c);
            roundRect(cr, -14, -30, 28, 24, 6);
            paint(cr, lite, 3);
            for (int side = -1; side <= 1; side += 2) {
                circle(cr, side * 10, 42, 4);
                paint(cr, hex(0xffd86a), 2);
            }
            break;
    }
    cairo_restore(cr);
}

}  // namespace art::ui
