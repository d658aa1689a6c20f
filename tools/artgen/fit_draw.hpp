// Drawing a picture of a worn item into an icon: the item is drawn once into a recording to learn
// how far its ink reaches, then drawn again scaled and centred into the icon's box. The panel icons
// use the very drawing the girl wears, so an icon and the worn picture cannot drift apart.
#pragma once
#include <cairo.h>

#include <algorithm>
#include <functional>

namespace art {

struct InkBox {
    double x = 0, y = 0, w = 0, h = 0;
};

// Where draw puts ink, in the coordinates it draws in.
inline InkBox inkOf(const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    draw(cr);
    cairo_destroy(cr);
    InkBox b;
    cairo_recording_surface_ink_extents(rec, &b.x, &b.y, &b.w, &b.h);
    cairo_surface_destroy(rec);
    return b;
}

// Draws `draw` (a drawing in y-up design units) so that its ink fills a box of w x h centred on
// (cx, cy) of the current user space (y up), keeping its proportions; never enlarges by more than
// maxScale. Returns the scale used.
inline double fitDrawing(cairo_t* cr, double cx, double cy, double w, double h,
                         const std::function<void(cairo_t*)>& draw, double maxScale = 8.0) {
    InkBox b = inkOf(draw);
    if (b.w <= 0 || b.h <= 0) return 0;
    double s = std::min({w / b.w, h / b.h, maxScale});
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -(b.x + b.w / 2), -(b.y + b.h / 2));
    draw(cr);
    cairo_restore(cr);
    return s;
}

}  // namespace art
