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

const Girl& girl(int n) {
    // 1: fair skin, golden hair, blue eyes. 2: warm tan skin, chestnut hair, green eyes.
    // 3: deep brown skin, black hair, amber eyes.
    static const Girl girls[4] = {
        {hex(0xffe0cc), hex(0xf2c2a6), hex(0xf7c948), hex(0xd9a21b), hex(0x4a90d9), hex(0xe8747c), hex(0xff9fa8)},
        {hex(0xffe0cc), hex(0xf2c2a6), hex(0xf7c948), hex(0xd9a21b), hex(0x4a90d9), hex(0xe8747c), hex(0xff9fa8)},
        {hex(0xe9b98f), hex(0xd29c71), hex(0x8b4a2b), hex(0x6a3219), hex(0x3fa36b), hex(0xd0606a), hex(0xf08a8a)},
        {hex(0x9a6440), hex(0x7e4e30), hex(0x2b1d1a), hex(0x140c0a), hex(0xc9891e), hex(0xb9505e), hex(0xd6707a)},
    };
    if (n < 1 || n > 3) n = 0;
    return girls[n];
}

Rgb itemColour(int n) {
    static const unsigned table[11] = {0xff5a7a, 0xff5a7a, 0xff9f40, 0xffd93d, 0x8fd14f, 0x2ec4b6,
                                       0x4aa3ff, 0x7b6cff, 0xc86bfa, 0xff7eb9, 0xa0674b};
    if (n < 1 || n > 10) n = 0;
    return hex(table[n]);
}

}  // namespace art
