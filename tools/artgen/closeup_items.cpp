// What the make-up salon puts on the close-up girl: lashes, eye shadow, blush and lipstick (the
// earrings and necklaces are SVG sources under art/makeup). Style p is the worn picture number p; it wears itemColour(p
// + 1), the colour of the panel item that shows it (the item rule wears picture item - 1).
#include <algorithm>
#include <cmath>

#include "closeup_model.hpp"

namespace art::close {

namespace {

// For example, style 2 asks for itemColour(3). Callers that borrow a neighbouring style's colour
// wrap the index modulo 10 first, which keeps p in 0 to 9.
Rgb worn(int p) { return itemColour(p + 1); }

// Appends a five-pointed star to the current path without filling it, so the caller starts a fresh
// path and fills afterwards. Dropping the current point first makes the first cairo_line_to act as
// a move, which avoids a stray line from an earlier shape.
void star(cairo_t* cr, double x, double y, double r, double inner = 0.45, double rot = 0) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart, starting straight up when rot is 0. Even ones are tips at
        // r, odd ones valleys at r * inner: with r 34 and inner 0.5 the valleys lie 17 from the
        // centre.
        double a = M_PI / 2 + rot + i * M_PI / 5, rr = i % 2 ? r * inner : r;
        cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Appends a heart, leaving the fill to the caller. It runs from the bottom tip up the left lobe to
// the notch, then down the right lobe. With s = 28 the tip is 28 below y and the notch 15.4 above
// it, since y points up here.
void heart(cairo_t* cr, double x, double y, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x - s * 1.6, y + s * 0.1, x - s * 0.7, y + s * 1.3, x, y + s * 0.55);
    cairo_curve_to(cr, x + s * 0.7, y + s * 1.3, x + s * 1.6, y + s * 0.1, x, y - s);
    cairo_close_path(cr);
}

// Draws a finished stone, unlike the path helpers above. It discards the caller's path and leaves
// its own white source and thin line width behind, so the caller has to set both again before
// drawing on.
void gem(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y + r * 0.3, r * 0.1, x, y, r);
    Rgb l = lighter(c, 0.6), d = darker(c, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    // The circle is kept so that the rim can be stroked along the same path; the stroke then
    // clears it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    colour(cr, darker(c, 0.45), 0.8);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    colour(cr, kWhite, 0.85);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y + r * 0.35, r * 0.22, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A crescent: the circle (x1, y1, r1) with the overlapping circle (x2, y2, r2) taken out.
void crescentPath(cairo_t* cr, double x1, double y1, double r1, double x2, double y2, double r2) {
    // Finds where the two circles cross. a is the distance from the first centre, along the line
    // to the second, to the chord through the crossings. The centres must differ, as d is a
    // divisor. For radii 32 and 27 with an offset of (14, 10), d is about 17.2 and a also about
    // 17.2.
    const double dx = x2 - x1, dy = y2 - y1, d = std::hypot(dx, dy);
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double alpha = std::atan2(dy, dx);
    // beta is half the angle of the chord seen from the first centre, gamma the same from the
    // second. In that example they are about 57.5 and 90 degrees. The clamp keeps acos within its
    // domain when rounding, or circles that don't cross, push the ratio past 1.
    const double beta = std::acos(std::clamp(a / r1, -1.0, 1.0));
    const double gamma = std::acos(std::clamp((d - a) / r2, -1.0, 1.0));
    cairo_new_sub_path(cr);
    // The outer edge takes the long way round the first circle, away from the second. The inner
    // edge then runs backwards along the second circle, through its side nearest the first centre.
    // Both arcs end on the crossings, so they join without a visible connecting line.
    cairo_arc(cr, x1, y1, r1, alpha + beta, alpha - beta + 2 * M_PI);
    cairo_arc_negative(cr, x2, y2, r2, alpha + M_PI + gamma, alpha + M_PI - gamma);
    cairo_close_path(cr);
}

// Uses up the current path, and follows whatever fill rule the caller has set.
void softFill(cairo_t* cr, Rgb c, double alpha) {
    colour(cr, c, alpha);
    cairo_fill(cr);
}

}  // namespace

// Lashes: 0 the girl's own short lashes, then long, curly, thick, sparse spikes, outer flicks, doll
// lashes top and bottom, long curls with a gem, feathery, and fluttery fans.
void drawLashes(cairo_t* cr, int p) {
    // The girl's own lashes have a fixed dark colour, independent of the panel. Other styles
    // darken the item colour so that the hairs still stand out against the lid.
    const Rgb c = p == 0 ? hex(0x2b1b24) : darker(worn(p), 0.45);
    inGroup(cr, [&] {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        colour(cr, c);
        for (Pt e : {kEyeL, kEyeR}) {
            const bool left = e.x < kFaceX;
            int count = 7;
            // Defaults that the cases below override in part. from and to bound the stretch of lid
            // that carries lashes, measured towards the outer corner, so a from of 0.45 or 0.6
            // leaves the inner part bare.
            double len = 12, curl = 0.35, width = 3.5, from = 0.08, to = 0.92;
            switch (p) {
                case 0:
                    count = 5;
                    len = 10;
                    from = 0.45;
                    break;
                case 1:
                    count = 8;
                    len = 19;
                    curl = 0.2;
                    break;
                case 2:
                    count = 7;
                    len = 17;
                    curl = 0.9;
                    break;
                case 3:
                    count = 11;
                    len = 15;
                    width = 5.5;
                    break;
                case 4:
                    count = 5;
                    len = 20;
                    curl = 0;
                    width = 4.5;
                    break;
                case 5:
                    count = 4;
                    len = 21;
                    from = 0.6;
                    width = 5;
                    break;
                case 6:
                    count = 9;
                    len = 16;
                    break;
                case 7:
                    count = 7;
                    len = 20;
                    curl = 1.0;
                    break;
                case 8:
                    count = 13;
                    len = 17;
                    width = 2.4;
                    curl = 0.5;
                    break;
                default:
                    count = 9;
                    len = 18;
                    curl = 0.6;
                    width = 4;
                    break;
            }
            for (int i = 0; i < count; ++i) {
                // Spreads the lashes evenly from one bound to the other; a single lash would
                // divide by zero, hence the special case. Style 0 gives 0.45, 0.5675, 0.685,
                // 0.8025 and 0.92, which the left eye mirrors to t = 0.55 down to 0.08.
                double u = count == 1 ? 0.5 : from + (to - from) * i / (count - 1);
                // toward the outer corner for the one-sided styles
                double t = left ? 1 - u : u;
                Pt nrm;
                Pt b = upperLid(e, t, 2, &nrm);
                const double outer = left ? -1 : 1;
                // lean outward, more near the outer corner
                double lean = (t - 0.5) * 0.9 + outer * 0.25;
                // The lean bends the lid's normal sideways, by 0.25 at mid-lid and about 0.63 near
                // the outer corner. Scaling back to unit length keeps the lean from also
                // lengthening the lash.
                double dx = nrm.x + lean, dy = nrm.y;
                double l = std::hypot(dx, dy);
                dx /= l;
                dy /= l;
                // Styles 0 and 5 grow steadily towards the outer corner: a len of 21 runs from
                // about 21 at u = 0.6 to 26 at 0.92. The others peak at mid-lid: a len of 17 gives
                // about 19.6 there and 14.4 at the ends.
                double L = len * (p == 5 || p == 0 ? 0.6 + 0.7 * u : 0.75 + 0.4 * std::sin(u * M_PI));
                cairo_new_path(cr);
                cairo_move_to(cr, b.x, b.y);
                double tx = b.x + dx * L, ty = b.y + dy * L;
                // The second control point is the straight tip, and curl pulls the end outward and
                // down from it. With curl 0 the end is the tip itself and the lash is straight.
                // Styles 2 and 7 get a lift of a tenth of L, which cancels most of the drop from
                // their strong curl.
                cairo_curve_to(cr, b.x + dx * L * 0.5, b.y + dy * L * 0.5, tx, ty, tx + outer * curl * L * 0.45,
                               ty - curl * L * 0.15 + (p == 2 || p == 7 ? L * 0.1 : 0));
                cairo_set_line_width(cr, width);
                cairo_stroke(cr);
                if (p == 8) {  // feathery side barbs
                    cairo_set_line_width(cr, 1.4);
                    cairo_new_path(cr);
                    cairo_move_to(cr, b.x + dx * L * 0.5, b.y + dy * L * 0.5);
                    // (-dy, dx) is the lash direction turned a quarter turn, so the barb ends 5
                    // units to the side of the hair.
                    cairo_line_to(cr, b.x + dx * L * 0.7 - dy * 5, b.y + dy * L * 0.7 + dx * 5);
                    cairo_stroke(cr);
                }
            }
            if (p == 3 || p == 6 || p == 9) {  // a thick lash line under the lashes
                cairo_new_path(cr);
                // Samples the lid at 21 points, with the same grow of 2 as the lash roots, so the
                // line covers where they start.
                for (int i = 0; i <= 20; ++i) {
                    Pt q = upperLid(e, i / 20.0, 2, nullptr);
                    cairo_line_to(cr, q.x, q.y);
                }
                cairo_set_line_width(cr, p == 3 ? 7 : 5);
                cairo_stroke(cr);
            }
            if (p == 6) {  // bottom doll lashes
                cairo_set_line_width(cr, 2.5);
                for (int i = 0; i < 5; ++i) {
                    // Five lashes from 30 left to 30 right of the centre. Their y follows a
                    // parabola standing in for the lower lid: 25 below the eye centre in the
                    // middle and about 19 below at x = 30.
                    double x = e.x - 30 + i * 15;
                    double y = e.y - kEyeBottom + 4 + std::pow((x - e.x) / kEyeA, 2) * 14;
                    cairo_new_path(cr);
                    cairo_move_to(cr, x, y - 2);
                    cairo_line_to(cr, x + (x - e.x) * 0.12, y - 13);
                    cairo_stroke(cr);
                }
            }
            if (p == 7) {  // a gem at the outer corner
                Pt q = upperLid(e, left ? 0.02 : 0.98, 4, nullptr);
                gem(cr, q.x + (left ? -6 : 6), q.y + 6, 7, lighter(worn(p), 0.2));
                // The gem leaves white as the source; without this the second eye's lashes would
                // come out white.
                colour(cr, c);
            }
        }
    });
}

// Eye shadow: soft lids, a long wing, two tones, glitter, up to the brow, a cat flick, stars,
// a rainbow band, a smoky ring, and hearts at the corner.
void drawEyeshadow(cairo_t* cr, int p) {
    if (p == kBareLook) return;
    const Rgb c = worn(p);
    inGroup(cr, [&] {
        for (Pt e : {kEyeL, kEyeR}) {
            const bool left = e.x < kFaceX;
            // Multiplying x offsets by s lets one set of numbers serve both eyes, mirrored.
            const double s = left ? -1 : 1;  // towards the outer corner
            // the tall teal shadow is a soft one: deep on the lid, fading out below the brow, so that
            // it never lies on a deep skin as a heavy slab
            const bool soft = p == 4;
            double h = soft ? 46 : p == 0 ? 30 : 38;
            cairo_new_path(cr);
            cairo_move_to(cr, e.x - s * (kEyeA + 2), e.y + 2);
            // A cubic reaches three quarters of the way to its control points, so with h = 38 the
            // shadow peaks about 53 above the eye centre, and with 46 about 59.
            cairo_curve_to(cr, e.x - s * (kEyeA + 4), e.y + kEyeTop + h, e.x + s * (kEyeA + 4), e.y + kEyeTop + h,
                           e.x + s * (kEyeA + 6), e.y + 2);
            if (p == 1 || p == 5) {  // wing out past the corner
                cairo_line_to(cr, e.x + s * (kEyeA + (p == 5 ? 34 : 24)), e.y + (p == 5 ? 22 : 10));
                cairo_line_to(cr, e.x + s * (kEyeA + 2), e.y - 2);
            }
            cairo_close_path(cr);
            // The gradient ends above the shape's peak, so the last stop isn't fully reached. With
            // h = 38 it ends at 62.4 against a peak of 53, leaving the upper edge at about half
            // opacity instead of 0.3.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y + 8, 0, e.y + kEyeTop + h * 0.8);
            // Style 2 fades into the colour of style 6 at the top; the other styles keep one hue
            // and just lose opacity.
            Rgb top = p == 2 ? worn((p + 4) % 10) : c;
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, soft ? 0.9 : 0.95);
            cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, soft ? 0.7 : 0.85);
            cairo_pattern_add_color_stop_rgba(g, 1, top.r, top.g, top.b, p == 2 ? 0.85 : soft ? 0.08 : 0.3);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            // This fills the whole enlarged eye shape. The ring relies on the erasing step at the
            // end of the group.
            if (p == 8) {  // smoky ring under the eye too
                cairo_new_path(cr);
                eyePath(cr, e, 9);
                colour(cr, darker(c, 0.2), 0.45);
                cairo_fill(cr);
            }
            if (p == 7) {  // rainbow band
                for (int i = 0; i < 4; ++i) {
                    cairo_new_path(cr);
                    // The radii are 58, 65, 72 and 79, spaced by exactly the line width, so the
                    // bands touch without gaps. Their colours come from styles 7, 9, 1 and 3 after
                    // wrapping.
                    cairo_arc(cr, e.x, e.y - 12, kEyeA + 12 + i * 7, M_PI * 0.18, M_PI * 0.82);
                    colour(cr, worn((p + i * 2) % 10), 0.75);
                    cairo_set_line_width(cr, 7);
                    cairo_stroke(cr);
                }
            }
            if (p == 3 || p == 6 || p == 9) {  // glitter, stars or hearts
                colour(cr, p == 3 ? kWhite : lighter(c, 0.5), 0.95);
                // Six marks from t = 0.15 to 0.85, alternating between 14 and 23 units off the lid
                // for a zigzag. Each needs a new path because star and heart only append.
                for (int i = 0; i < 6; ++i) {
                    double t = 0.15 + i * 0.14;
                    Pt n;
                    Pt q = upperLid(e, t, 14 + (i % 2) * 9, &n);
                    cairo_new_path(cr);
                    if (p == 3)
                        cairo_arc(cr, q.x, q.y, 2.6, 0, 2 * M_PI);
                    else if (p == 6)
                        star(cr, q.x, q.y, 6.5);
                    else
                        heart(cr, q.x, q.y, 5);
                    cairo_fill(cr);
                }
            }
        }
        // never over the eye itself
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_new_path(cr);
        eyePath(cr, kEyeL, 1);
        eyePath(cr, kEyeR, 1);
        colour(cr, kWhite);
        cairo_fill(cr);
    });
}

