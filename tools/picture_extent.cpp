// picture_extent DRAWN SMALLER: exit status 0 when the smaller copy of a small picture covers the
// same box as the drawn one (the box of every pixel at least half opaque), 1 when the box moved or
// grew or shrank, 2 when a file cannot be read. The asset build keeps a palette copy only where it
// passes: on a button a pixel is a share of its shape that shows (one in sixty of its width), on
// a girl's hair or a backdrop, hundreds of pixels across, it does not, and those always pass.
#include <cairo.h>

#include <cstdio>

namespace {

// Pictures up to this many pixels (a button, a tool, a tile) keep their box exactly.
constexpr long kSmall = 256L * 256L;

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1, width = 0, height = 0;
    bool operator==(const Box& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && width == o.width && height == o.height;
    }
};

bool boxOf(const char* path, Box& box) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    box = Box{w, h, -1, -1, w, h};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned a = alpha ? (reinterpret_cast<const unsigned*>(data + y * stride)[x] >> 24) : 255u;
            if (a < 128) continue;
            if (x < box.x0) box.x0 = x;
            if (y < box.y0) box.y0 = y;
            if (x > box.x1) box.x1 = x;
            if (y > box.y1) box.y1 = y;
        }
    cairo_surface_destroy(s);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_extent DRAWN SMALLER\n");
        return 2;
    }
    Box drawn, smaller;
    if (!boxOf(argv[1], drawn) || !boxOf(argv[2], smaller)) {
        std::fprintf(stderr, "picture_extent: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    if (long(drawn.width) * drawn.height > kSmall) return 0;
    return drawn == smaller ? 0 : 1;
}
