// Object drawings that several interface pictures share (the spa card and the spa bar both show a
// shower, the make-up card and the make-up bar a lipstick, the dress-up card and the dress icons a
// dress). Each draws around the current origin in y-up units; callers translate and scale.
#pragma once
#include "ui_draw.hpp"

namespace art::ui {

// A hand shower: the round head's centre at the origin, face turned down-left, handle running down
// to the right (to about (75, -125)).
void showerHead(cairo_t* cr, Rgb c);
// A heap of foam bubbles centred on (x, y), about 120 x 70 at s = 1.
void foam(cairo_t* cr, double x, double y, double s);
// A lipstick standing upright, about 40 x 120 at s = 1, centred on the origin.
void lipstick(cairo_t* cr, Rgb bullet, Rgb tube, double s);
// An eye shadow palette of six pans, about 130 x 90 at s = 1; variant shifts the pan colours.
void palette(cairo_t* cr, double s, int variant);
// A coat hanger whose hook top is at (x, y).
void hanger(cairo_t* cr, double x, double y);
// Dress cut 1 to 10 (each a different shape), shoulders near y 62, hem between y -60 and -105.
void dressShape(cairo_t* cr, Rgb c, int cut, double s);

}  // namespace art::ui
