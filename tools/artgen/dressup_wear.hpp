// What the dress-up girl wears, drawn where it sits on her (design units, y up). The worn pictures
// and the panel icons both draw through these, so item n of a panel shows exactly what it puts on.
#pragma once
#include <cairo.h>

namespace art::dress {

void wornDress(cairo_t* cr, int n);                       // dress n, 1 to 10
void wornShoes(cairo_t* cr, int n);                       // the pair of shoes n, 1 to 10
void wornBag(cairo_t* cr, int n, bool strap = true);      // bag n, with or without its shoulder strap
void wornGlasses(cairo_t* cr, int n, bool bold = false);  // glasses n, 1 to 10; bold: heavy frames, no arms

}  // namespace art::dress
