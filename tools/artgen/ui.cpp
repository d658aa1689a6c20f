#include "art.hpp"
#include "ui_draw.hpp"

namespace art {

// Every interface picture: the splash and the backgrounds, the title and the buttons of the front
// screens, the spa and make-up tool bars with their tools and panels, and the item icons of the
// make-up and dress-up panels.
void drawUi() {
    ui::drawFront();
    ui::drawSpaBar();
    ui::drawMakeupBar();
    ui::drawDressupPanel();
}

}  // namespace art
