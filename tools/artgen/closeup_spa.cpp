// The spa level's face pictures: the girl's layers in spa framing and the mask cream (the dark
// circles, the dirt, the pimple, the stray brow hairs, the foam and the drops are SVG sources under
// art/spa).
#include <cmath>
#include <cstdio>

#include "closeup_layer.hpp"
#include "scenes/spa/SpaLook.hpp"

namespace art::close {

namespace {

constexpr Pt kNoShift{0, 0};
const Bounds kEyesBox{250, 536, 548, 622};
const Bounds kHairBox{70, 160, 730, 900};  // the spa's own hair reaches the shoulders at most

// The mask cream; the brush's dab (drawn with the spa tools, like the eye pads and the under-eye
// patches, which are the tools' own pictures) tints the face in about the same mint.
const Rgb kMaskGreen = hex(0xa8e6a8);

void mask(cairo_t* cr) {
    inGroup(cr, [&] {
        cairo_save(cr);
        cairo_translate(cr, kFaceX, 560);
        cairo_scale(cr, 0.94, 0.95);
        cairo_translate(cr, -kFaceX, -560);
        headPath(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, 800, 758);
        cairo_clip(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(kFaceX - 40, 620, 20, kFaceX, 560, 240);
        Rgb l = lighter(kMaskGreen, 0.35), d = darker(kMaskGreen, 0.12);
        cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
        cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // creamy swirls
        colour(cr, lighter(kMaskGreen, 0.5), 0.6);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double sw[][2] = {{300, 690}, {470, 700}, {280, 470}, {510, 460}, {400, 380}, {400, 640}};
        for (auto& s : sw) {
            cairo_new_path(cr);
            cairo_arc(cr, s[0], s[1], 16, 0.2, 4.4);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        // soft rim
        cairo_save(cr);
        cairo_translate(cr, kFaceX, 560);
        cairo_scale(cr, 0.94, 0.95);
        cairo_translate(cr, -kFaceX, -560);
        headPath(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, 800, 758);
        cairo_clip(cr);
        colour(cr, darker(kMaskGreen, 0.3), 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 200, 758);
        cairo_line_to(cr, 600, 758);
        // holes for the eyes and the mouth
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_new_path(cr);
        eyePath(cr, kEyeL, 11);
        eyePath(cr, kEyeR, 11);
        ellipsePath(cr, kMouth.x, kMouth.y + 2, 44, 24);
        colour(cr, kWhite);
        cairo_fill(cr);
    });
}

// One picture serves every girl, so a stray hair is a mid brown with a darker edge: the golden core
// matches the first girl's fair brows and the edge still shows on the deepest skin.
}  // namespace

// A face layer of the spa girl, cropped around where the spa places it.
template <class F>
void saveFacePart(const spa::FacePart& part, int girlNo, Bounds b, F&& f) {
    char name[64];
    std::snprintf(name, sizeof name, part.picture, girlNo);
    saveLayer(name, part.pos.x, part.pos.y, kNoShift, b, f);
}

void drawSpaLayers() {
    saveFacePart(spa::kEyeWhite, 0, kEyesBox, [](cairo_t* cr) { drawEyeWhites(cr); });
    for (int n = 1; n <= look::kGirls; ++n) {
        saveFacePart(spa::kEyeball, n, kEyesBox, [n](cairo_t* cr) { drawIrises(cr, girl(n).iris, -1); });
        saveFacePart(spa::kBody, n, {115, -14, 685, 800}, [n](cairo_t* cr) { drawBody(cr, n); });
        saveFacePart(spa::kClosedEyes, n, kEyesBox, [n](cairo_t* cr) { drawClosedEyes(cr, n); });
        saveFacePart(spa::kHair, n, kHairBox, [n](cairo_t* cr) { drawHair(cr, n, true); });
    }
    saveFacePart(spa::kMask, 0, {236, 340, 562, 760}, mask);
}

}  // namespace art::close
