// The pointing hand in the make-up level: after a quiet while it presses on the next family not
// yet tried, on its tool on the bar (or the arrow that pages the bar to it), or, once that
// family's panel is open, on an item of the page it shows. When every family has had a choice it
// points up at the next button.
#include "common/Hint.hpp"
#include "scenes/makeup/MakeupLayout.hpp"
#include "scenes/makeup/MakeupView.hpp"

using namespace engine;
using namespace makeup;

void MakeupView::addHint() {
    hint = Hint::attach(
        this, kHintZ, [this] { return hintStep(); }, [this] { return hintBusy(); });
}

// The family whose panel stands open (and still), or 0.
int MakeupView::openFamily() const {
    for (int f = 1; f <= kFamilies; ++f)
        if (sidePanels[f]->getPosition() == kPanelOpenAt && sidePanels[f]->getNumberOfRunningActions() == 0) return f;
    return 0;
}

HintStep MakeupView::hintStep() const {
    int open = openFamily();
    int next = 0;
    if (open && !(this->*kFamily[open].done)) {
        next = open;
    } else {
        for (int f = 1; f <= kFamilies && !next; ++f)
            if (!(this->*kFamily[f].done)) next = f;
    }
    if (next == 0) return Hint::pressOn(nextButton, this, HintSide::Below);  // the look is made: the way on
    if (next == open) {
        Sprite* const* items = this->*kFamily[open].items;
        int page = this->*kFamily[open].page;
        for (int k = page * kItemsPerPage + 1; k <= (page + 1) * kItemsPerPage; ++k)
            if (items[k]->getScaleX() > 0.99f) return Hint::pressOn(items[k], this, HintSide::Left);
        return {};
    }
    int page = barPageOf(next);
    if (page == bottomPage) return Hint::pressOn(bottomTools[next], this, HintSide::Above);
    return Hint::pressOn(page > bottomPage ? bottomNextArrow : bottomPreviousArrow, this, HintSide::Above);
}

// A panel sliding, a page growing in or touches held off: the hand waits.
bool MakeupView::hintBusy() const {
    if (isScheduled("EnableTouch")) return true;
    int open = openFamily();
    for (int f = 1; f <= kFamilies; ++f) {
        if (sidePanels[f]->getNumberOfRunningActions() > 0) return true;
        // The open panel's tool swings for as long as it is open; every other tool is still.
        if (f != open && barPageOf(f) == bottomPage && bottomTools[f]->getNumberOfRunningActions() > 0) return true;
    }
    return false;
}
