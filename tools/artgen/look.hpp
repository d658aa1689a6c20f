// Who each girl is and what the salon's hair pictures are, written once: every painter of a girl
// (the menu group, her card, the spa and make-up close-up, the full-length dress-up figure and the
// panel icons) reads these tables and draws the same girl at its own scale.
#pragma once
#include "art.hpp"
#include "core/Look.hpp"

namespace art {

// A hair cut, drawn by the close-up hair painter and by the full-length one alike.
enum class HairCut {
    LongWaves,     // long wavy hair over both shoulders, a side-swept fringe
    SidePonytail,  // a high ponytail swinging out on her left (the right of the picture), blunt bangs
    TwoPuffs,      // two round curly buns high on the sides of the head, a curly fringe
    LongStraight,  // long straight hair from a middle parting, no fringe
    HighPonytail,  // a longer high ponytail on the same side, a side-swept fringe
    CurlyBob,      // a round curly bob down to the jaw
    LowPigtails,   // two short bunches at the ears, tied with ribbons, a middle parting
    BalletBun,     // hair combed up into a bun on top, curls framing the face
    SideBraid,     // one braid over her left shoulder, a side-swept fringe
    Pixie,         // a short pixie cut with a big bow
    Ringlets,      // long ringlets from a middle parting under a crown of flowers
    BigPuffs,      // two big curly puffs from a middle parting
};

// A head of hair: its cut, its colour (the colour a child sees in the panel), the shade under it,
// and the colour of its band, ribbon, clip or flowers.
struct HairLook {
    HairCut cut;
    Rgb colour, shade, trim;
};

enum class Nose { Button, Upturned, Wide };
enum class Mark { None, Freckles, BeautyMark };

// One girl, whichever picture she is in. The outline of the face is the same for the three girls:
// the spa's mask and dirt and every make-up picture are drawn once for all of them, so they are told
// apart by skin, eyes, brows, nose, marks, mouth and hair.
struct GirlLook {
    Rgb skin, skinShade;
    Rgb hair, hairShade;  // her own hair's colour and shade (also in `ownHair`)
    Rgb iris, lips, cheek;
    HairCut cut;
    Rgb hairTrim;
    Rgb brow;
    double browWeight;  // 1 for the lightest brows
    double browArch;    // 0 a gentle curve, 1 a high arch
    Nose nose;
    Mark mark;
    double mouthWidth;   // 1 for the narrowest mouth
    double lipFullness;  // 1 for the thinnest upper lip
    Rgb top, topTrim;    // the top she wears in the close-up pictures
    int topPattern;      // 0 dots, 1 stripes, 2 little hearts
    // Her own hair as a head of hair, for the hair painters.
    HairLook ownHair() const { return {cut, hair, hairShade, hairTrim}; }
};

constexpr int kGirls = ::look::kGirls;
// Girl 1 to kGirls; any other number gives girl 1.
const GirlLook& girl(int n);

// The number of hair pictures the salon offers (its hair items 2 to 10 put on pictures 1 to 9).
constexpr int kSalonHairs = 9;
// Hair picture p, 1 to kSalonHairs, painted in itemColour(p + 1), the colour of the panel item that
// puts it on; any other number gives picture 1.
const HairLook& salonHair(int p);

}  // namespace art
