// The pointing hand of the hint: a small cartoon hand in a puffy pink sleeve, index finger pointing
// straight down, with a thick white sticker rim so it reads over the girl's face as well as over
// the bars. The fingertip sits where the game's look header says, so the game can place it there.
#include "art.hpp"
#include "common/HintLook.hpp"
#include "ui_draw.hpp"

namespace art {
namespace {

using namespace ui;

const Rgb kSkin = hex(0xffd7b5);
const Rgb kSleeve = hex(0xff8fc4);
const Rgb kCuff = hex(0xfff4fa);
constexpr double kRim = 9;  // the white sticker rim

// The parts of the hand in the fingertip's frame (tip at the origin, y up), back to front.
void sleeve(cairo_t* cr) { roundRect(cr, -14, 100, 76, 24, 10); }
void cuff(cairo_t* cr) { roundRect(cr, -18, 90, 82, 16, 8); }
void fist(cairo_t* cr) { roundRect(cr, -16, 42, 72, 56, 24); }
void finger(cairo_t* cr) { roundRect(cr, -12, 0, 24, 70, 12); }
void thumb(cairo_t* cr) { ellipse(cr, -10, 74, 11, 19); }

void drawHand(cairo_t* cr) {
    void (*parts[])(cairo_t*) = {sleeve, cuff, fist, finger, thumb};
    // The rim first, under everything, then a soft shadow, then the parts.
    for (auto part : parts) {
        part(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 2 * kRim);
        colour(cr, {1, 1, 1});
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 3, -3);
    for (auto part : {fist, finger}) {
        part(cr);
        shadowFill(cr, 0.12);
    }
    cairo_restore(cr);

    sleeve(cr);
    paintGrad(cr, kSleeve, 3.5);
    cuff(cr);
    paint(cr, kCuff, 3);
    fist(cr);
    paintGrad(cr, kSkin, 3.5);
    // The curled fingers: two soft creases across the front of the fist.
    Rgb crease = outlineOf(kSkin);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    colour(cr, crease, 0.8);
    for (double x : {26.0, 41.0}) {
        cairo_move_to(cr, x, 46);
        cairo_curve_to(cr, x - 3, 56, x - 3, 66, x, 74);
        cairo_stroke(cr);
    }
    finger(cr);
    paintGrad(cr, kSkin, 3.5);
    // The fingernail, near the tip.
    roundRect(cr, -6, 5, 12, 13, 5);
    colour(cr, hex(0xffeef0));
    cairo_fill(cr);
    thumb(cr);
    paintGrad(cr, kSkin, 3);
    shine(cr, 0, 34, 12, 0.35);
}

}  // namespace

void drawHint() {
    const int w = look::kHintHandWidth, h = look::kHintHandHeight;
    picture(w, h, look::kHintHand, [&](cairo_t* cr) {
        // From the picture's centre to the fingertip, then lean the hand a little to the right.
        cairo_translate(cr, look::kHintTipX - w / 2.0, look::kHintTipY - h / 2.0);
        cairo_rotate(cr, -0.17);
        cairo_translate(cr, 0, kRim * 0.4);
        drawHand(cr);
    });
}

}  // namespace art
