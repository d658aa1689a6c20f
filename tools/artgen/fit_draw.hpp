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

// Where draw puts visible ink inside `region`, found on a picture of the region at one pixel per
// unit. For drawings that paint through groups or clips, whose recorded extents say little.
inline InkBox inkWithin(const std::function<void(cairo_t*)>& draw, InkBox region) {
    const int w = static_cast<int>(region.w) + 1, h = static_cast<int>(region.h) + 1;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(img);
    cairo_translate(cr, -region.x, -region.y);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(img);
    const unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int j = 0; j < h; ++j) {
        const unsigned* row = reinterpret_cast<const unsigned*>(data + j * stride);
        for (int i = 0; i < w; ++i)
            if ((row[i] >> 24) > 10) {
                x0 = std::min(x0, i), x1 = std::max(x1, i);
                y0 = std::min(y0, j), y1 = std::max(y1, j);
            }
    }
    cairo_surface_destroy(img);
    if (x1 < 0) return {};
    return {region.x + x0, region.y + y0, double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

// Draws `draw` (a drawing in y-up design units) so that its ink fills a box of w x h centred on
// (cx, cy) of the current user space (y up), keeping its proportions; never enlarges by more than
// maxScale. Its ink is measured from a recording, or inside `region` when one is given. Returns the
// scale used.
inline double fitDrawing(cairo_t* cr, double cx, double cy, double w, double h,
                         const std::function<void(cairo_t*)>& draw, double maxScale = 8.0,
                         const InkBox* region = nullptr) {
    InkBox b = region ? inkWithin(draw, *region) : inkOf(draw);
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
