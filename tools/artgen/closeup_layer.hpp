// Saving one layer of the close-up girl: a picture cropped around where the game places it.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "closeup_model.hpp"

namespace art::close {

// What a layer covers, in model coordinates.
struct Bounds {
    double x0, y0, x1, y1;
};

// Draws f in model coordinates, shifted by `shift`, into a picture centred on the placed position
// (cx, cy) and just large enough to hold `b` (shifted) around that centre.
template <class F>
void saveLayer(const std::string& name, double cx, double cy, Pt shift, Bounds b, F&& f) {
    const double margin = 6;
    const double hw = std::max(cx - (b.x0 + shift.x), (b.x1 + shift.x) - cx) + margin;
    const double hh = std::max(cy - (b.y0 + shift.y), (b.y1 + shift.y) - cy) + margin;
    Canvas c(static_cast<int>(std::ceil(std::max(hw, 4.0))) * 2, static_cast<int>(std::ceil(std::max(hh, 4.0))) * 2);
    c.centreOnDesign(cx, cy);
    cairo_translate(c.cr, shift.x, shift.y);
    f(c.cr);
    save(c, name);
}

// A small picture drawn around its own centre (origin at the middle, y up).
template <class F>
void saveLocal(const std::string& name, int w, int h, F&& f) {
    Canvas c(w, h);
    c.centreOnDesign(0, 0);
    f(c.cr);
    save(c, name);
}

}  // namespace art::close
