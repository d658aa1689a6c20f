// Make-up icons that draw what the close-up girl wears, through the same drawing functions as her
// layers, so a panel item and the look it puts on cannot drift apart.
#include "ui_worn.hpp"

#include <cmath>

#include "closeup_model.hpp"
#include "fit_draw.hpp"

namespace art::ui {

namespace {
using close::kEyeL;
using close::kFaceX;

// Keeps only the part of the model left (side -1) or right (+1) of the face's centre line.
void half(cairo_t* cr, int side) {
    cairo_new_path(cr);
    if (side < 0)
        cairo_rectangle(cr, -2000, -2000, 2000 + kFaceX, 5000);
    else
        cairo_rectangle(cr, kFaceX, -2000, 4000, 5000);
    cairo_clip(cr);
}
// Regions of the model that hold each look, for measuring its ink.
constexpr InkBox kEyeRegion{200, 480, 200, 200};
constexpr InkBox kLidRegion{236, 528, 150, 150};
constexpr InkBox kPortraitRegion{60, 100, 680, 900};
constexpr InkBox kCheekRegion{200, 400, 200, 180};
constexpr InkBox kMouthRegion{320, 370, 160, 110};
}  // namespace

void wornEye(cairo_t* cr, double x, double y, double w, double h, int irisItem, int shadow, int lash) {
    fitDrawing(
        cr, x, y, w, h,
        [=](cairo_t* k) {
            cairo_save(k);
            half(k, -1);
            // a patch of skin around the eye, as on her face
            const GirlLook& g = girl(1);
            cairo_new_path(k);
            close::ellipsePath(k, kEyeL.x, kEyeL.y + 10, 80, 64);
            colour(k, g.skin);
            cairo_fill(k);
            if (shadow >= 0) close::drawEyeshadow(k, shadow);
            close::drawEyeWhites(k);
            cairo_save(k);
            cairo_new_path(k);
            close::eyePath(k, kEyeL, 4);
            cairo_clip(k);
            if (irisItem >= 2)
                close::drawIrises(k, itemColour(irisItem), irisItem - 1);
            else
                close::drawIrises(k, hex(0x8a6a55), -1);
            cairo_restore(k);
            close::drawEyeliner(k);
            close::drawLashes(k, lash);
            cairo_restore(k);
        },
        8.0, &kEyeRegion);
}

void wornLashes(cairo_t* cr, double x, double y, double w, double h, int lash) {
    fitDrawing(
        cr, x, y, w, h,
        [=](cairo_t* k) {
            cairo_save(k);
            half(k, -1);
            const GirlLook& g = girl(1);
            cairo_new_path(k);
            close::ellipsePath(k, kEyeL.x, kEyeL.y + 8, 66, 52);
            colour(k, g.skin);
            cairo_fill(k);
            close::drawEyeWhites(k);
            cairo_save(k);
            cairo_new_path(k);
            close::eyePath(k, kEyeL, 4);
            cairo_clip(k);
            close::drawIrises(k, hex(0x8a6a55), -1);
            cairo_restore(k);
            close::drawEyeliner(k);
            // the lashes thickened: painted a few times round a small circle, then once in place
            cairo_push_group(k);
            for (int i = 0; i < 8; ++i) {
                cairo_save(k);
                cairo_translate(k, 2.2 * std::cos(i * M_PI / 4), 2.2 * std::sin(i * M_PI / 4));
                close::drawLashes(k, lash);
                cairo_restore(k);
            }
            close::drawLashes(k, lash);
            cairo_pop_group_to_source(k);
            cairo_paint(k);
            cairo_restore(k);
        },
        8.0, &kLidRegion);
}

void wornHair(cairo_t* cr, double x, double y, double w, double h, const HairLook& hair, int who) {
    fitDrawing(
        cr, x, y, w, h,
        [=](cairo_t* k) {
            // her shoulders end in a soft curve, so the portrait sits in the tile like a bust
            cairo_save(k);
            cairo_new_path(k);
            close::ellipsePath(k, kFaceX, 520, 380, 420);
            cairo_clip(k);
            close::drawEyeWhites(k);
            close::drawIrises(k, girl(who).iris, -1);
            close::drawBody(k, who);
            close::drawEyeliner(k);
            close::drawLashes(k, 0);
            close::drawHair(k, hair, false);
            cairo_restore(k);
        },
        8.0, &kPortraitRegion);
}

void wornBlush(cairo_t* cr, double x, double y, double w, double h, int p) {
    fitDrawing(
        cr, x, y, w, h,
        [=](cairo_t* k) {
            cairo_save(k);
            half(k, -1);
            close::drawBlush(k, p);
            cairo_restore(k);
        },
        8.0, &kCheekRegion);
}

void wornLips(cairo_t* cr, double x, double y, double w, double h, int p) {
    fitDrawing(
        cr, x, y, w, h, [=](cairo_t* k) { close::drawLips(k, p); }, 8.0, &kMouthRegion);
}

}  // namespace art::ui
