// The dress-up level's hair category button, one for each girl: her own face under a salon hair,
// as her hair items show her. Its other category buttons and the item icons of its side panel are
// SVG sources under art/dressup; the hair icons are the make-up's.
#include "scenes/dressup/DressupLook.hpp"
#include "ui_draw.hpp"

namespace art::ui {

void drawDressupPanel() {
    const Rgb t = hex(0xffb3d4);
    // narrowed for the squeezed screen as the other category buttons are
    const std::string sister = numbered(dressup::kButtonPicture, 2);
    for (int g = 1; g <= kGirls; ++g) {
        // 132 across, a fingertip on the squeezed screen; the button drawn for 124 and scaled up
        pictureLike(132, 132, dressup::buttonPicture(0, g), sister, [&](cairo_t* cr) {
            cairo_scale(cr, 1.04, 1.04);
            roundRect(cr, -56, -60, 112, 114, 30);
            shadowFill(cr, 0.22);
            roundRect(cr, -58, -56, 116, 114, 30);
            colour(cr, {1, 1, 1});
            cairo_fill(cr);
            roundRect(cr, -50, -48, 100, 98, 24);
            fillStroke(cr, lighten(t, 0.5), t, outlineOf(t), 4);
            cairo_save(cr);
            cairo_scale(cr, 0.8, 0.8);
            hairIcon(cr, 9, g);
            cairo_restore(cr);
            shine(cr, 0, 10, 50, 0.25);
        });
    }
}

}  // namespace art::ui
