/*
 * Gives the picture generators a cairo surface to draw on and writes the finished pictures out. An
 * empty g_recordDir means an image surface that save() writes as a PNG under g_outDir; a set one
 * means an SVG stream gathered in the canvas, saved with a list of part names. That choice is read
 * again at each step, so g_recordDir must not change between making a canvas and saving it. The
 * canvas hangs itself on its cairo context, which is how part() and Part find it.
 */
#include "art.hpp"

#include <cairo-svg.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace art {

std::filesystem::path g_outDir;
std::atomic<int> g_failures{0};
std::atomic<int> g_saved{0};
std::filesystem::path g_recordDir;

namespace {

// Cairo tells user data apart by the key's address, so the empty content does not matter.
const cairo_user_data_key_t kCanvasKey{};

cairo_status_t appendSvg(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Canvas*>(closure)->svg.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Canvas::Canvas(int width, int height) : w(width), h(height) {
    if (g_recordDir.empty()) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    } else {
        // The stream keeps this raw pointer, so the canvas must stay at its address until the
        // surface is finished.
        surface = cairo_svg_surface_create_for_stream(appendSvg, this, width, height);
        cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    }
    cr = cairo_create(surface);
    if (!g_recordDir.empty()) {
        // letters laid out as on a picture: advances kept to whole pixels, hinted outlines
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_surface_get_font_options(image, options);
        cairo_set_font_options(cr, options);
        cairo_surface_destroy(image);
        cairo_font_options_destroy(options);
    }
    cairo_set_user_data(cr, &kCanvasKey, this, nullptr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
}

void part(cairo_t* cr, const char* name) {
    auto* canvas = static_cast<Canvas*>(cairo_get_user_data(cr, &kCanvasKey));
    if (!canvas || g_recordDir.empty()) return;
    canvas->parts.emplace_back(name);
    // A one-pixel mark in the part's number tells the cleaner where the part begins; the path being
    // built is kept.
    const unsigned k = static_cast<unsigned>(canvas->parts.size());
    // Copied in user coordinates before the matrix is reset and put back after the restore, so the
    // path lands where it was.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The number counts from 1, high byte in red and low byte in green: part 300 gives red 1 and
    // green 44.
    cairo_set_source_rgb(cr, (k >> 8) / 255.0, (k & 255) / 255.0, 0x7b / 255.0);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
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

Part::Part(cairo_t* cr, const char* name) : cr_(cr) {
    auto* canvas = static_cast<Canvas*>(cairo_get_user_data(cr, &kCanvasKey));
    if (!canvas || g_recordDir.empty()) return;
    canvas->open.emplace_back(name);
    part(cr, name);
}

// Marks the enclosing part again under a new number, so a name can come up twice: a scope "b"
// inside "a" records a, b, a.
Part::~Part() {
    auto* canvas = static_cast<Canvas*>(cairo_get_user_data(cr_, &kCanvasKey));
    if (!canvas || g_recordDir.empty() || canvas->open.empty()) return;
    canvas->open.pop_back();
    if (!canvas->open.empty()) part(cr_, canvas->open.back().c_str());
}

void save(Canvas& canvas, const std::string& name) {
    if (!g_recordDir.empty()) {
        // Cairo completes the SVG text when the surface is finished, so this comes before svg is
        // read; nothing can be drawn on the canvas afterwards.
        cairo_surface_finish(canvas.surface);
        std::filesystem::path p = g_recordDir / (std::filesystem::path(name).replace_extension(".svg"));
        std::string parts;
        for (const auto& n : canvas.parts) parts += n + "\n";
        // The first pair copies p before replace_extension changes it in place for the second.
        for (auto [file, text] : {std::pair{p, &canvas.svg}, std::pair{p.replace_extension(".parts"), &parts}}) {
            FILE* f = std::fopen(file.c_str(), "wb");
            if (!f || std::fwrite(text->data(), 1, text->size(), f) != text->size()) ++g_failures;
            if (f) std::fclose(f);
        }
        ++g_saved;
        return;
    }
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
                                       0x4aa3ff, 0x7b6cff, 0xc86bfa, 0xff7eb9, 0x9b3358};
    // Numbers out of range take entry 0, which has the same colour as item 1.
    if (n < 1 || n > 10) n = 0;
    return hex(table[n]);
}

}  // namespace art
