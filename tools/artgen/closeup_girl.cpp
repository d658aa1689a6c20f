// The close-up girl's body, face and eyes.
#include <cmath>

#include "closeup_model.hpp"

namespace art::close {

// Blends from a at t = 0 to b at t = 1. Nothing is clamped: a channel going from 0.5 to 1.0 at t =
// 0.32 becomes 0.66.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Adds a closed-looking outline to the current path without clearing it, so several can be
// gathered for one fill. The unit circle is scaled only while the path is built; after the restore
// a stroke has an even width all round. Both radii must be non-zero, or the matrix cannot be
// inverted and the context goes into an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Clears the current path first, unlike the other outline helpers here, so it cannot be added to a
// path under construction. The sides are widest at 164 from kFaceX, where earsPath centres the
// ears, and the chin is at y 341.
void headPath(cairo_t* cr) {
    const double X = kFaceX;
    cairo_new_path(cr);
    cairo_move_to(cr, X, kHeadTop);
    cairo_curve_to(cr, X + 91, kHeadTop, X + 164, 700, X + 164, 585);
    cairo_curve_to(cr, X + 164, 430, X + 118, 341, X, 341);
    cairo_curve_to(cr, X - 118, 341, X - 164, 430, X - 164, 585);
    cairo_curve_to(cr, X - 164, 700, X - 91, kHeadTop, X, kHeadTop);
    cairo_close_path(cr);
}

void eyePath(cairo_t* cr, Pt c, double grow) {
    const double a = kEyeA + grow, t = (kEyeTop + grow) * 4 / 3, b = (kEyeBottom + grow) * 4 / 3;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c.x - a, c.y);
    cairo_curve_to(cr, c.x - a, c.y + t, c.x + a, c.y + t, c.x + a, c.y);
    cairo_curve_to(cr, c.x + a, c.y - b, c.x - a, c.y - b, c.x - a, c.y);
    cairo_close_path(cr);
}

