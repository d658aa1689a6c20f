// artcompare REF_DIR NEW_DIR NAME...: how far each picture NAME of NEW_DIR is from the one of the
// same name in REF_DIR, as the mean difference of each channel (premultiplied, 0 to 255) over the
// picture. Prints one line a picture, worst channel first; exits 1 if a size differs, a picture is
// missing or a mean passes LIMIT (1/255 unless ARTCOMPARE_LIMIT says otherwise).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: artcompare REF_DIR NEW_DIR NAME...\n");
        return 2;
    }
    const double limit = std::getenv("ARTCOMPARE_LIMIT") ? std::atof(std::getenv("ARTCOMPARE_LIMIT")) : 1.0;
    int bad = 0;
    double worst = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string a = std::string(argv[1]) + "/" + argv[i], b = std::string(argv[2]) + "/" + argv[i];
        cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
        cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
        if (cairo_surface_status(sa) || cairo_surface_status(sb)) {
            std::printf("%-36s missing\n", argv[i]);
            ++bad;
        } else if (cairo_image_surface_get_width(sa) != cairo_image_surface_get_width(sb) ||
                   cairo_image_surface_get_height(sa) != cairo_image_surface_get_height(sb)) {
            std::printf("%-36s size %dx%d, was %dx%d\n", argv[i], cairo_image_surface_get_width(sb),
                        cairo_image_surface_get_height(sb), cairo_image_surface_get_width(sa),
                        cairo_image_surface_get_height(sa));
            ++bad;
        } else {
            const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
            const int stride = cairo_image_surface_get_stride(sa);
            const unsigned char* pa = cairo_image_surface_get_data(sa);
            const unsigned char* pb = cairo_image_surface_get_data(sb);
            double sum[4] = {0, 0, 0, 0};
            int most = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w * 4; ++x) {
                    const int d = std::abs(pa[y * stride + x] - pb[y * stride + x]);
                    sum[x % 4] += d;
                    most = std::max(most, d);
                }
            // ARTCOMPARE_DIFFS=DIR: also a picture of where they differ, white where they agree
            if (const char* dir = std::getenv("ARTCOMPARE_DIFFS")) {
                cairo_surface_t* d = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
                unsigned char* pd = cairo_image_surface_get_data(d);
                const int ds = cairo_image_surface_get_stride(d);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        int m = 0;
                        for (int c = 0; c < 4; ++c)
                            m = std::max(m, std::abs(pa[y * stride + 4 * x + c] - pb[y * stride + 4 * x + c]));
                        const unsigned char v = static_cast<unsigned char>(255 - std::min(255, m * 4));
                        pd[y * ds + 4 * x] = v, pd[y * ds + 4 * x + 1] = v, pd[y * ds + 4 * x + 2] = 255;
                    }
                cairo_surface_mark_dirty(d);
                cairo_surface_write_to_png(d, (std::string(dir) + "/" + argv[i]).c_str());
                cairo_surface_destroy(d);
            }
            double mean = 0;
            for (double s : sum) mean = std::max(mean, s / (double(w) * h));
            worst = std::max(worst, mean);
            const bool over = mean > limit;
            bad += over;
            std::printf("%-36s mean %.4f/255  largest pixel %3d%s\n", argv[i], mean, most, over ? "  TOO FAR" : "");
        }
        cairo_surface_destroy(sa);
        cairo_surface_destroy(sb);
    }
    std::printf("largest mean difference %.4f/255 over %d pictures\n", worst, argc - 3);
    return bad ? 1 : 0;
}
