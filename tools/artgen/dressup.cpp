// The full-length dress-up girl: her body, eyes and the make-up she brings from the make-up level.
//
// The make-up layers are the make-up level's looks in small, drawn by the close-up girl's own
// drawing functions: the make-up level turns item k into the picture numbered k - 1, and the picture
// numbered m here is close-up look m, so what a child picked in the make-up panel is what the girl
// still wears when she comes to dress up. The eye whites, eyeballs and the holes in the body all use
// the same eye opening, so the eyes show through the face exactly where the lids are.
#include <cmath>

#include "closeup_model.hpp"
#include "dressup_common.hpp"
#include "scenes/dressup/DressupLook.hpp"

namespace art {
namespace dress {
namespace {

const Rgb kLiner = hex(0x2a1a22);
const Rgb kWhite = hex(0xffffff);
const Rgb kGold = hex(0xf4c542);

// A picture of the figure, the size of the box cropped around where the scene places it.
struct Crop {
    const dressup::LayerLook& look;
    int w, h;
};
constexpr Crop kBody{dressup::kBodyLayer, 320, 940};
constexpr Crop kEyeWhite{dressup::kEyeWhiteLayer, 124, 48};
constexpr Crop kEyeball{dressup::kEyeballLayer, 124, 48};
constexpr Crop kEyeShadow{dressup::kEyeShadowLayer, 136, 60};
constexpr Crop kEyeliner{dressup::kEyelinerLayer, 136, 52};
constexpr Crop kBlush{dressup::kBlushLayer, 164, 48};
constexpr Crop kEyelash{dressup::kEyelashLayer, 150, 68};
constexpr Crop kLips{dressup::kLipsLayer, 60, 36};

// The picture `name` of the figure, cropped as `p`.
void drawLayer(const std::string& name, const Crop& p, const std::function<void(cairo_t*)>& draw) {
    layer(name, p.w, p.h, p.look.position.x, p.look.position.y, draw);
}
// Its one picture, or the one numbered n.
void drawLayer(const Crop& p, const std::function<void(cairo_t*)>& draw) { drawLayer(p.look.picture, p, draw); }
void drawLayer(const Crop& p, int n, const std::function<void(cairo_t*)>& draw) {
    drawLayer(numbered(p.look.picture, n), p, draw);
}

// ---------------------------------------------------------------- body

// A relaxed arm: the upper arm rounds over the shoulder and narrows to the elbow, where the arm
// bends a little outwards; the forearm tapers to a slim wrist just above the hand.
void armPath(cairo_t* cr) {
    cairo_move_to(cr, kCx + 46, 746);
    cairo_curve_to(cr, kCx + 66, 748, kCx + 76, 712, kCx + 80, 680);
    cairo_curve_to(cr, kCx + 82, 664, kCx + 85, 654, kCx + 87, 646);  // the elbow's point
    cairo_curve_to(cr, kCx + 92, 626, kCx + 98, 600, kCx + 102, 574);
    cairo_line_to(cr, kCx + 103, 560);  // the wrist, ending inside the palm
    cairo_line_to(cr, kCx + 95, 558);
    cairo_line_to(cr, kCx + 92, 572);
    cairo_curve_to(cr, kCx + 86, 596, kCx + 78, 622, kCx + 72, 646);
    cairo_curve_to(cr, kCx + 69, 656, kCx + 66, 666, kCx + 64, 676);  // the inside of the elbow
    cairo_curve_to(cr, kCx + 60, 694, kCx + 56, 706, kCx + 44, 712);
    cairo_close_path(cr);
}

// One finger of the hand's frame: a slim rounded capsule from its knuckle (x, y) hanging `len`
// long, turned by `turn` so the fingers fan out a little and curl softly inwards.
void finger(cairo_t* cr, double x, double y, double len, double w, double turn) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    ellipse(cr, 0, -len / 2, w, len / 2 + w * 0.4);
    cairo_restore(cr);
}

// Her hand in the hand's own frame: the back of the hand, four fingers hanging relaxed (the middle
// ones longest, each a little apart at the tip) and the thumb in front.
void handShape(cairo_t* cr) {
    ellipse(cr, 0, 3.5, 8.2, 9);
    finger(cr, -5.2, -1.5, 10.5, 2.2, -0.16);
    finger(cr, -1.8, -2.5, 13.5, 2.3, -0.05);
    finger(cr, 1.8, -2.5, 13, 2.3, 0.05);
    finger(cr, 5.2, -1, 10, 2.1, 0.18);
    finger(cr, -8, 3, 9, 2.6, -0.5);  // the thumb
}

void handPath(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kCx + kHandDx, kHandY);
    cairo_rotate(cr, 0.35);
    handShape(cr);
    cairo_restore(cr);
}

void legPath(cairo_t* cr) {
    cairo_move_to(cr, kCx + 2, 480);
    cairo_line_to(cr, kCx + 47, 530);
    cairo_curve_to(cr, kCx + 48, 450, kCx + 40, 390, kCx + 38, 340);
    cairo_curve_to(cr, kCx + 36, 280, kCx + 31, 220, kCx + 30, 170);
    cairo_line_to(cr, kCx + 13, 170);
    cairo_curve_to(cr, kCx + 12, 230, kCx + 7, 290, kCx + 8, 340);
    cairo_curve_to(cr, kCx + 9, 400, kCx + 4, 440, kCx + 2, 480);
    cairo_close_path(cr);
}

void footPath(cairo_t* cr) { ellipse(cr, kCx + 28, 143, 20, 11); }

void torsoPath(cairo_t* cr) {
    auto side = [cr](double s) {
        // from the neck down the shoulder, the side and the hip of one side
        cairo_curve_to(cr, kCx + s * 20, 756, kCx + s * 36, 750, kCx + s * kShoulderDx, 744);
        cairo_curve_to(cr, kCx + s * 64, 738, kCx + s * 58, 720, kCx + s * 52, 712);
        cairo_curve_to(cr, kCx + s * 46, 680, kCx + s * kWaistDx, 650, kCx + s * kWaistDx, kWaistY);
        cairo_curve_to(cr, kCx + s * kWaistDx, 590, kCx + s * 50, 560, kCx + s * kHipDx, kHipY);
        cairo_line_to(cr, kCx + s * 30, 470);
    };
    cairo_move_to(cr, kCx - kNeckHalfW, kNeckBase + 4);
    side(-1);
    cairo_line_to(cr, kCx + 30, 470);
    // back up the other side in reverse
    cairo_line_to(cr, kCx + kHipDx, kHipY);
    cairo_curve_to(cr, kCx + 50, 560, kCx + kWaistDx, 590, kCx + kWaistDx, kWaistY);
    cairo_curve_to(cr, kCx + kWaistDx, 650, kCx + 46, 680, kCx + 52, 712);
    cairo_curve_to(cr, kCx + 58, 720, kCx + 64, 738, kCx + kShoulderDx, 744);
    cairo_curve_to(cr, kCx + 36, 750, kCx + 20, 756, kCx + kNeckHalfW, kNeckBase + 4);
    cairo_close_path(cr);
}

void neckPath(cairo_t* cr) {
    cairo_rectangle(cr, kCx - kNeckHalfW, kNeckBase - 4, 2 * kNeckHalfW, kNeckTop - kNeckBase + 14);
}

template <class F>
std::function<void(cairo_t*)> mirrored(F f) {
    return [f](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 2 * kCx, 0);
        cairo_scale(cr, -1, 1);
        f(cr);
        cairo_restore(cr);
    };
}