// Evaluates the upper curve of eyePath at t, from the left corner at 0 to the right corner at 1;
// the control points must stay the same as there. At t = 0.5 the point is straight above c by
// kEyeTop + grow. The normal is optional and may be null.
Pt upperLid(Pt c, double t, double grow, Pt* normal) {
    const double a = kEyeA + grow, h = (kEyeTop + grow) * 4 / 3;
    const Pt p0{c.x - a, c.y}, p1{c.x - a, c.y + h}, p2{c.x + a, c.y + h}, p3{c.x + a, c.y};
    const double u = 1 - t;
    Pt p{u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
         u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
    if (normal) {
        // The derivative of the cubic, turned a quarter turn to the left and brought to length 1.
        // Travel runs left to right, so the normal points away from the eye: up at the middle, and
        // left at t = 0.
        double dx = 3 * u * u * (p1.x - p0.x) + 6 * u * t * (p2.x - p1.x) + 3 * t * t * (p3.x - p2.x);
        double dy = 3 * u * u * (p1.y - p0.y) + 6 * u * t * (p2.y - p1.y) + 3 * t * t * (p3.y - p2.y);
        double len = std::hypot(dx, dy);
        // Keeps the division defined where the tangent vanishes; the normal then comes out close
        // to zero instead of unit length.
        if (len < 1e-9) len = 1;
        *normal = {-dy / len, dx / len};
    }
    return p;
}

namespace {

// Adds to the current path, so callers clear it first if something may be left over. The neck
// starts at y 380, above the chin at 341, so the head drawn later hides its upper end.
void torsoPath(cairo_t* cr) {
    const double X = kFaceX;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X - 46, 380);
    cairo_line_to(cr, X - 50, 262);
    cairo_curve_to(cr, X - 90, 232, X - 190, 236, X - 228, 190);
    cairo_curve_to(cr, X - 262, 150, X - 272, 90, X - 278, -10);
    cairo_line_to(cr, X - 282, -240);  // below the body picture; the menu girls show more of it
    cairo_line_to(cr, X + 282, -240);
    cairo_line_to(cr, X + 278, -10);
    cairo_curve_to(cr, X + 272, 90, X + 262, 150, X + 228, 190);
    cairo_curve_to(cr, X + 190, 236, X + 90, 232, X + 50, 262);
    cairo_line_to(cr, X + 46, 380);
    cairo_close_path(cr);
}

// Centred on the widest points of the head, so the inner half of each ear disappears once the head
// is painted over it.
void earsPath(cairo_t* cr) {
    ellipsePath(cr, kFaceX - 164, 556, 24, 40);
    ellipsePath(cr, kFaceX + 164, 556, 24, 40);
}

void necklinePath(cairo_t* cr) { ellipsePath(cr, kFaceX, 236, 112, 114); }

// The top she wears, in her look's colour, trim and pattern.
void drawTop(cairo_t* cr, const GirlLook& look) {
    struct {
        Rgb cloth, trim;
        int pattern;
    } const top{look.top, look.topTrim, look.topPattern};
    // The neckline further down is erased, not painted, which would take the skin of the neck with
    // it if cloth and skin shared one layer.
    inGroup(cr, [&] {
        // the cloth starts where the neck meets the shoulders
        cairo_rectangle(cr, 0, -260, 800, 522);
        // The rectangle reaches up to y 262 (-260 + 522), the height where torsoPath's neck ends
        // and the shoulders begin.
        cairo_clip(cr);
        torsoPath(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 240, 0, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, top.cloth.r, top.cloth.g, top.cloth.b);
        Rgb d = darker(top.cloth, 0.12);
        cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
        cairo_set_source(cr, g);
        // The path is kept because the clip below uses it again, confining the pattern to the
        // cloth.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_clip(cr);
        // pattern
        colour(cr, lighter(top.cloth, 0.45), 0.8);
        if (top.pattern == 0) {
            for (int row = 0; row < 12; ++row)
                for (int col = -8; col <= 8; ++col) {
                    // Odd rows move by 23, half the column step, so the dots are staggered. Rows
                    // and columns run past the shoulders and sides, and the clip trims them.
                    double x = kFaceX + col * 46 + (row % 2) * 23, y = 210 - row * 40;
                    cairo_new_path(cr);
                    cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
        } else if (top.pattern == 1) {
            // Stripes 14 wide at steps of 36 leave 22 of plain cloth between them.
            cairo_set_line_width(cr, 14);
            for (int i = 0; i < 13; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 200 - i * 36);
                cairo_line_to(cr, 800, 200 - i * 36);
                cairo_stroke(cr);
            }
        } else {
            // Any pattern number other than 0 and 1 ends up here, with hearts on a staggered grid
            // of 60 by 48.
            for (int row = 0; row < 10; ++row)
                for (int col = -6; col <= 6; ++col) {
                    double x = kFaceX + col * 60 + (row % 2) * 30, y = 205 - row * 48;
                    cairo_new_path(cr);
                    cairo_move_to(cr, x, y - 8);
                    cairo_curve_to(cr, x - 14, y + 2, x - 6, y + 12, x, y + 5);
                    cairo_curve_to(cr, x + 6, y + 12, x + 14, y + 2, x, y - 8);
                    cairo_fill(cr);
                }
        }
        // A clip can only be narrowed, so getting from the torso back to the plain cloth rectangle
        // takes a reset and the rectangle once more.
        cairo_reset_clip(cr);
        cairo_rectangle(cr, 0, -260, 800, 522);
        cairo_clip(cr);
        // the neckline shows skin
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        // With DEST_OUT only the alpha of the source counts: opaque white removes the cloth
        // completely.
        colour(cr, kWhite);
        necklinePath(cr);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // trim along the neckline and the cloth's outline, on the cloth only (not up the neck)
        cairo_rectangle(cr, 0, -260, 800, 508);
        // This one stops at y 248 (-260 + 508), 14 below the cloth's upper edge, which keeps the
        // trim and the outline off the neck.
        cairo_clip(cr);
        torsoPath(cr);
        cairo_clip(cr);
        necklinePath(cr);
        colour(cr, top.trim);
        // The stroke is centred on the cut edge, so 8 units lie on the cloth and 8 reach over the
        // opening.
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
        torsoPath(cr);
        colour(cr, darker(top.cloth, 0.3), 0.7);
        // The clip is the torso itself, so just the inner 3 of these 6 units show.
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_reset_clip(cr);
    });
}

// Fills the current path and leaves it in place, so the caller can stroke the outline straight
// afterwards. Skin colour is reached at y0 and the shade at y1; beyond them the end colours
// continue. Callers pass the larger y first to have the light above.
void fillSkin(cairo_t* cr, const GirlLook& g, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, g.skin.r, g.skin.g, g.skin.b);
    cairo_pattern_add_color_stop_rgb(p, 1, g.skinShade.r, g.skinShade.g, g.skinShade.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void drawBrows(cairo_t* cr, const GirlLook& g) {
    // The arch lifts the two inner control points and not the ends, so the middle rises by three
    // quarters of the lift: browArch 1 gives a lift of 10 and a brow about 7.5 higher.
    const double w = 8.5 * g.browWeight, lift = 10 * g.browArch;
    colour(cr, g.brow);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w);
    for (int side = -1; side <= 1; side += 2) {
        // Distances are measured outwards from the middle of the face, so one set of numbers draws
        // both brows as mirror images.
        auto X = [&](double dx) { return kFaceX + side * dx; };
        cairo_new_path(cr);
        cairo_move_to(cr, X(148), 618);
        cairo_curve_to(cr, X(126), 636 + lift, X(80), 638 + lift, X(50), 626);
        cairo_stroke(cr);
    }
}

// The first two shapes leave their path open for the shared stroke after the branches. The wide
// nose has two strokes and a shade of its own, so it finishes its work inside its branch and
// returns.
void drawNose(cairo_t* cr, const GirlLook& g) {
    const Pt c = kNose;
    colour(cr, darker(g.skinShade, 0.18), 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_new_path(cr);
    if (g.nose == Nose::Button) {  // small button nose
        cairo_move_to(cr, c.x - 11, c.y - 4);
        cairo_curve_to(cr, c.x - 6, c.y - 12, c.x + 6, c.y - 12, c.x + 11, c.y - 4);
    } else if (g.nose == Nose::Upturned) {  // little upturned nose
        cairo_move_to(cr, c.x + 2, c.y + 26);
        cairo_curve_to(cr, c.x + 6, c.y + 8, c.x + 14, c.y, c.x + 6, c.y - 8);
        cairo_curve_to(cr, c.x + 2, c.y - 11, c.x - 6, c.y - 10, c.x - 10, c.y - 6);
    } else {  // soft wide nose: two round wings, and a soft shade under the tip
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, c.x + s * 15, c.y + 8);
            cairo_curve_to(cr, c.x + s * 21, c.y + 1, c.x + s * 19, c.y - 8, c.x + s * 11, c.y - 8);
        }
        cairo_stroke(cr);
        cairo_new_path(cr);
        ellipsePath(cr, c.x, c.y - 9, 9, 4);
        colour(cr, g.skinShade, 0.45);
        cairo_fill(cr);
        return;  // no shine on her nose's tip
    }
    cairo_stroke(cr);
    // tip highlight
    colour(cr, kWhite, 0.35);
    cairo_new_path(cr);
    cairo_arc(cr, c.x - 2, c.y + 2, 5, 0, 2 * M_PI);
    cairo_fill(cr);
}

