#include "art.hpp"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace art {

std::filesystem::path g_outDir;
std::atomic<int> g_failures{0};
std::atomic<int> g_saved{0};

Canvas::Canvas(int width, int height) : w(width), h(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Canvas::centreOnDesign(double cx, double cy) {
    cairo_identity_matrix(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1.0, -1.0);
    cairo_translate(cr, -cx, -cy);
}

void save(Canvas& canvas, const std::string& name) {
    cairo_surface_flush(canvas.surface);
    std::filesystem::path p = g_outDir / name;
    if (cairo_surface_write_to_png(canvas.surface, p.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", p.c_str());
        ++g_failures;
        return;
    }
    ++g_saved;
}

void colour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb hex(unsigned rgb) { return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0}; }

Rgb itemColour(int n) {
    static const unsigned table[11] = {0xff5a7a, 0xff5a7a, 0xff9f40, 0xffd93d, 0x8fd14f, 0x2ec4b6,
                                       0x4aa3ff, 0x7b6cff, 0xc86bfa, 0xff7eb9, 0xa0674b};
    if (n < 1 || n > 10) n = 0;
    return hex(table[n]);
}

}  // namespace art