void drawBody(cairo_t* cr, int n) {
    const GirlLook& g = girl(n);
    Rgb line = outlineOf(g.skinShade);

    // Limbs and trunk as one outlined skin shape.
    blob(cr,
         {legPath, mirrored(legPath), footPath, mirrored(footPath), armPath, mirrored(armPath), handPath,
          mirrored(handPath), torsoPath, neckPath},
         g.skin, line, 1.8);

    // The fingers told apart, and a soft crease inside each elbow.
    bothSides(cr, [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, kCx + kHandDx, kHandY);
        cairo_rotate(c, 0.35);
        for (double x : {-3.5, 0.0, 3.5}) {
            cairo_move_to(c, x, -2);
            cairo_line_to(c, x + x * 0.04, -10);
        }
        // the knuckles' soft line across the back of the hand
        cairo_move_to(c, -6, -0.5);
        cairo_curve_to(c, -2, -2, 2, -2, 6, 0);
        cairo_restore(c);
        strokeLine(c, line, 0.9, 0.65);
        cairo_move_to(c, kCx + 71, 652);
        cairo_curve_to(c, kCx + 74, 650, kCx + 77, 651, kCx + 79, 654);
        strokeLine(c, g.skinShade, 1.4, 0.8);
    });

    // Soft shading: the inside of the legs and the shadow under the chin.
    cairo_new_path(cr);
    ellipse(cr, kCx, kNeckTop - 6, 15, 9);
    colour(cr, g.skinShade, 0.8);
    cairo_fill(cr);
    bothSides(cr, [&](cairo_t* c) {
        cairo_move_to(c, kCx + 11, 460);
        cairo_curve_to(c, kCx + 8, 400, kCx + 12, 300, kCx + 15, 180);
        strokeLine(c, g.skinShade, 4, 0.55);
        // knee
        cairo_move_to(c, kCx + 18, 345);
        cairo_curve_to(c, kCx + 22, 340, kCx + 28, 340, kCx + 32, 345);
        strokeLine(c, line, 1.3, 0.5);
    });

    // A plain slip under the dress, with a little bow.
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 46, 712);
    cairo_curve_to(cr, kCx - 20, 716, kCx + 20, 716, kCx + 46, 712);
    cairo_curve_to(cr, kCx + 40, 680, kCx + 38, 650, kCx + 38, 620);
    cairo_curve_to(cr, kCx + 38, 590, kCx + 48, 560, kCx + 46, 520);
    cairo_line_to(cr, kCx + 44, 482);
    cairo_curve_to(cr, kCx + 20, 476, kCx - 20, 476, kCx - 44, 482);
    cairo_line_to(cr, kCx - 46, 520);
    cairo_curve_to(cr, kCx - 48, 560, kCx - 38, 590, kCx - 38, 620);
    cairo_curve_to(cr, kCx - 38, 650, kCx - 40, 680, kCx - 46, 712);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xfdf3f7), hex(0xd8c3cd), 1.5);

    // Ears, then the head over them.
    blob(cr,
         {[](cairo_t* c) { ellipse(c, kCx + kEarDx, kEarY, 10, 14); },
          [](cairo_t* c) { ellipse(c, kCx - kEarDx, kEarY, 10, 14); }},
         g.skin, line, 1.8);
    bothSides(cr, [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_arc(c, kCx + kEarDx + 1, kEarY, 5, -1.2, 1.2);
        strokeLine(c, g.skinShade, 2);
    });
    cairo_new_path(cr);
    ellipse(cr, kCx, kHeadCy, kHeadRx, kHeadRy);
    fillOutlined(cr, g.skin, line, 2.2);

    // The eyes are holes: the eye whites and eyeballs lie behind the body.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    eyeOpening(cr, kCx + kEyeDx);
    eyeOpening(cr, kCx - kEyeDx);
    cairo_fill(cr);
    cairo_restore(cr);
    // a soft crease over each lid
    bothSides(cr, [&](cairo_t* c) {
        double ex = kCx + kEyeDx;
        cairo_move_to(c, ex - 12, kEyeY + 13);
        cairo_curve_to(c, ex - 5, kEyeY + 18, ex + 6, kEyeY + 18, ex + 13, kEyeY + 12);
        strokeLine(c, g.skinShade, 1.4, 0.9);
    });

    // Eyebrows of her look's weight, arch and colour.
    const double browW = 3.0 * g.browWeight, arch = 4 + 3 * g.browArch;
    bothSides(cr, [&](cairo_t* c) {
        double ex = kCx + kEyeDx;
        cairo_move_to(c, ex - 12, kEyeY + 24);
        cairo_curve_to(c, ex - 5, kEyeY + 24 + arch, ex + 6, kEyeY + 24 + arch, ex + 13, kEyeY + 22);
        strokeLine(c, g.brow, browW);
    });

    // Her nose, in small.
    const Rgb noseLine = darker(g.skinShade, 0.18);
    switch (g.nose) {
        case Nose::Button:
            cairo_move_to(cr, kCx - 3.5, 838);
            cairo_curve_to(cr, kCx - 1.5, 834.5, kCx + 1.5, 834.5, kCx + 3.5, 838);
            break;
        case Nose::Upturned:
            cairo_move_to(cr, kCx + 0.5, 846);
            cairo_curve_to(cr, kCx + 2, 841, kCx + 4.5, 838, kCx + 2, 835.5);
            cairo_curve_to(cr, kCx + 0.5, 834.5, kCx - 2, 835, kCx - 3.5, 836.5);
            break;
        case Nose::Wide:  // two round wings either side of the tip
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, kCx + s * 4.5, 839);
                cairo_curve_to(cr, kCx + s * 6.5, 837, kCx + s * 6, 834.5, kCx + s * 3.2, 834.5);
            }
            break;
    }
    strokeLine(cr, noseLine, 2.2);
    // a natural warmth on the cheeks, not blush
    bothSides(cr, [&](cairo_t* c) {
        cairo_new_path(c);
        ellipse(c, kCx + kCheekDx, kCheekY, 11, 7);
        colour(c, mix(g.cheek, g.skinShade, 0.45), 0.18);
        cairo_fill(c);
    });
    if (g.mark == Mark::Freckles) {
        bothSides(cr, [&](cairo_t* c) {
            cairo_new_path(c);
            for (auto [dx, dy] : {std::pair{-6.0, 3.0}, {0.0, 5.0}, {5.0, 1.5}, {-1.0, -1.0}})
                circle(c, kCx + kCheekDx - 8 + dx, kCheekY + 6 + dy, 1.1);
            colour(c, darker(g.skinShade, 0.3), 0.7);
            cairo_fill(c);
        });
    } else if (g.mark == Mark::BeautyMark) {  // on her left cheek, as in the close-up
        cairo_new_path(cr);
        circle(cr, kCx + 26, kMouthY + 6, 1.5);
        colour(cr, darker(g.skinShade, 0.45));
        cairo_fill(cr);
    }

    // Her own small smile.
    const double hw = 9 * g.mouthWidth, up = 7 * g.lipFullness;
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - hw, kMouthY + 2);
    cairo_curve_to(cr, kCx - 4, kMouthY + 3.5, kCx + 4, kMouthY + 3.5, kCx + hw, kMouthY + 2);
    cairo_curve_to(cr, kCx + hw * 0.67, kMouthY - up, kCx - hw * 0.67, kMouthY - up, kCx - hw, kMouthY + 2);
    cairo_close_path(cr);
    const Rgb lip = mix(g.skinShade, g.lips, 0.32);  // her own lips, not lipstick
    fillOutlined(cr, lip, darker(lip, 0.35), 1.4);
}

