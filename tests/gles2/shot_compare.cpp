// Compares the screenshots of two runs of the same script, picture by picture: the mean absolute
// difference per colour channel, and the share of pixels where some channel is off by more than a
// threshold. Prints one line per picture; fails when a picture is missing, differs in size or
// exceeds a bound.
// With --diffs DIR, each picture's differences are written there (grey where they agree, red where
// some channel is off by more than the threshold).
//   shot_compare EXPECTED_DIR ACTUAL_DIR [--mean N] [--threshold K] [--share PERCENT] [--diffs DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.hpp"

namespace fs = std::filesystem;
using engine::Image;

namespace {

struct Difference {
    double mean = 0;   // mean absolute difference per channel (red, green, blue), 0..255
    double share = 0;  // percent of pixels off by more than the threshold from all their neighbours
    int most = 0;      // the largest difference of any channel
};

// The largest channel difference between pixel (x, y) of a and pixel (u, v) of b.
int channelGap(const Image& a, int x, int y, const Image& b, int u, int v) {
    const uint8_t *p = a.at(x, y), *q = b.at(u, v);
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(p[c]) - int(q[c])));
    return worst;
}

// Whether the pixel of a matches none of b's pixels at or next to it within the threshold: two
// renderers may put an edge half a pixel apart (and filter a resampled picture differently), but
// a picture missing, misplaced or in the wrong colour is off everywhere.
bool offEverywhere(const Image& a, int x, int y, const Image& b, int threshold) {
    for (int v = std::max(0, y - 1); v <= std::min(b.height - 1, y + 1); ++v)
        for (int u = std::max(0, x - 1); u <= std::min(b.width - 1, x + 1); ++u)
            if (channelGap(a, x, y, b, u, v) <= threshold) return false;
    return true;
}

Difference compare(const Image& a, const Image& b, int threshold) {
    Difference d;
    size_t n = size_t(a.width) * size_t(a.height), off = 0;
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t *p = a.at(x, y), *q = b.at(x, y);
            for (int c = 0; c < 3; ++c) sum += std::abs(int(p[c]) - int(q[c]));
            int worst = channelGap(a, x, y, b, x, y);
            d.most = std::max(d.most, worst);
            if (worst > threshold && (offEverywhere(a, x, y, b, threshold) || offEverywhere(b, x, y, a, threshold)))
                ++off;
        }
    d.mean = n ? sum / double(n * 3) : 0;
    d.share = n ? 100.0 * double(off) / double(n) : 0;
    return d;
}

void writeDiff(const Image& a, const Image& b, int threshold, const fs::path& file) {
    Image out(a.width, a.height);
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        if (worst > threshold) {
            int x = int(i / 4) % a.width, y = int(i / 4) / a.width;
            if (!offEverywhere(a, x, y, b, threshold) && !offEverywhere(b, x, y, a, threshold)) worst = 0;
        }
        uint8_t grey = uint8_t((a.pixels[i] + a.pixels[i + 1] + a.pixels[i + 2]) / 6);
        out.pixels[i] = worst > threshold ? 255 : grey;
        out.pixels[i + 1] = out.pixels[i + 2] = worst > threshold ? 0 : grey;
        out.pixels[i + 3] = 255;
    }
    std::string png, why;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (engine::pictureCodec().encodePng(out, png, why)) {
        if (FILE* f = std::fopen(file.c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), f);
            std::fclose(f);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: shot_compare EXPECTED_DIR ACTUAL_DIR [--mean N] [--threshold K] [--share PERCENT]\n");
        return 2;
    }
    fs::path expected = argv[1], actual = argv[2], diffs;
    double maxMean = 2.0, maxShare = 1.0;
    int threshold = 32;
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--mean")
            maxMean = std::atof(argv[i + 1]);
        else if (a == "--threshold")
            threshold = std::atoi(argv[i + 1]);
        else if (a == "--share")
            maxShare = std::atof(argv[i + 1]);
        else if (a == "--diffs")
            diffs = argv[i + 1];
        else {
            std::fprintf(stderr, "shot_compare: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::vector<fs::path> shots;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(expected, ec))
        if (e.path().extension() == ".png") shots.push_back(e.path().filename());
    std::sort(shots.begin(), shots.end());
    if (shots.empty()) {
        std::fprintf(stderr, "shot_compare: no pictures in %s\n", expected.c_str());
        return 1;
    }
    const engine::PictureCodec& codec = engine::pictureCodec();
    bool ok = true;
    double worstMean = 0, worstShare = 0;
    for (const fs::path& name : shots) {
        Image a, b;
        std::string why;
        if (!codec.decode((expected / name).string(), a, why) || !codec.decode((actual / name).string(), b, why)) {
            std::printf("%-28s cannot be read: %s\n", name.c_str(), why.c_str());
            ok = false;
            continue;
        }
        if (a.width != b.width || a.height != b.height) {
            std::printf("%-28s %dx%d against %dx%d\n", name.c_str(), a.width, a.height, b.width, b.height);
            ok = false;
            continue;
        }
        Difference d = compare(a, b, threshold);
        if (!diffs.empty()) writeDiff(a, b, threshold, diffs / name);
        bool within = d.mean <= maxMean && d.share <= maxShare;
        std::printf("%-28s mean %.3f  off by more than %d around: %.3f%%  largest %d%s\n", name.c_str(), d.mean,
                    threshold, d.share, d.most, within ? "" : "  OVER THE BOUND");
        ok = ok && within;
        worstMean = std::max(worstMean, d.mean);
        worstShare = std::max(worstShare, d.share);
    }
    std::printf("%zu pictures; worst mean %.3f (bound %.3f), worst share %.3f%% (bound %.3f%%)\n", shots.size(),
                worstMean, maxMean, worstShare, maxShare);
    return ok ? 0 : 1;
}
