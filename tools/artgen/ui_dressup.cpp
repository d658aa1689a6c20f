// The dress-up level's five category buttons and the item icons of its side panel. Item icon n
// draws the very dress, glasses, bag or pair of shoes n that the girl then wears (the dress-up
// girl's own drawing, enlarged), so the icon and the worn picture share shape and colour.
#include <cmath>

#include "dressup_wear.hpp"
#include "fit_draw.hpp"
#include "scenes/dressup/DressupLook.hpp"
#include "ui_draw.hpp"
#include "ui_shapes.hpp"

namespace art::ui {
namespace {

// The panel's slots stand 182 or more apart, at screen x 708.5 and 712.5: 100 wide, the icons end
// inside the screen's right edge (768), and match the hair icons the make-up panel shares.
// Icons are laid out for a tile of kLayoutW and shrunk to kItemW.
constexpr int kItemW = 100, kItemH = 150, kLayoutW = 118;

// ---- category buttons ----

void categoryButton(int c) {
    const unsigned tints[] = {0xffb3d4, 0xc3a8ff, 0x8fd8ff, 0xffd08a, 0xa8e6a0};
    Rgb t = hex(tints[c]);
    // 132 across, a fingertip on the squeezed screen; the button drawn for 124 and scaled up
    picture(132, 132, numbered(dressup::kButtonPicture, c + 1), [&](cairo_t* cr) {
        cairo_scale(cr, 1.04, 1.04);
        roundRect(cr, -56, -60, 112, 114, 30);
        shadowFill(cr, 0.22);
        roundRect(cr, -58, -56, 116, 114, 30);
        colour(cr, {1, 1, 1});
        cairo_fill(cr);
        roundRect(cr, -50, -48, 100, 98, 24);
        fillStroke(cr, lighten(t, 0.5), t, outlineOf(t), 4);
        cairo_save(cr);
        switch (c) {
            case 0:
                cairo_scale(cr, 0.8, 0.8);
                hairIcon(cr, 9);
                break;
            case 1:
                cairo_translate(cr, 0, 2);
                cairo_scale(cr, 0.44, 0.44);
                hanger(cr, 0, 96);
                dressShape(cr, itemColour(1), 2, 1.0);
                break;
            // the other categories show one of their own items, as the girl wears it
            case 2: fitDrawing(cr, 0, 2, 78, 50, [](cairo_t* k) { dress::wornGlasses(k, 2); }); break;
            case 3: fitDrawing(cr, 0, 0, 62, 66, [](cairo_t* k) { dress::wornBag(k, 4, false); }); break;
            default: fitDrawing(cr, 0, 0, 70, 62, [](cairo_t* k) { dress::wornShoes(k, 7); }); break;
        }
        cairo_restore(cr);
        shine(cr, 0, 10, 50, 0.25);
    });
}

}  // namespace

void drawDressupPanel() {
    for (int c = 0; c < dressup::kCategoryCount; ++c) categoryButton(c);
    // The hair icons are the make-up's; the other four categories' are drawn here.
    const auto item = [](int c, int n) { return numbered(dressup::kCategoryLooks[c].itemPicture, n); };
    for (int n = 1; n <= dressup::kItemCount; ++n) {
        Rgb c = itemColour(n);
        auto tile = [&](cairo_t* cr) {
            itemTile(cr, kItemW - 4, kItemH - 6, c);
            const double s = double(kItemW - 4) / (kLayoutW - 4);
            cairo_scale(cr, s, s);
        };
        // Each icon shows the very drawing the girl then wears, enlarged to fill the tile.
        picture(kItemW, kItemH, item(1, n), [&](cairo_t* cr) {
            tile(cr);
            cairo_save(cr);
            cairo_scale(cr, 0.4, 0.4);
            hanger(cr, 0, 160);
            cairo_restore(cr);
            fitDrawing(cr, 0, -8, 90, 116, [n](cairo_t* k) { dress::wornDress(k, n); });
        });
        picture(kItemW, kItemH, item(2, n), [&](cairo_t* cr) {
            tile(cr);
            // the frames without their arms and drawn heavy, so that each shape reads at a glance
            fitDrawing(cr, 0, 0, 108, 96, [n](cairo_t* k) { dress::wornGlasses(k, n, true); });
        });
        picture(kItemW, kItemH, item(3, n), [&](cairo_t* cr) {
            tile(cr);
            fitDrawing(cr, 0, -2, 88, 104, [n](cairo_t* k) { dress::wornBag(k, n, false); });
        });
        picture(kItemW, kItemH, item(4, n), [&](cairo_t* cr) {
            tile(cr);
            fitDrawing(cr, 0, -2, 96, 110, [n](cairo_t* k) { dress::wornShoes(k, n); });
        });
    }
}

}  // namespace art::ui