// ---------------------------------------------------------------- eyes

void drawEyeWhites(cairo_t* cr) {
    cairo_new_path(cr);
    eyeOpening(cr, kCx + kEyeDx, 2);
    eyeOpening(cr, kCx - kEyeDx, 2);
    fillVertical(cr, kEyeY - 12, kEyeY + 16, hex(0xf3eef6), kWhite, false);
}

void drawEyeliner(cairo_t* cr) {
    bothSides(cr, [&](cairo_t* c) {
        double ex = kCx + kEyeDx;
        cairo_new_path(c);
        upperLid(c, ex);
        cairo_line_to(c, ex + kEyeHalfW + 3.5, kEyeY + 2.5);  // a tiny flick at the outer corner
        strokeLine(c, kLiner, 2.8);
        double y = kEyeY - 1, w = kEyeHalfW;
        cairo_move_to(c, ex + w, y);
        cairo_curve_to(c, ex + w - 2, y - 12, ex - w + 2, y - 12, ex - w, y);
        strokeLine(c, kLiner, 1.0, 0.4);
    });
}

// ---------------------------------------------------------------- make-up

// ---------------------------------------------------------------- jewellery

// ---------------------------------------------------------------- make-up in small

// The make-up she brings from the make-up level is the close-up girl's own make-up, drawn by the
// very same functions and mapped onto this smaller face: eyes onto eyes, cheeks onto cheeks, lobes
// onto lobes. So whatever a child picked there looks the same here, in shape and in colour.
constexpr double kMini = 0.34;  // the close-up face's eyes, lashes and lips at this face's size

