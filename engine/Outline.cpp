#include "engine/Outline.hpp"

#include <algorithm>
#include <cstdlib>

namespace engine {

void Outline::take(int first, int last, int row) {
    // The row's squares span x from first to last + 1 and y from row to row + 1; every a is at
    // least 0, so the most lies on the right, the least on the left.
    for (int d = 0; d < kDirections; ++d) {
        const int a = kA[d], b = kB[d];
        const int most = a * (last + 1) + (b > 0 ? b * (row + 1) : b * row);
        const int least = a * first + (b > 0 ? b * row : b * (row + 1));
        if (empty) {
            lo[d] = least, hi[d] = most;
        } else {
            lo[d] = std::min(lo[d], least), hi[d] = std::max(hi[d], most);
        }
    }
    empty = false;
}

void Outline::makeCorners() {
    corners = 0;
    if (empty) return;
    // The box of the first two directions, cut by the other six from both sides.
    double px[kMostCorners + 2] = {double(lo[0]), double(hi[0]), double(hi[0]), double(lo[0])};
    double py[kMostCorners + 2] = {double(lo[1]), double(lo[1]), double(hi[1]), double(hi[1])};
    int n = 4;
    for (int d = 2; d < kDirections && n > 0; ++d)
        for (int side = 0; side < 2 && n > 0; ++side) {
            // Kept: s * (a x + b y) <= s * bound.
            const double s = side ? 1 : -1, bound = side ? hi[d] : lo[d], a = kA[d], b = kB[d];
            auto over = [&](int i) { return s * (a * px[i] + b * py[i]) - s * bound; };
            double nx[kMostCorners + 2], ny[kMostCorners + 2];
            int m = 0;
            for (int i = 0; i < n; ++i) {
                const int j = (i + 1) % n;
                const double oi = over(i), oj = over(j);
                if (oi <= 0) nx[m] = px[i], ny[m++] = py[i];
                if ((oi < 0 && oj > 0) || (oi > 0 && oj < 0)) {
                    const double t = oi / (oi - oj);
                    nx[m] = px[i] + t * (px[j] - px[i]);
                    ny[m++] = py[i] + t * (py[j] - py[i]);
                }
                if (m > kMostCorners) break;  // cannot happen for a convex cut of a box
            }
            n = std::min(m, kMostCorners);
            std::copy(nx, nx + n, px);
            std::copy(ny, ny + n, py);
        }
    corners = n;
    std::copy(px, px + n, x);
    std::copy(py, py + n, y);
}

Outline Outline::ofRgba(const uint8_t* pixels, int w, int h, int stride) {
    return fromRows(h, [&](int r, int& first, int& last) {
        const uint8_t* row = pixels + size_t(r) * size_t(stride);
        first = 0;
        while (first < w && row[size_t(first) * 4 + 3] == 0) ++first;
        if (first == w) return false;
        last = w - 1;
        while (row[size_t(last) * 4 + 3] == 0) --last;
        return true;
    });
}

Outline Outline::ofTopAlpha(const uint32_t* pixels, int w, int h, int stride) {
    return fromRows(h, [&](int r, int& first, int& last) {
        const uint32_t* row = pixels + size_t(r) * size_t(stride);
        first = 0;
        while (first < w && row[first] < 0x01000000u) ++first;
        if (first == w) return false;
        last = w - 1;
        while (row[last] < 0x01000000u) --last;
        return true;
    });
}

Outline Outline::grown(int by) const {
    Outline o = *this;
    if (empty) return o;
    // A point moved by up to `by` across and up moves a x + b y by up to (|a| + |b|) by.
    for (int d = 0; d < kDirections; ++d) {
        const int reach = (std::abs(kA[d]) + std::abs(kB[d])) * by;
        o.lo[d] -= reach;
        o.hi[d] += reach;
    }
    o.makeCorners();
    return o;
}

bool Outline::contains(double px, double py) const {
    if (empty) return false;
    for (int d = 0; d < kDirections; ++d) {
        const double s = kA[d] * px + kB[d] * py;
        if (s < lo[d] || s > hi[d]) return false;
    }
    return true;
}

}  // namespace engine