void drawMouth(cairo_t* cr, const GirlLook& g) {
    const Pt m = kMouth;
    // Half the width and the drop of the lower lip. At lipFullness 1 the controls sit 15 below
    // m.y, and the lip's lowest point comes out about 10 below it, because the curve stops short
    // of its controls.
    const double hw = 29 * g.mouthWidth, up = 15 * g.lipFullness;
    // her own lips: a little deeper and rosier than her skin, not made up (lipstick is a layer)
    const Rgb lip = mix(g.skinShade, g.lips, 0.32);
    cairo_new_path(cr);
    cairo_move_to(cr, m.x - hw, m.y + 4);
    cairo_curve_to(cr, m.x - hw * 0.6, m.y + 13, m.x - 8, m.y + 14, m.x, m.y + 9);
    cairo_curve_to(cr, m.x + 8, m.y + 14, m.x + hw * 0.6, m.y + 13, m.x + hw, m.y + 4);
    cairo_curve_to(cr, m.x + hw * 0.6, m.y - up, m.x - hw * 0.6, m.y - up, m.x - hw, m.y + 4);
    cairo_close_path(cr);
    colour(cr, lip);
    cairo_fill(cr);
    // the smile line between the lips
    colour(cr, darker(lip, 0.42));
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, m.x - hw - 1, m.y + 6);
    // The ends lie 1 unit outside the corners of the lips and 6 above m.y, while the middle falls
    // to m.y (0.25 * 6 - 0.75 * 2 = 0), which turns the line into a smile.
    cairo_curve_to(cr, m.x - hw * 0.5, m.y - 2, m.x + hw * 0.5, m.y - 2, m.x + hw + 1, m.y + 6);
    cairo_stroke(cr);
    colour(cr, kWhite, 0.22);
    cairo_new_path(cr);
    ellipsePath(cr, m.x + 6, m.y - 6, 8, 3);
    cairo_fill(cr);
}

}  // namespace