// Maps the close-up point `from` (on the left of the picture) onto (kCx - dx, y) here and its
// mirror image onto (kCx + dx, y), each half of the close-up face onto the same half of this one.
void perSide(cairo_t* cr, close::Pt from, double dx, double y, double s, const std::function<void(cairo_t*)>& draw) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_new_path(cr);
        if (side < 0)
            cairo_rectangle(cr, kCx - 400, y - 400, 400, 800);
        else
            cairo_rectangle(cr, kCx, y - 400, 400, 800);
        cairo_clip(cr);
        const double fromX = side < 0 ? from.x : 2 * close::kFaceX - from.x;
        cairo_translate(cr, kCx + side * dx, y);
        cairo_scale(cr, s, s);
        cairo_translate(cr, -fromX, -from.y);
        draw(cr);
        cairo_restore(cr);
    }
}

// Maps the close-up point `from` onto (kCx, y) here.
void centred(cairo_t* cr, close::Pt from, double y, double s, const std::function<void(cairo_t*)>& draw) {
    cairo_save(cr);
    cairo_translate(cr, kCx, y);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -from.x, -from.y);
    draw(cr);
    cairo_restore(cr);
}

void drawEyeballs(cairo_t* cr, Rgb iris, int style) {
    perSide(cr, close::kEyeL, kEyeDx, kEyeY, kMini, [&](cairo_t* k) { close::drawIrises(k, iris, style); });
}
void drawEyelashes(cairo_t* cr, int m) {
    perSide(cr, close::kEyeL, kEyeDx, kEyeY, kMini, [&](cairo_t* k) { close::drawLashes(k, m); });
}
void drawEyeShadow(cairo_t* cr, int m) {
    perSide(cr, close::kEyeL, kEyeDx, kEyeY, kMini, [&](cairo_t* k) { close::drawEyeshadow(k, m); });
}
void drawBlush(cairo_t* cr, int m) {
    perSide(cr, close::kCheekL, kCheekDx, kCheekY, 0.36, [&](cairo_t* k) { close::drawBlush(k, m); });
}
void drawLips(cairo_t* cr, int m) {
    centred(cr, close::kMouth, kMouthY, kMini, [&](cairo_t* k) { close::drawLips(k, m); });
}

}  // namespace

