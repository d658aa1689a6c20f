/*
 * Turns SVG sources into the pictures of the manifest. The palette is read once; then each row
 * gets a canvas of its own, its base source is drawn first and the sources laid over it follow in
 * list order. Each source goes through the same steps: load and check against the palette, ask its
 * size, draw. Errors travel up as strings, empty meaning success, and only the outer loop prints
 * them and adds to the shared failure count. A picture is saved only when its whole row succeeded.
 */
#include "svg_source.hpp"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace art {

extern std::atomic<int> g_failures;
extern std::filesystem::path g_recordDir;
std::filesystem::path g_artDir = ARTGEN_ART_DIR;

namespace {

// False means the file could not be opened. An empty file gives true with an empty text, so
// callers test for that themselves. Binary mode keeps the bytes as they are on disk.
bool readAll(const std::filesystem::path& p, std::string& text) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The class names a text of CSS defines, or an SVG uses.
std::set<std::string> namesIn(const std::string& text, const std::regex& pattern) {
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        // One match can hold several names: class="skin line" is split at the space into skin and
        // line. The set drops repeats.
        std::istringstream words((*it)[1].str());
        for (std::string w; words >> w;) out.insert(w);
    }
    return out;
}

// True at the first pixel with any alpha at all, even 1 of 255. The shift by 24 takes the alpha
// byte of a 32-bit ARGB pixel, and the flush makes pending drawing reach the memory read here.
bool hasInk(Canvas& canvas) {
    cairo_surface_flush(canvas.surface);
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface);
    const int stride = cairo_image_surface_get_stride(canvas.surface);
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x)
            if (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) return true;
    return false;
}

}  // namespace

std::filesystem::path sourcePath(const std::filesystem::path& artDir, const SvgPicture& row) {
    // Only the last extension is swapped: folder "spa" and picture "Towel.png" give spa/Towel.svg
    // under the art folder.
    return artDir / row.folder / std::filesystem::path(row.picture).replace_extension(".svg");
}

std::string readPalette(const std::filesystem::path& artDir) {
    std::string css;
    if (!readAll(artDir / "palette.css", css))
        std::fprintf(stderr, "artgen: cannot read %s\n", (artDir / "palette.css").c_str());
    return css;
}

