#include "art.hpp"
#include "ui_draw.hpp"

namespace art {

// The interface pictures still drawn by code: the spa and make-up tool bars with their tools and
// panels, and the item icons of the make-up and dress-up panels. The splash, the backgrounds and
// the front screens' buttons are SVG sources under art/.
void drawUi() {
    ui::drawMakeupBar();
    ui::drawDressupPanel();
}

}  // namespace art