void drawFigureLayers() {
    for (int n = 1; n <= look::kGirls; ++n) {
        drawLayer(kBody, n, [n](cairo_t* cr) { drawBody(cr, n); });
        drawLayer(numbered(kEyeball.look.ownPicture, n), kEyeball,
                  [n](cairo_t* cr) { drawEyeballs(cr, girl(n).iris, -1); });
    }
    drawLayer(kEyeWhite, drawEyeWhites);
    drawLayer(kEyeliner, drawEyeliner);
    // Eyeball pictures 1 to 8 (eyeball items 2 to 9; item 1 is her own eyes).
    for (int m = 1; m < look::kMakeupItems; ++m)
        drawLayer(kEyeball, m, [m](cairo_t* cr) { drawEyeballs(cr, itemColour(m + 1), m); });
    // Pictures 0 to 8 for the families that show item k as picture k - 1.
    for (int m = 0; m < look::kMakeupItems; ++m) {
        drawLayer(kEyelash, m, [m](cairo_t* cr) { drawEyelashes(cr, m); });
        drawLayer(kEyeShadow, m, [m](cairo_t* cr) { drawEyeShadow(cr, m); });
        drawLayer(kBlush, m, [m](cairo_t* cr) { drawBlush(cr, m); });
        drawLayer(kLips, m, [m](cairo_t* cr) { drawLips(cr, m); });
    }
}

}  // namespace dress

void drawDressupGirl() {
    dress::drawFigureLayers();
    dress::drawHairLayers();
}

}  // namespace art
