// The close-up girl of the spa and make-up levels, drawn as one model in design coordinates.
//
// Every face layer is drawn where it sits on this model and then cropped around the point where the
// game places that picture, so the layers line up on the face by construction. The model is laid out
// where the spa level puts the body picture; the make-up level puts the body two units left and two
// up, so make-up-only layers are drawn with that shift (kMakeupShift) to stay on the face there.
#pragma once
#include <cairo.h>

#include "art.hpp"
#include "scenes/makeup/MakeupLook.hpp"
#include "scenes/spa/SpaLook.hpp"

namespace art::close {

struct Pt {
    double x = 0, y = 0;
};

// Spa body position minus make-up body position, the other way round: make-up layers add this.
constexpr Pt kMakeupShift{makeup::kBodyAt.x - spa::kBody.pos.x, makeup::kBodyAt.y - spa::kBody.pos.y};

// Face landmarks of the model (spa framing).
constexpr double kFaceX = 399;     // centre line of the face
constexpr Pt kEyeL{309, 578};      // centre of the left eye (as seen)
constexpr Pt kEyeR{489, 578};      // centre of the right eye
constexpr double kEyeA = 46;       // half width of an eye
constexpr double kEyeTop = 32;     // height of the upper lid above the centre
constexpr double kEyeBottom = 29;  // depth of the lower lid below the centre
constexpr Pt kMouth{401, 426};     // centre of the mouth
constexpr Pt kNose{399, 503};
constexpr Pt kCheekL{300, 488};  // blush spots
constexpr Pt kCheekR{498, 488};
constexpr Pt kLobeL{231, 520};  // ear lobes, where earrings hang
constexpr Pt kLobeR{567, 520};
constexpr double kHeadTop = 795;

// Colour helpers.
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb darker(Rgb c, double f) { return mix(c, Rgb{0, 0, 0}, f); }
inline Rgb lighter(Rgb c, double f) { return mix(c, Rgb{1, 1, 1}, f); }
inline const Rgb kWhite{1, 1, 1};
inline const Rgb kInk{0.23, 0.16, 0.16};  // soft outline colour

// Runs f() into an offscreen group and paints it, so that erasing (DEST_OUT) inside f only affects
// what f drew.
template <class F>
void inGroup(cairo_t* cr, F&& f, double alpha = 1.0) {
    cairo_save(cr);
    cairo_push_group(cr);
    f();
    cairo_pop_group_to_source(cr);
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Shape paths (the current path is replaced).
void headPath(cairo_t* cr);
void eyePath(cairo_t* cr, Pt c, double grow);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A point on the upper lid of the eye centred at c (t 0 = left corner, 1 = right corner) and the
// outward normal there.
Pt upperLid(Pt c, double t, double grow, Pt* normal);
// Fills the whole body outline (head, ears, neck, shoulders) with the current source and operator,
// for erasing back hair.
void fillSilhouette(cairo_t* cr);

// Look 0 of the eye shadow, blush, lipstick, earrings and necklace is the bare face: the first item
// of those panels takes the make-up off, so its pictures are drawn empty.
constexpr int kBareLook = 0;

// Layers of the model.
void drawBody(cairo_t* cr, int girlNo);
void drawEyeWhites(cairo_t* cr);
void drawIrises(cairo_t* cr, Rgb iris, int style);  // style -1: a girl's own eyes
void drawClosedEyes(cairo_t* cr, int girlNo);
void drawEyeliner(cairo_t* cr);
void drawLashes(cairo_t* cr, int style);
void drawEyeshadow(cairo_t* cr, int style);
void drawBlush(cairo_t* cr, int style);
void drawLips(cairo_t* cr, int style);
// Hair in its cut, colour and trim, with the spa's towel band over it when spaBand is set.
void drawHair(cairo_t* cr, const HairLook& look, bool spaBand);
// Hair: style 1 to 3 are the three girls' own hair, 11 to 19 the make-up salon's hair pictures 1 to 9.
void drawHair(cairo_t* cr, int style, bool spaBand);

// The whole girl as the make-up level first shows her (own eyes and hair, plain lashes and liner).
void drawGirl(cairo_t* cr, int girlNo);

// Spa pictures.
void drawSpaLayers();
// Make-up pictures.
void drawMakeupLayers();
// Character choice cards and the main menu group.
void drawFrontGirls();

}  // namespace art::close
