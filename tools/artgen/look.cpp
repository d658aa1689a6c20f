#include "look.hpp"

namespace art {

namespace {

Rgb deeper(Rgb c, double t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t)}; }
Rgb paler(Rgb c, double t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t}; }

}  // namespace

const GirlLook& girl(int n) {
    // 1: fair skin, long golden waves, blue eyes, soft brows, a button nose.
    // 2: warm tan skin, a chestnut side ponytail, green eyes, arched brows, freckles.
    // 3: deep brown skin, two black curly buns, amber eyes, bold brows, a beauty mark, full lips.
    static const GirlLook girls[kGirls] = {
        {hex(0xffe0cc), hex(0xf2c2a6), hex(0xf7c948), hex(0xd9a21b), hex(0x4a90d9), hex(0xe8747c), hex(0xff9fa8),
         HairCut::LongWaves, hex(0xff7eb9), deeper(hex(0xd9a21b), 0.35), 1.0, 0.0, Nose::Button, Mark::None, 1.0, 1.0,
         hex(0xbfaef7), hex(0xffffff), 0},
        {hex(0xe9b98f), hex(0xd29c71), hex(0x8b4a2b), hex(0x6a3219), hex(0x3fa36b), hex(0xd0606a), hex(0xf08a8a),
         HairCut::SidePonytail, hex(0x8fdcc2), deeper(hex(0x6a3219), 0.1), 1.12, 1.0, Nose::Upturned, Mark::Freckles,
         1.0, 1.0, hex(0x8fdcc2), hex(0xffffff), 1},
        {hex(0x9a6440), hex(0x7e4e30), hex(0x2b1d1a), hex(0x140c0a), hex(0xc9891e), hex(0xb9505e), hex(0xd6707a),
         HairCut::TwoPuffs, hex(0xffd93d), deeper(hex(0x140c0a), 0.1), 1.3, 0.3, Nose::Wide, Mark::BeautyMark, 1.07,
         1.33, hex(0xffa58f), hex(0xfff1c9), 2},
    };
    if (n < 1 || n > kGirls) n = 1;
    return girls[n - 1];
}

const HairLook& salonHair(int p) {
    static const HairLook* table = [] {
        static HairLook t[kSalonHairs + 1];
        const HairCut cuts[kSalonHairs + 1] = {HairCut::LongStraight, HairCut::LongStraight, HairCut::HighPonytail,
                                               HairCut::CurlyBob,     HairCut::LowPigtails,  HairCut::BalletBun,
                                               HairCut::SideBraid,    HairCut::Pixie,        HairCut::Ringlets,
                                               HairCut::BigPuffs};
        for (int q = 1; q <= kSalonHairs; ++q) {
            const Rgb c = itemColour(q + 1);
            // each hair's band or ribbon in another item's colour; the crown's flowers are white, the
            // pixie's bow pink
            Rgb trim = paler(itemColour(((q + 4) % 10) + 1), 0.1);
            if (cuts[q] == HairCut::Ringlets) trim = hex(0xffffff);
            if (cuts[q] == HairCut::Pixie) trim = hex(0xff7eb9);
            t[q] = {cuts[q], c, deeper(c, 0.28), trim};
        }
        t[0] = t[1];
        return t;
    }();
    if (p < 1 || p > kSalonHairs) p = 1;
    return table[p];
}

}  // namespace art