// Blush: round, hearts, stars, slanted ovals, three strokes, flowers, round with a shine, diamonds,
// twin dots, and crescent moons.
void drawBlush(cairo_t* cr, int p) {
    if (p == kBareLook) return;
    const Rgb c = worn(p);
    inGroup(cr, [&] {
        for (Pt k : {kCheekL, kCheekR}) {
            const double s = k.x < kFaceX ? -1 : 1;
            // Cleared here once because most shapes below only append to the path, and the fill
            // comes after the switch.
            cairo_new_path(cr);
            switch (p) {
                case 1: heart(cr, k.x, k.y - 2, 28); break;
                case 2: star(cr, k.x, k.y, 34, 0.5); break;
                case 3:
                    // cairo_restore brings back the transform but not the path, so the tilted oval
                    // stays for the fill below. The sign of s raises the outer end on both cheeks,
                    // by about 26 degrees.
                    cairo_save(cr);
                    cairo_translate(cr, k.x, k.y);
                    cairo_rotate(cr, s * 0.45);
                    ellipsePath(cr, 0, 0, 46, 22);
                    cairo_restore(cr);
                    break;
                case 4:
                    // Three slanted bars, 8 units tall and 15 apart, which leaves 7 units of skin
                    // between them.
                    for (int i = -1; i <= 1; ++i) {
                        cairo_new_sub_path(cr);
                        double y = k.y + i * 15;
                        cairo_move_to(cr, k.x - 26, y - 5);
                        cairo_line_to(cr, k.x + 26, y + 5);
                        cairo_line_to(cr, k.x + 24, y + 13);
                        cairo_line_to(cr, k.x - 28, y + 3);
                        cairo_close_path(cr);
                    }
                    break;
                case 5:
                    for (int i = 0; i < 5; ++i) {
                        // Petal centres lie 17 from the middle, which puts neighbours about 20
                        // apart. With a radius of 15 they overlap, and the fill rule below decides
                        // how those overlaps look.
                        double a = i * 2 * M_PI / 5 + M_PI / 2;
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, k.x + 17 * std::cos(a), k.y + 17 * std::sin(a), 15, 0, 2 * M_PI);
                    }
                    break;
                case 7:
                    cairo_move_to(cr, k.x, k.y + 32);
                    cairo_line_to(cr, k.x + 30, k.y);
                    cairo_line_to(cr, k.x, k.y - 32);
                    cairo_line_to(cr, k.x - 30, k.y);
                    cairo_close_path(cr);
                    break;
                case 8:
                    cairo_arc(cr, k.x - s * 16, k.y + 6, 20, 0, 2 * M_PI);
                    // Without a new subpath, cairo would join the first dot to the second with a
                    // line. The centres are about 37.6 apart and the radii add up to 34, so a
                    // small gap remains.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, k.x + s * 18, k.y - 10, 14, 0, 2 * M_PI);
                    break;
                // The bite is shifted outward and up, so the horns point that way and the thickest
                // part, about 22 units, faces inward and down.
                case 9: crescentPath(cr, k.x, k.y, 32, k.x + s * 14, k.y + 10, 27); break;
                default: cairo_arc(cr, k.x, k.y, p == 6 ? 40 : 38, 0, 2 * M_PI); break;
            }
            if (p == 0 || p == 6) {
                // Opacity falls to zero at radius 40, the size of style 6's circle, so that blush
                // has no visible edge.
                cairo_pattern_t* r = cairo_pattern_create_radial(k.x, k.y, 2, k.x, k.y, 40);
                cairo_pattern_add_color_stop_rgba(r, 0, c.r, c.g, c.b, 0.75);
                cairo_pattern_add_color_stop_rgba(r, 1, c.r, c.g, c.b, 0.0);
                cairo_set_source(cr, r);
                cairo_fill(cr);
                cairo_pattern_destroy(r);
            } else {
                // Even-odd leaves areas covered twice unpainted, so the overlaps between flower
                // petals stay clear and separate them. The rule is set back by hand since the
                // second cheek is drawn in the same group.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                softFill(cr, c, 0.62);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            }
            if (p == 6 || p == 2 || p == 1) {  // a shine spot
                colour(cr, kWhite, 0.75);
                cairo_new_path(cr);
                cairo_arc(cr, k.x - 9, k.y + 9, 5, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
    });
}

// Lipstick: classic, full pout, small heart, wide smile, glossy, two-tone, sparkly, thin bow,
// open smile with teeth, and glitter. Every shape covers the girl's own mouth.
void drawLips(cairo_t* cr, int p) {
    if (p == kBareLook) return;
    const Rgb c = worn(p);
    const Pt m = kMouth;
    inGroup(cr, [&] {
        // Measured from the mouth centre: hw is half the width, up and down shape the lips'
        // height, bow is the dip in the middle of the upper edge, and corner lifts the mouth's
        // ends. The classic shape dips to 15 - 5 = 10 above the centre.
        double hw = 36, up = 15, down = 17, bow = 5, corner = 4;
        switch (p) {
            case 1:
                hw = 39;
                up = 19;
                down = 22;
                bow = 7;
                break;
            case 2:
                hw = 35;
                up = 18;
                down = 18;
                bow = 10;
                corner = 0;
                break;
            case 3:
                hw = 44;
                up = 12;
                down = 16;
                bow = 3;
                corner = 10;
                break;
            case 7:
                hw = 40;
                up = 13;
                down = 13;
                bow = 8;
                corner = 5;
                break;
            case 8:
                hw = 42;
                up = 14;
                down = 22;
                bow = 4;
                corner = 10;
                break;
            default: break;
        }
        // Traces the upper edge from left corner to right and leaves the current point there, so
        // the lower edge can continue from it and close the outline.
        auto upper = [&] {
            cairo_move_to(cr, m.x - hw, m.y + corner);
            cairo_curve_to(cr, m.x - hw * 0.6, m.y + up + 4, m.x - 12, m.y + up + 6, m.x, m.y + up - bow);
            cairo_curve_to(cr, m.x + 12, m.y + up + 6, m.x + hw * 0.6, m.y + up + 4, m.x + hw, m.y + corner);
        };
        auto mid = [&](bool back) {
            if (!back)
                cairo_curve_to(cr, m.x + hw * 0.5, m.y - 2, m.x - hw * 0.5, m.y - 2, m.x - hw, m.y + corner);
            else
                cairo_curve_to(cr, m.x - hw * 0.5, m.y - 2, m.x + hw * 0.5, m.y - 2, m.x + hw, m.y + corner);
        };
        cairo_new_path(cr);
        upper();
        // The extra 6 makes up for the curve stopping short of its control points: with down at 17
        // the lower lip reaches about 16 below the centre.
        cairo_curve_to(cr, m.x + hw * 0.65, m.y - down - 6, m.x - hw * 0.65, m.y - down - 6, m.x - hw, m.y + corner);
        cairo_close_path(cr);
        if (p == 5) {
            // Dark at the centre and light from hw outward, so the two tones blend towards the
            // corners.
            cairo_pattern_t* g = cairo_pattern_create_radial(m.x, m.y, 2, m.x, m.y, hw);
            Rgb d = darker(c, 0.3), l = lighter(c, 0.45);
            cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
            cairo_pattern_add_color_stop_rgb(g, 1, l.r, l.g, l.b);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
        } else {
            colour(cr, c);
            cairo_fill_preserve(cr);
        }
        colour(cr, darker(c, 0.35));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        if (p == 8) {  // open smile: teeth between the lips
            cairo_new_path(cr);
            // The opening is inset 8 units from each corner to leave lip colour around it. It
            // spans from 6 above the centre to nearly 7 below, and replaces the dark parting line
            // that the other styles get.
            cairo_move_to(cr, m.x - hw + 8, m.y + corner - 1);
            cairo_curve_to(cr, m.x - hw * 0.4, m.y + 5, m.x + hw * 0.4, m.y + 5, m.x + hw - 8, m.y + corner - 1);
            cairo_curve_to(cr, m.x + hw * 0.45, m.y - 12, m.x - hw * 0.45, m.y - 12, m.x - hw + 8, m.y + corner - 1);
            colour(cr, kWhite);
            cairo_fill(cr);
        } else {
            cairo_new_path(cr);
            // mid(false) runs from the right corner to the left, so the pen has to start at the
            // right one. With corner at 10 the line sags to about 1 above the centre, which gives
            // the smile.
            cairo_move_to(cr, m.x + hw, m.y + corner);
            mid(false);
            colour(cr, darker(c, 0.45));
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // shine
        const double shine = p == 4 ? 0.9 : 0.45;
        colour(cr, kWhite, shine);
        cairo_new_path(cr);
        // Placed just over halfway down the lower lip, at about 9 below the centre when down is
        // 17, so it moves with the lip's depth.
        ellipsePath(cr, m.x + 8, m.y - down * 0.55, p == 4 ? 14 : 8, p == 4 ? 5 : 3);
        cairo_fill(cr);
        if (p == 4) {
            cairo_new_path(cr);
            ellipsePath(cr, m.x - 14, m.y + up * 0.55, 7, 2.5);
            cairo_fill(cr);
        }
        if (p == 6 || p == 9) {
            colour(cr, p == 6 ? kWhite : lighter(c, 0.7), 0.95);
            // Offsets from the mouth centre, not scaled by hw. They suit the default lip shape,
            // which styles 6 and 9 both use; giving either its own size means checking that the
            // marks still land on the lips.
            const double sp[][2] = {{-20, -8}, {-6, -12}, {12, -9}, {24, -4}, {-16, 8}, {16, 8}, {2, -4}};
            for (auto& q : sp) {
                cairo_new_path(cr);
                if (p == 6)
                    star(cr, m.x + q[0], m.y + q[1], 4.5);
                else
                    cairo_arc(cr, m.x + q[0], m.y + q[1], 2.2, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
    });
}

}  // namespace art::close