// Paints with whatever source and operator the caller has set. Filling empties the path, so the
// ears and the torso each start clean.
void fillSilhouette(cairo_t* cr) {
    // filled one by one: the outlines run different ways round, so one fill would leave overlaps
    headPath(cr);
    cairo_fill(cr);
    earsPath(cr);
    cairo_fill(cr);
    torsoPath(cr);
    cairo_fill(cr);
}

// Paints from back to front: torso skin, chin shadow, top, ears, head, then the features. The eye
// openings are cut after the skin, brows, nose and mouth, because paint added later would close
// them again, and the lid lines follow the cut so that it does not erase them.
void drawBody(cairo_t* cr, int n) {
    const GirlLook& g = girl(n);
    inGroup(cr, [&] {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // neck and shoulders (skin), then the top over them
        cairo_new_path(cr);
        torsoPath(cr);
        fillSkin(cr, g, 380, 150);
        colour(cr, darker(g.skinShade, 0.25), 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // shadow under the chin
        cairo_save(cr);
        // Keeps the shadow on the neck and shoulders; the surrounding save and restore lift the
        // clip again before the top is drawn.
        torsoPath(cr);
        cairo_clip(cr);
        {
            // Full at y 352 and gone at 300, just above the ellipse's lower end at 302, so no
            // lower edge shows. The part above the chin is covered by the head.
            cairo_pattern_t* sh = cairo_pattern_create_linear(0, 352, 0, 300);
            cairo_pattern_add_color_stop_rgba(sh, 0, g.skinShade.r, g.skinShade.g, g.skinShade.b, 1);
            cairo_pattern_add_color_stop_rgba(sh, 1, g.skinShade.r, g.skinShade.g, g.skinShade.b, 0);
            cairo_set_source(cr, sh);
            cairo_new_path(cr);
            ellipsePath(cr, kFaceX, 352, 80, 50);
            cairo_fill(cr);
            cairo_pattern_destroy(sh);
        }
        cairo_restore(cr);
        drawTop(cr, g);
        // ears
        cairo_new_path(cr);
        earsPath(cr);
        // The ears have to be painted before the head, which hides their inner halves and the
        // outline there.
        fillSkin(cr, g, 600, 510);
        colour(cr, darker(g.skinShade, 0.25), 0.7);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int side = -1; side <= 1; side += 2) {
            colour(cr, g.skinShade);
            cairo_new_path(cr);
            // A half circle open towards the face: the left ear runs from 90 to 270 degrees
            // through the far left, the right ear from -90 to 90 through the far right.
            cairo_arc(cr, kFaceX + side * 166, 556, 12, side < 0 ? M_PI * 0.5 : -M_PI * 0.5,
                      side < 0 ? M_PI * 1.5 : M_PI * 0.5);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        // head
        headPath(cr);
        // The inner circle sits 30 to the left of and 40 above the outer one, so the light seems
        // to come from the upper left. The outer radius of 260 reaches past the chin, which lies
        // 219 below its centre, so the skin there is only partly shaded.
        cairo_pattern_t* p = cairo_pattern_create_radial(kFaceX - 30, 600, 40, kFaceX, 560, 260);
        cairo_pattern_add_color_stop_rgb(p, 0, lighter(g.skin, 0.12).r, lighter(g.skin, 0.12).g,
                                         lighter(g.skin, 0.12).b);
        cairo_pattern_add_color_stop_rgb(p, 0.75, g.skin.r, g.skin.g, g.skin.b);
        cairo_pattern_add_color_stop_rgb(p, 1, g.skinShade.r, g.skinShade.g, g.skinShade.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        colour(cr, darker(g.skinShade, 0.25), 0.7);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // a faint natural warmth on the cheeks (blush is a layer of its own)
        for (Pt c : {kCheekL, kCheekR}) {
            const Rgb warm = mix(g.cheek, g.skinShade, 0.45);
            // The colour fades to nothing at radius 42, the same as the circle filled below, so
            // the cheek has no visible rim.
            cairo_pattern_t* r = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, 42);
            cairo_pattern_add_color_stop_rgba(r, 0, warm.r, warm.g, warm.b, 0.18);
            cairo_pattern_add_color_stop_rgba(r, 1, warm.r, warm.g, warm.b, 0);
            cairo_set_source(cr, r);
            cairo_new_path(cr);
            cairo_arc(cr, c.x, c.y, 42, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(r);
        }
        if (g.mark == Mark::Freckles) {  // freckles across the nose and cheeks
            colour(cr, darker(g.skinShade, 0.3), 0.55);
            // Offsets from the middle of the face at y 512: six on the left and the same six
            // mirrored on the right. Change them in pairs to keep the two cheeks alike.
            const double fr[][2] = {{-70, 8}, {-56, -4}, {-84, -6}, {-64, -18}, {-44, 6}, {-78, 14},
                                    {70, 8},  {56, -4},  {84, -6},  {64, -18},  {44, 6},  {78, 14}};
            for (auto& f : fr) {
                cairo_new_path(cr);
                cairo_arc(cr, kFaceX + f[0], 512 + f[1], 3.2, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
        if (g.mark == Mark::BeautyMark) {  // a little beauty mark
            colour(cr, darker(g.skinShade, 0.45));
            cairo_new_path(cr);
            cairo_arc(cr, kFaceX + 74, 452, 4, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        drawBrows(cr, g);
        drawNose(cr, g);
        drawMouth(cr, g);
        // a soft lid shade round the eyes in her skin's own darker tone, fading outwards in three
        // light steps so that it never reads as a dark ring on a deep skin
        for (Pt c : {kEyeL, kEyeR})
            for (double grow : {12.0, 8.0, 4.5}) {
                // The outlines overlap, so the shade builds up towards the eye: 14% in the outer
                // band, about 26% where two lie over each other and about 36% where all three do
                // (1 - 0.86 * 0.86 * 0.86).
                cairo_new_path(cr);
                eyePath(cr, c, grow);
                colour(cr, g.skinShade, 0.14);
                cairo_fill(cr);
            }
        // the eyes are separate pictures behind this one: cut them out
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        // The white is never seen; its full alpha is what clears the openings. What was drawn
        // behind the body shows through them.
        colour(cr, kWhite);
        cairo_new_path(cr);
        eyePath(cr, kEyeL, 0);
        eyePath(cr, kEyeR, 0);
        cairo_fill(cr);
        // Without this the lid lines below would erase instead of paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // eye outline: a firm upper lid and a light lower one
        for (Pt c : {kEyeL, kEyeR}) {
            cairo_new_path(cr);
            // The same control heights as eyePath with grow 0, so the lines are centred on the
            // edge of the opening and cover the seam between body and eye.
            const double a = kEyeA, t = kEyeTop * 4 / 3, b = kEyeBottom * 4 / 3;
            cairo_move_to(cr, c.x - a - 2, c.y + 1);
            cairo_curve_to(cr, c.x - a, c.y + t, c.x + a, c.y + t, c.x + a + 2, c.y + 1);
            colour(cr, kInk);
            cairo_set_line_width(cr, 5.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, c.x + a, c.y);
            cairo_curve_to(cr, c.x + a, c.y - b, c.x - a, c.y - b, c.x - a, c.y);
            colour(cr, kInk, 0.45);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    });
}

// Grown by 6 beyond the opening that drawBody cuts, so the white passes under the skin's edge and
// leaves no gap. It has to lie behind the body for that margin to be hidden.
void drawEyeWhites(cairo_t* cr) {
    inGroup(cr, [&] {
        for (Pt c : {kEyeL, kEyeR}) {
            cairo_new_path(cr);
            eyePath(cr, c, 6);
            // Runs from the top of the opening to its bottom: a bluish shade under the upper lid
            // that clears to white at 35% of the way down.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, c.y + kEyeTop, 0, c.y - kEyeBottom);
            cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.88, 0.95);
            cairo_pattern_add_color_stop_rgb(p, 0.35, 1, 1, 1);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.97, 0.97, 1);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    });
}

// Iris styles: -1 a girl's own eyes; 0.. the salon's eye colours, each with its own sparkle.
void drawIrises(cairo_t* cr, Rgb iris, int style) {
    // Each iris is painted in layers: disc, rim, pupil, the extras of its style, and highlights
    // last so that they lie over the pupil. The disc is not clipped to the eye, so anything past
    // the opening shows unless a body is drawn over it.
    inGroup(cr, [&] {
        for (Pt e : {kEyeL, kEyeR}) {
            // Both irises move 3 towards the nose and 2 down; the sign depends on which side of
            // the face the eye is.
            const Pt c{e.x + (e.x < kFaceX ? 3 : -3), e.y - 2};
            const double r = 30;
            cairo_new_path(cr);
            cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
            cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y - 6, 4, c.x, c.y, r);
            Rgb in = lighter(iris, 0.35), out = darker(iris, 0.35);
            if (style == 5) {  // a starry night: a bright core fading to deep navy, unlike any girl's own eyes
                in = lighter(iris, 0.7);
                out = mix(darker(iris, 0.5), hex(0x2a1a6a), 0.75);
            }
            // With style 9 this always picks item 3, since (9 + 3) % 10 + 1 is 3, so the rim takes
            // a different hue from the iris.
            if (style == 9) out = darker(itemColour(((style + 3) % 10) + 1), 0.2);
            cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
            cairo_pattern_add_color_stop_rgb(p, 0.7, iris.r, iris.g, iris.b);
            cairo_pattern_add_color_stop_rgb(p, 1, out.r, out.g, out.b);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            colour(cr, darker(iris, 0.55));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            const Rgb pupil = hex(0x2a1e2a);
            colour(cr, pupil);
            cairo_new_path(cr);
            // Each case only builds a path; the fill after the switch paints it in the pupil
            // colour. Styles without a case, including -1, get the round pupil.
            switch (style) {
                case 1:  // star pupil
                    for (int i = 0; i < 10; ++i) {
                        // Ten corners 36 degrees apart, starting straight up and alternating
                        // between radius 15 and 6. With the path empty, the first cairo_line_to
                        // acts as a move, so no starting point is needed.
                        double a = M_PI / 2 + i * M_PI / 5, rr = i % 2 ? 6 : 15;
                        cairo_line_to(cr, c.x + rr * std::cos(a), c.y + rr * std::sin(a));
                    }
                    cairo_close_path(cr);
                    break;
                case 2:  // heart pupil
                    cairo_move_to(cr, c.x, c.y - 13);
                    cairo_curve_to(cr, c.x - 22, c.y + 2, c.x - 8, c.y + 17, c.x, c.y + 7);
                    cairo_curve_to(cr, c.x + 8, c.y + 17, c.x + 22, c.y + 2, c.x, c.y - 13);
                    break;
                case 6:  // flower pupil
                    for (int i = 0; i < 5; ++i) {
                        double a = i * 2 * M_PI / 5 + M_PI / 2;
                        // Starts a separate outline for each petal; otherwise cairo would draw a
                        // line from the end of one arc to the start of the next. All the circles
                        // turn the same way, so their overlaps stay filled under the default
                        // winding rule.
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, c.x + 7 * std::cos(a), c.y + 7 * std::sin(a), 6, 0, 2 * M_PI);
                    }
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, c.x, c.y, 6, 0, 2 * M_PI);
                    break;
                case 5:  // a slender upright cat's pupil
                    // The unit circle becomes an ellipse 11 wide and 34 high.
                    cairo_save(cr);
                    cairo_translate(cr, c.x, c.y);
                    cairo_scale(cr, 5.5, 17);
                    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                    cairo_restore(cr);
                    break;
                case 7:  // diamond pupil
                    cairo_move_to(cr, c.x, c.y + 15);
                    cairo_line_to(cr, c.x + 10, c.y);
                    cairo_line_to(cr, c.x, c.y - 15);
                    cairo_line_to(cr, c.x - 10, c.y);
                    cairo_close_path(cr);
                    break;
                default: cairo_arc(cr, c.x, c.y, style == 4 ? 15 : 13, 0, 2 * M_PI); break;
            }
            cairo_fill(cr);
            if (style == 3) {  // spokes
                colour(cr, lighter(iris, 0.6), 0.8);
                cairo_set_line_width(cr, 2);
                // Twelve spokes, 30 degrees apart, from just outside the pupil's radius of 13 to
                // 24, well inside the iris's 30.
                for (int i = 0; i < 12; ++i) {
                    double a = i * M_PI / 6;
                    cairo_new_path(cr);
                    cairo_move_to(cr, c.x + 14 * std::cos(a), c.y + 14 * std::sin(a));
                    cairo_line_to(cr, c.x + 24 * std::cos(a), c.y + 24 * std::sin(a));
                    cairo_stroke(cr);
                }
            }
            if (style == 5) {  // tiny stars twinkling round the pupil
                colour(cr, kWhite, 0.95);
                for (int i = 0; i < 6; ++i) {
                    // Larger stars sit at radius 22 and smaller ones at 19, in turn. The farthest
                    // tip is at most 22 + 5.6 = 27.6 from the centre, so the stars stay within the
                    // iris.
                    const double a = 0.2 + i * M_PI / 3, rr = i % 2 ? 19 : 22, s = i % 2 ? 4.2 : 5.6;
                    const double x = c.x + rr * std::cos(a), y = c.y + rr * std::sin(a);
                    cairo_new_path(cr);
                    cairo_move_to(cr, x, y + s);
                    // Both control points lie at the star's own centre, which pulls the sides
                    // inwards and leaves four sharp points.
                    cairo_curve_to(cr, x, y, x, y, x + s, y);
                    cairo_curve_to(cr, x, y, x, y, x, y - s);
                    cairo_curve_to(cr, x, y, x, y, x - s, y);
                    cairo_curve_to(cr, x, y, x, y, x, y + s);
                    cairo_fill(cr);
                }
            }
            if (style == 8 || style == 0) {  // a ring of a lighter shade
                colour(cr, lighter(iris, 0.55), 0.9);
                cairo_set_line_width(cr, 3);
                cairo_new_path(cr);
                // Radius 19 with a width of 3 covers 17.5 to 20.5, clear of the round pupil at 13.
                cairo_arc(cr, c.x, c.y, 19, 0, 2 * M_PI);
                cairo_stroke(cr);
            }
            // highlights
            colour(cr, kWhite, 0.95);
            cairo_new_path(cr);
            // Placed at the upper right in both eyes, not mirrored, as if one light shone on the
            // two of them.
            cairo_arc(cr, c.x + 9, c.y + 9, style == 4 ? 9 : 7, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_arc(cr, c.x - 9, c.y - 9, style == 4 ? 5 : 3.5, 0, 2 * M_PI);
            cairo_fill(cr);
            if (style == 4 || style == 1) {  // extra twinkle
                cairo_new_path(cr);
                double x = c.x - 12, y = c.y + 12, s = 6;
                cairo_move_to(cr, x, y + s);
                cairo_curve_to(cr, x, y, x, y, x + s, y);
                cairo_curve_to(cr, x, y, x, y, x, y - s);
                cairo_curve_to(cr, x, y, x, y, x - s, y);
                cairo_curve_to(cr, x, y, x, y, x, y + s);
                cairo_fill(cr);
            }
        }
    });
}

// Paints a skin-coloured lid over the area of each eye, grown by 5 past the opening in the body so
// that no eye white is left at the edge, then the lash line. It depends on the girl just for her
// skin colours.
void drawClosedEyes(cairo_t* cr, int n) {
    const GirlLook& g = girl(n);
    inGroup(cr, [&] {
        for (Pt c : {kEyeL, kEyeR}) {
            cairo_new_path(cr);
            eyePath(cr, c, 5);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, c.y + kEyeTop, 0, c.y - kEyeBottom);
            Rgb top = mix(g.skin, g.skinShade, 0.7);
            cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
            cairo_pattern_add_color_stop_rgb(p, 1, g.skin.r, g.skin.g, g.skin.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            // the closed lid: a happy downward curve with a few lashes
            colour(cr, kInk);
            cairo_set_line_width(cr, 5.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_new_path(cr);
            cairo_move_to(cr, c.x - kEyeA, c.y + 2);
            // The middle of the line falls to 17.5 below c.y (0.25 * 2 - 0.75 * 24), while the
            // corners stay 2 above it.
            cairo_curve_to(cr, c.x - 24, c.y - 24, c.x + 24, c.y - 24, c.x + kEyeA, c.y + 2);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 3.5);
            for (int i = 0; i < 4; ++i) {
                double t = 0.2 + i * 0.2;
                // points on the curve (cubic with the same controls)
                double u = 1 - t;
                // These controls must match the lid curve above, or the lashes come off the line.
                // At t = 0.2 the height is 0.52 * 2 - 0.48 * 24, about 10.5 below c.y.
                double x = u * u * u * (c.x - kEyeA) + 3 * u * u * t * (c.x - 24) + 3 * u * t * t * (c.x + 24) +
                           t * t * t * (c.x + kEyeA);
                double y = u * u * u * (c.y + 2) + 3 * u * u * t * (c.y - 24) + 3 * u * t * t * (c.y - 24) +
                           t * t * t * (c.y + 2);
                // Leans the lashes away from the middle of the eye: -4.8, -1.6, 1.6 and 4.8 for
                // the four of them.
                double dx = (t - 0.5) * 16;
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + dx, y - 11);
                cairo_stroke(cr);
            }
        }
    });
}

void drawEyeliner(cairo_t* cr) {
    inGroup(cr, [&] {
        colour(cr, hex(0x2b1b24));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (Pt c : {kEyeL, kEyeR}) {
            const bool left = c.x < kFaceX;
            cairo_new_path(cr);
            // Follows the upper lid of eyePath grown by 1, so the line sits on the edge of the
            // opening and covers the thinner lid line from drawBody.
            const double a = kEyeA + 1, t = (kEyeTop + 1) * 4 / 3;
            cairo_move_to(cr, c.x - a, c.y + 2);
            cairo_curve_to(cr, c.x - a, c.y + t, c.x + a, c.y + t, c.x + a, c.y + 2);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            // a small flick at the outer corner
            const double s = left ? -1 : 1;
            const double ox = c.x + s * a;
            cairo_new_path(cr);
            cairo_move_to(cr, ox - s * 10, c.y + 14);
            // The tip lies 14 outside the corner and 14 above the eye's centre line; the way back
            // to the corner closes a solid wedge.
            cairo_curve_to(cr, ox, c.y + 8, ox + s * 6, c.y + 8, ox + s * 14, c.y + 14);
            cairo_line_to(cr, ox + s * 2, c.y + 2);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    });
}

// The order matters: the whites and irises go first because drawBody leaves openings that show
// them, and the liner, lashes and hair lie on top. Style -1 gives the irises a plain round pupil
// with none of the extras tied to a style number.
void drawGirl(cairo_t* cr, int n) {
    drawEyeWhites(cr);
    drawIrises(cr, girl(n).iris, -1);
    drawBody(cr, n);
    drawEyeliner(cr);
    drawLashes(cr, 0);
    drawHair(cr, n, false);
}

}  // namespace art::close
