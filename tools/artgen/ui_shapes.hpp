// Object drawings that several item icons share (the lipstick of the lipstick items, the hanger and
// the dress of the dress items). Each draws around the current origin in y-up units; callers
// translate and scale.
#pragma once
#include "ui_draw.hpp"

namespace art::ui {

// A lipstick standing upright, about 40 x 120 at s = 1, centred on the origin.
void lipstick(cairo_t* cr, Rgb bullet, Rgb tube, double s);
// A coat hanger whose hook top is at (x, y).
void hanger(cairo_t* cr, double x, double y);
// Dress cut 1 to 10 (each a different shape), shoulders near y 62, hem between y -60 and -105.
void dressShape(cairo_t* cr, Rgb c, int cut, double s);

}  // namespace art::ui
