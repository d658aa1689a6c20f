// Make-up panel icons drawn from the very make-up the close-up girl wears: item n of a family shows
// the worn picture numbered n - 1 (the make-up level's rule), enlarged from the girl's own drawing.
#pragma once
#include <cairo.h>

#include "look.hpp"

namespace art::ui {

// One eye of the close-up girl on a patch of skin, filling a box of w x h centred on (x, y):
// iris in colour `iris` with pattern irisStyle (-1: plain), eye shadow look `shadow` (-1: none)
// and lash look `lash`.
void wornEye(cairo_t* cr, double x, double y, double w, double h, int irisItem, int shadow, int lash);
// The upper lid of one eye with lash look `lash`, drawn bold and close so that the lash looks tell
// apart at the size of a panel icon, filling a box of w x h centred on (x, y).
void wornLashes(cairo_t* cr, double x, double y, double w, double h, int lash);
// Girl `who`'s head and shoulders wearing `hair`, filling a box of w x h centred on (x, y).
void wornHair(cairo_t* cr, double x, double y, double w, double h, const HairLook& hair, int who = 1);
// The blush look p on one cheek, filling a box of w x h centred on (x, y).
void wornBlush(cairo_t* cr, double x, double y, double w, double h, int p);
// The lips look p.
void wornLips(cairo_t* cr, double x, double y, double w, double h, int p);

}  // namespace art::ui
