// Compares the screenshots of two runs of the same script, picture by picture: the mean absolute
// difference per colour channel, and the share of pixels where some channel is off by more than a
// threshold. Prints one line per picture; fails when a picture is missing, differs in size or
// exceeds a bound.
//   shot_compare EXPECTED_DIR ACTUAL_DIR [--mean N] [--threshold K] [--share PERCENT]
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
    double share = 0;  // percent of pixels with a channel off by more than the threshold
    int most = 0;      // the largest difference of any channel
};

Difference compare(const Image& a, const Image& b, int threshold) {
    Difference d;
    size_t n = size_t(a.width) * size_t(a.height), off = 0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int diff = std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        d.most = std::max(d.most, worst);
        off += worst > threshold;
    }
    d.mean = n ? sum / double(n * 3) : 0;
    d.share = n ? 100.0 * double(off) / double(n) : 0;
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: shot_compare EXPECTED_DIR ACTUAL_DIR [--mean N] [--threshold K] [--share PERCENT]\n");
        return 2;
    }
    fs::path expected = argv[1], actual = argv[2];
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
        bool within = d.mean <= maxMean && d.share <= maxShare;
        std::printf("%-28s mean %.3f  off by more than %d: %.3f%%  largest %d%s\n", name.c_str(), d.mean, threshold,
                    d.share, d.most, within ? "" : "  OVER THE BOUND");
        ok = ok && within;
        worstMean = std::max(worstMean, d.mean);
        worstShare = std::max(worstShare, d.share);
    }
    std::printf("%zu pictures; worst mean %.3f (bound %.3f), worst share %.3f%% (bound %.3f%%)\n", shots.size(),
                worstMean, maxMean, worstShare, maxShare);
    return ok ? 0 : 1;
}