namespace {

// An RSVG handle of a source with the palette, or null and what is wrong in `why`.
RsvgHandle* load(const std::filesystem::path& path, const std::string& paletteCss, std::string& why) {
    const std::string where = path.string() + ": ";
    std::string text;
    if (!readAll(path, text)) {
        why = where + "cannot be read (no such file?)";
        return nullptr;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        why = where + "is empty";
        return nullptr;
    }
    // Static, so the patterns are compiled once and not for each source. A class counts as defined
    // only where its name stands right before the brace: ".skin {" defines skin, while ".a, .b {"
    // defines b alone.
    static const std::regex defined(R"(\.([A-Za-z0-9_-]+)\s*\{)"), used(R"(class\s*=\s*"([^"]*)\")");
    const std::set<std::string> palette = namesIn(paletteCss, defined);
    // Checked by hand because an unknown class is no error in CSS: the shape would simply be drawn
    // without the palette's colour. The first missing name in sorted order is the one reported.
    for (const auto& name : namesIn(text, used))
        if (!palette.count(name)) {
            why = where + "uses the colour class \"" + name + "\", which palette.css lacks";
            return nullptr;
        }
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_with_flags(RSVG_HANDLE_FLAGS_NONE);
    // The base must be set before reading, as relative references in the SVG are resolved against
    // it. The handle keeps its own reference, so ours is dropped at once.
    GFile* base = g_file_new_for_path(path.c_str());
    rsvg_handle_set_base_gfile(handle, base);
    g_object_unref(base);
    // The stream does not copy the bytes, so `text` has to stay alive and unchanged until the read
    // below has finished.
    GInputStream* in = g_memory_input_stream_new_from_data(text.data(), gssize(text.size()), nullptr);
    const bool read = rsvg_handle_read_stream_sync(handle, in, nullptr, &error);
    g_object_unref(in);
    // A stylesheet can only be set on a handle that is already loaded. The && also keeps a failed
    // read from reaching the second call with `error` already set.
    if (read && rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(paletteCss.data()),
                                           paletteCss.size(), &error))
        return handle;
    why = where + (read ? "palette.css does not parse: " : "does not parse: ") +
          (error ? error->message : "unknown error");
    if (error) g_error_free(error);
    g_object_unref(handle);
    return nullptr;
}

// Draws a loaded source at its own size (sw x sh) with the context's transformation.
std::string draw(RsvgHandle* handle, cairo_t* cr, double sw, double sh, const std::string& where) {
    GError* error = nullptr;
    const RsvgRectangle viewport{0, 0, sw, sh};
    if (rsvg_handle_render_document(handle, cr, &viewport, &error)) return {};
    std::string why = where + "cannot be drawn: " + (error ? error->message : "unknown error");
    if (error) g_error_free(error);
    return why;
}

// False when width or height cannot be turned into pixels, such as a percentage, or is not above
// zero. The fitting divides by measures taken from the source, so sizes of zero stop here.
bool sizeOf(RsvgHandle* handle, double& w, double& h) {
    return rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0;
}

// Where a source puts ink, in whole pixels of its own, as cairo measures a recording of it (outlines
// reach as far as their widest join could).
void clipTo(cairo_t* cr, const Box& b) {
    // An empty box leaves the context unclipped. Otherwise the box is read in the units in force
    // at the call, so the same helper clips in picture pixels or source pixels depending on when
    // it is called.
    if (b.w <= 0 || b.h <= 0) return;
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
}

// Where the part `keep` of a source puts visible ink (alpha above 10 of 255), in its own pixels.
bool inkOfPixels(RsvgHandle* handle, double sw, double sh, const FittedSource& fit, double& x, double& y, double& w,
                 double& h) {
    Canvas probe(int(std::ceil(sw)) + 1, int(std::ceil(sh)) + 1);
    cairo_translate(probe.cr, -fit.gridX, -fit.gridY);
    clipTo(probe.cr, fit.keep);
    if (!draw(handle, probe.cr, sw, sh, "").empty()) return false;
    cairo_surface_flush(probe.surface);
    const unsigned char* data = cairo_image_surface_get_data(probe.surface);
    const int stride = cairo_image_surface_get_stride(probe.surface);
    int x0 = probe.w, y0 = probe.h, x1 = -1, y1 = -1;
    for (int j = 0; j < probe.h; ++j)
        for (int i = 0; i < probe.w; ++i)
            if ((reinterpret_cast<const uint32_t*>(data + j * stride)[i] >> 24) > 10) {
                x0 = std::min(x0, i), x1 = std::max(x1, i);
                y0 = std::min(y0, j), y1 = std::max(y1, j);
            }
    if (x1 < 0) return false;
    // The last column and row are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
    // Adding the grid offset back undoes the shift made before drawing.
    x = x0 + fit.gridX, y = y0 + fit.gridY, w = x1 - x0 + 1, h = y1 - y0 + 1;
    return true;
}

bool inkOf(RsvgHandle* handle, double sw, double sh, const FittedSource& fit, double& x, double& y, double& w,
           double& h) {
    // Null extents make the recording unbounded, so ink outside the source's page is measured too
    // unless `keep` cuts it off.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    cairo_translate(cr, -fit.gridX, -fit.gridY);
    clipTo(cr, fit.keep);
    const bool drawn = draw(handle, cr, sw, sh, "").empty();
    cairo_destroy(cr);
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    cairo_surface_destroy(rec);
    x += fit.gridX, y += fit.gridY;
    return drawn && w > 0 && h > 0;
}

}  // namespace

std::string renderSource(const std::filesystem::path& artDir, const std::string& paletteCss, const SvgPicture& row,
                         Canvas& canvas) {
    const std::filesystem::path path = sourcePath(artDir, row);
    const std::string where = path.string() + ": ";
    std::string why;
    // A row without a base skips all of the first block; its path then serves only to name the row
    // in messages.
    RsvgHandle* handle = row.base ? load(path, paletteCss, why) : nullptr;
    if (row.base && !handle) return why;
    if (handle) {
        double sw = 0, sh = 0;
        if (!sizeOf(handle, sw, sh)) {
            g_object_unref(handle);
            return where + "has no size of its own (width and height in pixels)";
        }
        // A page resized in a drawing program would quietly scale the picture: its size is the picture's,
        // or stretched and cropped, large enough to hold the picture's box.
        const bool plain = row.stretchX == 1 && row.stretchY == 1 && row.cropX == 0 && row.cropY == 0;
        // Unstretched and uncropped, the size must match exactly. Otherwise the stretched source
        // must reach the far edge of the crop, with half a pixel to spare for rounding: 100 wide
        // stretched by 1.5 gives 150, enough for a crop at 10 of a picture 140 wide.
        if (plain ? (sw != row.w || sh != row.h)
                  : (sw * row.stretchX + 0.5 < row.cropX + row.w || sh * row.stretchY + 0.5 < row.cropY + row.h)) {
            g_object_unref(handle);
            char size[96];
            std::snprintf(size, sizeof size, "is %gx%g, its picture %dx%d", sw, sh, row.w, row.h);
            return where + size;
        }
        cairo_save(canvas.cr);
        // Sources are placed in plain picture pixels, y down, whatever transformation the canvas
        // carries; the save around it brings that back.
        cairo_identity_matrix(canvas.cr);
        if (row.within.rx > 0) {
            cairo_new_path(canvas.cr);
            cairo_save(canvas.cr);
            cairo_translate(canvas.cr, row.within.cx, row.within.cy);
            cairo_scale(canvas.cr, row.within.rx, row.within.ry);
            cairo_arc(canvas.cr, 0, 0, 1, 0, 2 * M_PI);
            // The inner restore comes before the clip because a restore also brings back the old
            // clip. The oval's path survives it.
            cairo_restore(canvas.cr);
            cairo_clip(canvas.cr);
        }
        // The source is scaled first and shifted after: with stretch 2 and crop 10, source x 30
        // lands on picture x 50.
        cairo_translate(canvas.cr, -row.cropX, -row.cropY);
        cairo_scale(canvas.cr, row.stretchX, row.stretchY);
        why = draw(handle, canvas.cr, sw, sh, where);
        cairo_restore(canvas.cr);
        g_object_unref(handle);
        if (!why.empty()) return why;
    }
    for (const auto& fit : row.over) {
        const std::filesystem::path p = artDir / fit.source;
        const std::string at = p.string() + ": ";
        RsvgHandle* h = load(p, paletteCss, why);
        if (!h) return why;
        double fw = 0, fh = 0, ix = 0, iy = 0, iw = 0, ih = 0;
        const bool placed = fit.scale > 0;
        // A source with a given scale is not measured at all; only its size is checked.
        if (!sizeOf(h, fw, fh) || (!placed && !(fit.inkOfPixels ? inkOfPixels(h, fw, fh, fit, ix, iy, iw, ih)
                                                                : inkOf(h, fw, fh, fit, ix, iy, iw, ih)))) {
            g_object_unref(h);
            return at + "draws nothing to fit into " + row.picture;
        }
        // The smaller ratio keeps the proportions and the whole ink inside the box: ink of 200x100
        // in a box of 100x80 gives min(0.5, 0.8) = 0.5 and fills 100x50.
        double s = placed ? fit.scale : std::min(fit.w / iw, fit.h / ih);
        if (!placed && fit.maxScale > 0) s = std::min(s, fit.maxScale);
        cairo_save(canvas.cr);
        cairo_identity_matrix(canvas.cr);
        // Set before the move and scale, so this box is in picture pixels; `keep` comes after them
        // and is in the source's pixels.
        clipTo(canvas.cr, fit.clip);
        cairo_translate(canvas.cr, fit.cx, fit.cy);
        cairo_scale(canvas.cr, s, s);
        if (placed)
            cairo_translate(canvas.cr, -fit.fromX, -fit.fromY);
        else
            cairo_translate(canvas.cr, -(ix + iw / 2), -(iy + ih / 2));
        clipTo(canvas.cr, fit.keep);
        // The source is drawn into a group whose alpha alone then masks one flat colour.
        // Overlapping shapes thus fade as one silhouette instead of showing through each other.
        if (fit.ghost) cairo_push_group(canvas.cr);
        why = draw(h, canvas.cr, fw, fh, at);
        if (fit.ghost) {
            cairo_pattern_t* shape = cairo_pop_group(canvas.cr);
            cairo_set_source_rgba(canvas.cr, 0.55, 0.47, 0.66, 0.38);
            cairo_mask(canvas.cr, shape);
            cairo_pattern_destroy(shape);
        }
        cairo_restore(canvas.cr);
        g_object_unref(h);
        if (!why.empty()) return why;
    }
    // A bare row turns the test round: any ink is the error. The check sees the finished canvas,
    // base and overlays together.
    if (row.bare) return hasInk(canvas) ? where + "is the bare look, yet draws something" : std::string();
    if (!hasInk(canvas)) return where + "draws nothing";
    return {};
}

// Every picture of the manifest, from its source into the asset folder.
void drawSources() {
    if (!g_recordDir.empty()) return;  // the sources are already SVG: nothing to record
    const std::string css = readPalette(g_artDir);
    // An empty palette counts as one failure for the whole step, and no row is tried.
    if (css.empty()) {
        ++g_failures;
        return;
    }
    for (const auto& row : manifest()) {
        Canvas c(row.w, row.h);
        const std::string why = renderSource(g_artDir, css, row, c);
        if (!why.empty()) {
            // A failed row is reported and counted but does not stop the rows after it.
            std::fprintf(stderr, "artgen: %s\n", why.c_str());
            ++g_failures;
            continue;
        }
        save(c, row.picture);
    }
}

}  // namespace art
