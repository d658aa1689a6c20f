// The pointing hand in the dress-up level: after a quiet while it presses on the next category not
// yet chosen from, on its button, or, once its items show in the panel, on one of them. When the
// look is complete it points up at the menu button, the way out.
#include "common/Hint.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/dressup/DressupData.hpp"

using namespace engine;
using namespace dressup;

void Dressup::addHint() {
    hint = Hint::attach(
        this, kHintZ, [this] { return hintStep(); }, [this] { return hintBusy(); });
}

HintStep Dressup::hintStep() const {
    int next = -1;
    for (int c = 0; c < kCategoryCount && next < 0; ++c)
        if (!(this->*kCategories[c].done)) next = c;
    if (next < 0) return Hint::pressOn(menuButton, this, HintSide::Below);  // the look is made: the way out
    bool panelIn = !(panelNextArrow->getPosition().x > 800);
    if (panelIn && selectedCategory == next) {
        Sprite* const* items = this->*kCategories[next].items;
        int first = categoryPages[next] * kItemsPerPage;
        for (int i = first; i < first + kItemsPerPage && i < kItemCount; ++i)
            if (items[i]->getScaleX() > 0.9f) return Hint::pressOn(items[i], this, HintSide::Left);
    }
    return Hint::pressOn(categoryThumbs[next], this, HintSide::Right);
}

// The panel sliding in, items growing, shrinking or pulsing: the hand waits.
bool Dressup::hintBusy() const {
    for (const PanelPiece& piece : kPanelPieces)
        if ((this->*piece.field)->getNumberOfRunningActions() > 0) return true;
    for (const Category& category : kCategories)
        for (Sprite* item : this->*category.items)
            if (item->getNumberOfRunningActions() > 0) return true;
    return false;
}
