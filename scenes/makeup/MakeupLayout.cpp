/*
 * Fills the name formats in kFamily to get the picture a family's layer shows, from a chosen item
 * or the stored selection.
 */
#include "scenes/makeup/MakeupLayout.hpp"

#include <cstdio>

namespace makeup {

std::string numbered(const char* fmt, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

std::string itemPicture(int f, int k, int character) {
    const Family& family = kFamily[f];
    // Without an ownFormat, item 1 falls through to layer picture 0.
    if (k == 1 && family.ownFormat) return numbered(family.ownFormat, character);
    return numbered(family.layerFormat, k - 1);
}

std::string startPicture(int f, int selection, int character) {
    const Family& family = kFamily[f];
    switch (family.start) {
        case StartPicture::OwnOrMinusOne:
            // Families starting this way need a non-null ownFormat, as hair and eyeball have.
            return selection == 1 ? numbered(family.ownFormat, character) : numbered(family.layerFormat, selection - 1);
        case StartPicture::MinusOne: return numbered(family.layerFormat, selection - 1);
        case StartPicture::Same: break;
    }
    // Nothing is subtracted here: selection 9 gives picture 9, where itemPicture gives 8.
    return numbered(family.layerFormat, selection);
}

}  // namespace makeup
