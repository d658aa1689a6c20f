#include "engine/sdl/SoftRaster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define POMELUNE_RASTER_AVX2 1
// The vector helpers below are this file's own, called only from code built for the same vectors.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace engine::raster {

namespace {

// a * b / 255, rounded, for bytes.
inline uint32_t mul(uint32_t a, uint32_t b) {
    uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

struct Colour {
    uint32_t a, h, m, l;  // alpha, then the bytes at bits 16, 8 and 0
};

inline Colour unpack(uint32_t p) { return {p >> 24, (p >> 16) & 255, (p >> 8) & 255, p & 255}; }
inline uint32_t pack(uint32_t a, uint32_t h, uint32_t m, uint32_t l) { return a << 24 | h << 16 | m << 8 | l; }

// One pixel of the picture (already multiplied by the colour) onto one of the target.
template <Blend B>
inline uint32_t blend(Colour s, uint32_t dst, bool alpha) {
    Colour d = unpack(dst);
    if (!alpha) d.a = 255;
    uint32_t a, h, m, l;
    if constexpr (B == Blend::None) {
        a = s.a, h = s.h, m = s.m, l = s.l;
    } else if constexpr (B == Blend::Alpha) {
        uint32_t keep = 255 - s.a;
        h = mul(s.h, s.a) + mul(d.h, keep);
        m = mul(s.m, s.a) + mul(d.m, keep);
        l = mul(s.l, s.a) + mul(d.l, keep);
        a = s.a + mul(d.a, keep);
    } else if constexpr (B == Blend::Add) {
        h = std::min(255u, d.h + mul(s.h, s.a));
        m = std::min(255u, d.m + mul(s.m, s.a));
        l = std::min(255u, d.l + mul(s.l, s.a));
        a = d.a;
    } else if constexpr (B == Blend::Modulate) {
        h = mul(s.h, d.h), m = mul(s.m, d.m), l = mul(s.l, d.l);
        a = d.a;
    } else {  // Multiply: the target times the picture where it covers, as it was where it does not
        uint32_t keep = 255 - s.a;
        h = std::min(255u, mul(s.h, d.h) + mul(d.h, keep));
        m = std::min(255u, mul(s.m, d.m) + mul(d.m, keep));
        l = std::min(255u, mul(s.l, d.l) + mul(d.l, keep));
        a = std::min(255u, mul(s.a, d.a) + mul(d.a, keep));
    }
    return pack(alpha ? a : 255u, h, m, l);
}

// A picture pixel of the given alpha over the target's: two channels at a time.
inline uint32_t over(uint32_t src, uint32_t a, uint32_t dst, bool alpha) {
    uint32_t keep = 255 - a;
    uint32_t rb = (src & 0xff00ffu) * a + (dst & 0xff00ffu) * keep + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t g = ((src >> 8) & 0xffu) * a + ((dst >> 8) & 0xffu) * keep + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    uint32_t out = alpha ? a + mul(dst >> 24, keep) : 255u;
    return out << 24 | rb | g << 8;
}

template <Blend B, bool clamped>
inline void span(uint32_t* out, int64_t count, int64_t u, int64_t v, int64_t du, int64_t dv, const Pixels& picture,
                 Colour4 colour, bool alpha) {
    const bool tinted = colour.r != 255 || colour.g != 255 || colour.b != 255, faded = colour.a != 255;
    const bool modded = tinted || faded;
    const int64_t maxU = picture.w - 1, maxV = picture.h - 1;
    for (int64_t k = 0; k < count; ++k, ++out, u += du, v += dv) {
        int64_t tx = u >> 16, ty = v >> 16;
        if constexpr (clamped) {
            tx = std::clamp<int64_t>(tx, 0, maxU);
            ty = std::clamp<int64_t>(ty, 0, maxV);
        }
        uint32_t p = picture.data[size_t(ty) * size_t(picture.stride) + size_t(tx)];
        if constexpr (B == Blend::Alpha || B == Blend::Add) {
            if (p < 0x01000000u) continue;  // nothing there, whatever the colour
        }
        if constexpr (B == Blend::Alpha) {
            // Most pixels are either wholly there or not at all, and most colours only fade.
            uint32_t a = faded ? mul(p >> 24, colour.a) : p >> 24;
            if (a == 0) continue;
            if (tinted)
                p = (p & 0xff000000u) | mul((p >> 16) & 255, colour.r) << 16 | mul((p >> 8) & 255, colour.g) << 8 |
                    mul(p & 255, colour.b);
            *out = a == 255 ? p : over(p, a, *out, alpha);
            continue;
        }
        Colour s = unpack(p);
        if (modded) {
            s.a = mul(s.a, colour.a);
            s.h = mul(s.h, colour.r);
            s.m = mul(s.m, colour.g);
            s.l = mul(s.l, colour.b);
        }
        if constexpr (B == Blend::Alpha || B == Blend::Add) {
            if (s.a == 0) continue;
        }
        *out = blend<B>(s, *out, alpha);
    }
}

#if POMELUNE_RASTER_AVX2
// The picture over the target as span<Alpha> draws it, eight pixels at a time, for a span that
// samples only inside the picture: the same integer sums on each pixel, all of them worked out and
// then the one that applies kept (nothing there: the target as it was; wholly there: the picture
// pixel; else the two mixed). Returns how many of the count it drew (all of them).
// a * b / 255, rounded, as mul() does, in each lane.
__attribute__((target("avx2"))) inline __m256i mul8(__m256i a, __m256i b) {
    const __m256i x = _mm256_add_epi32(_mm256_mullo_epi32(a, b), _mm256_set1_epi32(128));
    return _mm256_srli_epi32(_mm256_add_epi32(x, _mm256_srli_epi32(x, 8)), 8);
}

// The same in each 16-bit lane (a * b + 128 stays below 65536).
__attribute__((target("avx2"))) inline __m256i mul16(__m256i a, __m256i b) {
    const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Four pixels a channel to a 16-bit lane: each colour channel (s a + d (255 - a)) / 255, rounded as
// over() rounds it, with a the picture pixel's alpha (what lands in the alpha lanes is not used).
__attribute__((target("avx2"))) inline __m256i over16(__m256i s, __m256i d) {
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
    const __m256i x = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a))),
        _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) int64_t alphaSpan8(uint32_t* out, int64_t count, int64_t u, int64_t v, int64_t du,
                                                   int64_t dv, const Pixels& picture, Colour4 colour, bool alpha) {
    if (count <= 0) return 0;
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i U =
        _mm256_add_epi32(_mm256_set1_epi32(int32_t(u)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(int32_t(du))));
    __m256i V =
        _mm256_add_epi32(_mm256_set1_epi32(int32_t(v)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(int32_t(dv))));
    const __m256i stepU = _mm256_set1_epi32(int32_t(du * 8)), stepV = _mm256_set1_epi32(int32_t(dv * 8));
    const __m256i stride = _mm256_set1_epi32(picture.stride);
    const __m256i c255 = _mm256_set1_epi32(255), zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(int32_t(0xff000000u));
    // The colour in each pixel's four 16-bit lanes, in the pixels' order (bits 0, 8, 16, then alpha).
    const __m256i tint = _mm256_set1_epi64x(int64_t(colour.b) | int64_t(colour.g) << 16 | int64_t(colour.r) << 32 |
                                            int64_t(colour.a) << 48);
    const int* base = reinterpret_cast<const int*>(picture.data);
    for (int64_t k = 0; k < count; k += 8, out += 8) {
        // The last few pixels of the span: only those lanes read and write.
        const bool part = count - k < 8;
        const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(std::min<int64_t>(count - k, 8))), lane);
        __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(V, 16), stride), _mm256_srai_epi32(U, 16));
        U = _mm256_add_epi32(U, stepU);
        V = _mm256_add_epi32(V, stepV);
        __m256i p = part ? _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, at, live, 4)
                         : _mm256_i32gather_epi32(base, at, 4);
        // Nothing of the picture in any of the eight: the target stays as it is.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(p, 24), zero)) == -1) continue;
        // Each channel a 16-bit lane: the picture times the colour (all four channels at once;
        // times 255 leaves a channel as it is), then over the target with the alpha that gives.
        const __m256i sLo = mul16(_mm256_unpacklo_epi8(p, zero), tint),
                      sHi = mul16(_mm256_unpackhi_epi8(p, zero), tint);
        p = _mm256_packus_epi16(sLo, sHi);  // the picture pixel as the colour leaves it
        const __m256i a = _mm256_srli_epi32(p, 24);
        const __m256i none = _mm256_cmpeq_epi32(a, zero);
        const __m256i d = part ? _mm256_maskload_epi32(reinterpret_cast<const int*>(out), live)
                               : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
        const __m256i keep = _mm256_sub_epi32(c255, a);
        const __m256i over =
            _mm256_packus_epi16(over16(sLo, _mm256_unpacklo_epi8(d, zero)), over16(sHi, _mm256_unpackhi_epi8(d, zero)));
        const __m256i outA = alpha ? _mm256_add_epi32(a, mul8(_mm256_srli_epi32(d, 24), keep)) : c255;
        __m256i mixed = _mm256_or_si256(_mm256_andnot_si256(alphaMask, over), _mm256_slli_epi32(outA, 24));
        __m256i res = _mm256_blendv_epi8(mixed, p, _mm256_cmpeq_epi32(a, c255));
        res = _mm256_blendv_epi8(res, d, none);
        if (part)
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out), live, res);
        else
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), res);
    }
    return count;
}

bool g_vectors = true;

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && g_vectors;
}
#endif

// std::llround for the values met here (well inside 2^52): the same integer, without a call.
inline int64_t roundHalfAway(double x) {
    int64_t i = int64_t(x);  // towards zero, exactly
    double rest = x - double(i);
    // Without branches: which way a row's start rounds is anyone's guess.
    return i + int64_t(rest >= 0.5) - int64_t(rest <= -0.5);
}

// Positions in 1/256 of a pixel: edges are exact integers, so two triangles sharing an edge agree
// on every pixel along it.
constexpr int kSub = 256;

struct Corner {
    int64_t x, y;
    float u, v;
};

// Along a row, an edge's weight w + step * k: the first k where it is no longer negative (w < 0,
// step > 0), and the last where it still is not (w >= 0, step < 0). Guessed in floating point,
// then put right in integers, so that the answer is exactly the division's without dividing.
inline int64_t firstInside(int64_t w, int64_t step, double inverse) {
    const double guess = double(-w) * inverse;
    int64_t k = int64_t(guess);  // towards zero, then up: the ceiling, without a call
    k += double(k) < guess;
    while (k > 0 && w + step * (k - 1) >= 0) --k;
    while (w + step * k < 0) ++k;
    return k;
}
inline int64_t lastInside(int64_t w, int64_t step, double inverse) {
    int64_t k = int64_t(double(w) * -inverse);
    while (k > 0 && w + step * k < 0) --k;
    while (w + step * (k + 1) >= 0) ++k;
    return k;
}

template <Blend B>
void fill(const Pixels& target, const Clip& clip, const Pixels& picture, Corner c0, Corner c1, Corner c2,
          Colour4 colour) {
    int64_t area = (c1.x - c0.x) * (c2.y - c0.y) - (c1.y - c0.y) * (c2.x - c0.x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(c1, c2);
        area = -area;
    }
    int64_t minX = std::min({c0.x, c1.x, c2.x}), maxX = std::max({c0.x, c1.x, c2.x});
    int64_t minY = std::min({c0.y, c1.y, c2.y}), maxY = std::max({c0.y, c1.y, c2.y});
    // Pixels whose centre may be inside; rows are clipped, but each row's pixels are stepped from
    // its first pixel inside the triangle wherever the clip starts, so that a pixel takes the same
    // picture pixel under any clip (an area redrawn alone matches the whole screen drawn).
    const int xs = int((minX - kSub / 2 + kSub - 1) / kSub - 1);
    const int xe = int((maxX + kSub / 2) / kSub + 1);
    const int x0 = std::max(clip.x0, xs), x1 = std::min(clip.x1, xe);
    const int y0 = int(std::max<int64_t>(clip.y0, (minY - kSub / 2 + kSub - 1) / kSub - 1));
    const int y1 = int(std::min<int64_t>(clip.y1, (maxY + kSub / 2) / kSub + 1));
    if (x0 >= x1 || y0 >= y1) return;

    // Edge functions (positive inside), from the first column the triangle may reach; a pixel
    // centre exactly on an edge belongs to the triangle whose edge is a top or a left one, so it
    // is drawn once.
    struct Edge {
        int64_t stepX, stepY, start;
    };
    auto edge = [&](const Corner& a, const Corner& b) {
        int64_t dx = b.x - a.x, dy = b.y - a.y;
        int64_t px = int64_t(xs) * kSub + kSub / 2, py = int64_t(y0) * kSub + kSub / 2;
        int64_t e = dx * (py - a.y) - dy * (px - a.x);
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        return Edge{-dy * kSub, dx * kSub, topLeft ? e : e - 1};
    };
    Edge e0 = edge(c1, c2), e1 = edge(c2, c0), e2 = edge(c0, c1);  // weights of c0, c1, c2
    // Where the centre falls in the picture, in its pixels: linear across the triangle.
    const double inv = 1.0 / double(area);
    const double pw = double(picture.w), ph = double(picture.h);
    auto along = [&](int64_t w0, int64_t w1, int64_t w2, float Corner::*c, double size) {
        return (double(w0) * double(c0.*c) + double(w1) * double(c1.*c) + double(w2) * double(c2.*c)) * inv * size;
    };
    const double dudx = along(e0.stepX, e1.stepX, e2.stepX, &Corner::u, pw);
    const double dvdx = along(e0.stepX, e1.stepX, e2.stepX, &Corner::v, ph);
    const int64_t maxU = picture.w - 1, maxV = picture.h - 1;
    // Picture positions in 1/65536 of a pixel, stepped along each row.
    constexpr double kFix = 65536.0;
    const int64_t du = roundHalfAway(dudx * kFix), dv = roundHalfAway(dvdx * kFix);
    const int64_t step[3] = {e0.stepX, e1.stepX, e2.stepX};
    const double inverse[3] = {step[0] ? 1.0 / double(step[0]) : 0.0, step[1] ? 1.0 / double(step[1]) : 0.0,
                               step[2] ? 1.0 / double(step[2]) : 0.0};
    // Along a row, a x + b y of the sampled point (in 1/65536 of a pixel) moves by a du + b dv a
    // pixel: where it meets the outline's bounds lo and hi is k = (bound - a u - b v) / (a du +
    // b dv), worked out as bound' - u a' - v b' with the divisions done here once. The first four
    // directions (across, up and the diagonals) bound all but a sliver of what the eight do.
    const Outline* outline = picture.outline;
    constexpr bool kSkipsClear = B == Blend::Alpha || B == Blend::Add;
    if (!kSkipsClear || (outline && outline->empty)) outline = nullptr;
    constexpr int kBounds = 4;
    double atLo[kBounds] = {}, atHi[kBounds] = {}, perU[kBounds] = {}, perV[kBounds] = {};
    int still[kBounds] = {}, stills = 0;  // directions along which a row does not move
    if (outline)
        for (int d = 0; d < kBounds; ++d) {
            const int64_t move = Outline::kA[d] * du + Outline::kB[d] * dv;
            if (move == 0) {
                still[stills++] = d;
                atLo[d] = -1e300, atHi[d] = 1e300;  // bounds nothing here; checked on its own
                continue;
            }
            const double per = 1.0 / double(move);
            double lo = double(int64_t(outline->lo[d]) << 16) * per, hi = double(int64_t(outline->hi[d]) << 16) * per;
            if (per < 0) std::swap(lo, hi);
            atLo[d] = lo, atHi[d] = hi;
            perU[d] = double(Outline::kA[d]) * per, perV[d] = double(Outline::kB[d]) * per;
        }
#if POMELUNE_RASTER_AVX2
    constexpr int64_t kLane = int64_t(1) << 30;
    const bool wide = hasAvx2() && picture.w < 16384 && picture.h < 16384 &&
                      int64_t(picture.stride) * picture.h < kLane && std::abs(du) < kLane / 8 &&
                      std::abs(dv) < kLane / 8;
#endif
    // Rows are worked out a batch at a time and then drawn: each row's set-up is a long chain of
    // sums that the processor runs side by side with the next rows' when nothing comes between.
    struct Span {
        uint32_t* out;
        int64_t count, u, v;
        bool inside;
    };
    constexpr int kBatch = 64;
    Span spans[kBatch];
    int held = 0;
    auto drawSpans = [&] {
        for (int i = 0; i < held; ++i) {
            Span r = spans[i];
#if POMELUNE_RASTER_AVX2
            // Eight at a time where the positions fit the vector's 32-bit lanes (always, for the
            // pictures a game has).
            if constexpr (B == Blend::Alpha) {
                if (r.inside && wide) {
                    int64_t done = alphaSpan8(r.out, r.count, r.u, r.v, du, dv, picture, colour, target.alpha);
                    r.out += done;
                    r.u += du * done;
                    r.v += dv * done;
                    r.count -= done;
                }
            }
#endif
            if (r.inside)
                span<B, false>(r.out, r.count, r.u, r.v, du, dv, picture, colour, target.alpha);
            else
                span<B, true>(r.out, r.count, r.u, r.v, du, dv, picture, colour, target.alpha);
        }
        held = 0;
    };
    for (int y = y0; y < y1; ++y) {
        int64_t w[3] = {e0.start + e0.stepY * (y - y0), e1.start + e1.stepY * (y - y0), e2.start + e2.stepY * (y - y0)};
        // The row's pixels inside all three edges: w + step * k >= 0 for k from `from` to `to`.
        int64_t from = 0, to = int64_t(xe - xs) - 1;
        for (int k = 0; k < 3 && from <= to; ++k) {
            if (step[k] > 0) {
                if (w[k] < 0) from = std::max(from, firstInside(w[k], step[k], inverse[k]));
            } else if (step[k] < 0) {
                if (w[k] < 0)
                    to = -1;
                else
                    to = std::min(to, lastInside(w[k], step[k], inverse[k]));
            } else if (w[k] < 0) {
                to = -1;
            }
        }
        if (from > to) continue;
        int64_t u = roundHalfAway(
            along(w[0] + step[0] * from, w[1] + step[1] * from, w[2] + step[2] * from, &Corner::u, pw) * kFix);
        int64_t v = roundHalfAway(
            along(w[0] + step[0] * from, w[1] + step[1] * from, w[2] + step[2] * from, &Corner::v, ph) * kFix);
        // Then the part of the row within the clip.
        const int64_t first = std::max<int64_t>(from, x0 - xs), last = std::min<int64_t>(to, x1 - 1 - xs);
        if (first > last) continue;
        u += du * (first - from);
        v += dv * (first - from);
        uint32_t* out = target.data + size_t(y) * size_t(target.stride) + size_t(xs + first);
        // Where the whole span samples inside the picture (nearly always), no pixel needs clamping.
        const int64_t lastU = u + du * (last - first), lastV = v + dv * (last - first);
        const bool inside = std::min(u, lastU) >= 0 && (std::max(u, lastU) >> 16) <= maxU && std::min(v, lastV) >= 0 &&
                            (std::max(v, lastV) >> 16) <= maxV;
        int64_t count = last - first + 1;
        if (outline && inside) {
            // Only the pixels whose sampled point can lie in the outline: a point outside it
            // falls on a pixel with nothing in it, which leaves the target as it was. Found in
            // floating point and widened by a pixel each way, so never too few.
            double lowest = 0, highest = double(count - 1);
            const double fu = double(u), fv = double(v);
            for (int d = 0; d < kBounds; ++d) {
                const double at = fu * perU[d] + fv * perV[d];
                lowest = std::max(lowest, atLo[d] - at - 1);
                highest = std::min(highest, atHi[d] - at + 1);
            }
            for (int i = 0; i < stills; ++i) {
                const int d = still[i];
                const int64_t at = Outline::kA[d] * u + Outline::kB[d] * v;
                if (at < int64_t(outline->lo[d]) << 16 || at > int64_t(outline->hi[d]) << 16) highest = -1;
            }
            if (!(lowest <= highest)) continue;
            // Both at least 0: towards zero is down, and one more where it was not whole is up.
            const int64_t skip = int64_t(lowest), end = int64_t(highest) + (double(int64_t(highest)) < highest);
            u += du * skip;
            v += dv * skip;
            out += skip;
            count = std::min<int64_t>(end, count - 1) - skip + 1;
            if (count <= 0) continue;
        }
        spans[held++] = Span{out, count, u, v, inside};
        if (held == kBatch) drawSpans();
    }
    drawSpans();
}

// Brings the rows of the picture the vertices sample into the caches before they are read: a
// turned picture is read along slants, which the processor cannot see coming, and between frames
// its pixels have mostly left the caches.
void warm(const Pixels& picture, const Vertex* v, int vertexCount) {
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (int i = 0; i < vertexCount; ++i) {
        u0 = std::min(u0, v[i].uv.x), u1 = std::max(u1, v[i].uv.x);
        v0 = std::min(v0, v[i].uv.y), v1 = std::max(v1, v[i].uv.y);
    }
    if (!(u0 <= u1 && v0 <= v1)) return;
    auto texel = [](float t, int size) { return std::clamp(int(t * float(size)), 0, size - 1); };
    const int x0 = texel(u0, picture.w), x1 = texel(u1, picture.w);
    const int y0 = texel(v0, picture.h), y1 = texel(v1, picture.h);
    // Read in order, one word a cache line, so that the processor streams the rows in ahead.
    constexpr int kLine = 64 / sizeof(uint32_t);
    uint32_t sum = 0;
    for (int y = y0; y <= y1; ++y) {
        const uint32_t* row = picture.data + size_t(y) * size_t(picture.stride);
        for (int x = x0; x <= x1 + kLine - 1; x += kLine) sum += row[std::min(x, x1)];
    }
    asm volatile("" : : "r"(sum));  // the reads are the point: kept
}

}  // namespace

namespace {
inline uint32_t sdlOver(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t keep = 255 - a;
    auto ch = [&](int shift, uint32_t sa) {
        return ((((s >> shift) & 255) * sa) >> 8) + ((((d >> shift) & 255) * keep) >> 8);
    };
    return ch(24, 255) << 24 | ch(16, a) << 16 | ch(8, a) << 8 | ch(0, a);
}

#if POMELUNE_RASTER_AVX2
// Two pixels in each 128-bit half, a channel to a 16-bit lane, with their alphas spread
// likewise: the picture's colour scaled by its alpha, its alpha by 255, the target's by the rest.
__attribute__((target("avx2"))) inline __m256i overHalf(__m256i sp, __m256i dp, __m256i al) {
    const __m256i alphaLane = _mm256_set1_epi64x(int64_t(0x00ff000000000000));
    __m256i sa = _mm256_or_si256(_mm256_andnot_si256(alphaLane, al), alphaLane);
    __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), al);
    __m256i x = _mm256_srli_epi16(_mm256_mullo_epi16(sp, sa), 8);
    __m256i y = _mm256_srli_epi16(_mm256_mullo_epi16(dp, keep), 8);
    return _mm256_add_epi16(x, y);
}

__attribute__((target("avx2"))) void sdlOverRow8(uint32_t* out, const uint32_t* in, int n) {
    const __m256i zero = _mm256_setzero_si256();
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k));
        __m256i a32 = _mm256_srli_epi32(s, 24);
        __m256i none = _mm256_cmpeq_epi32(a32, zero);
        if (_mm256_movemask_epi8(none) == -1) continue;
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + k));
        __m256i whole = _mm256_cmpeq_epi32(a32, _mm256_set1_epi32(255));
        // Each pixel's alpha in the four 16-bit lanes of its half.
        __m256i a16 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
        __m256i lo = _mm256_unpacklo_epi32(a16, a16), hi = _mm256_unpackhi_epi32(a16, a16);
        __m256i rl = overHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), lo);
        __m256i rh = overHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), hi);
        __m256i mixed = _mm256_packus_epi16(rl, rh);
        __m256i res = _mm256_blendv_epi8(mixed, s, whole);
        res = _mm256_blendv_epi8(res, d, none);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), res);
    }
    for (; k < n; ++k) out[k] = sdlOver(in[k], out[k]);
}
#endif
}  // namespace

void blendCopy(const Pixels& target, int x, int y, const Pixels& picture, int px, int py, int w, int h) {
    for (int row = 0; row < h; ++row) {
        uint32_t* out = target.data + size_t(y + row) * size_t(target.stride) + size_t(x);
        const uint32_t* in = picture.data + size_t(py + row) * size_t(picture.stride) + size_t(px);
#if POMELUNE_RASTER_AVX2
        if (hasAvx2()) {
            sdlOverRow8(out, in, w);
            continue;
        }
#endif
        for (int k = 0; k < w; ++k) out[k] = sdlOver(in[k], out[k]);
    }
}

void useVectors(bool on) {
#if POMELUNE_RASTER_AVX2
    g_vectors = on;
#else
    (void)on;
#endif
}

bool drawTriangles(const Pixels& target, const Clip& given, const Pixels& picture, const Vertex* v, int vertexCount,
                   const int* idx, int indexCount, Blend b, bool redHigh, bool pictureWarm) {
    if (!target.data || !picture.data || picture.w <= 0 || picture.h <= 0) return false;
    for (int i = 0; i < indexCount; ++i)
        if (idx[i] < 0 || idx[i] >= vertexCount) return false;
    for (int i = 0; i + 2 < indexCount; i += 3)
        if (std::memcmp(&v[idx[i]].colour, &v[idx[i + 1]].colour, sizeof(Colour4)) != 0 ||
            std::memcmp(&v[idx[i]].colour, &v[idx[i + 2]].colour, sizeof(Colour4)) != 0)
            return false;
    Clip clip{std::max(0, given.x0), std::max(0, given.y0), std::min(target.w, given.x1), std::min(target.h, given.y1)};
    auto corner = [](const Vertex& p) {
        return Corner{roundHalfAway(double(p.position.x) * kSub), roundHalfAway(double(p.position.y) * kSub), p.uv.x,
                      p.uv.y};
    };
    if (!pictureWarm) warm(picture, v, vertexCount);
    for (int i = 0; i + 2 < indexCount; i += 3) {
        Colour4 c = v[idx[i]].colour;
        // The colour's red, green and blue as the layout orders them (bits 16, 8, 0).
        if (!redHigh) std::swap(c.r, c.b);
        Corner a = corner(v[idx[i]]), p = corner(v[idx[i + 1]]), q = corner(v[idx[i + 2]]);
        switch (b) {
            case Blend::None: fill<Blend::None>(target, clip, picture, a, p, q, c); break;
            case Blend::Alpha: fill<Blend::Alpha>(target, clip, picture, a, p, q, c); break;
            case Blend::Add: fill<Blend::Add>(target, clip, picture, a, p, q, c); break;
            case Blend::Modulate: fill<Blend::Modulate>(target, clip, picture, a, p, q, c); break;
            case Blend::Multiply: fill<Blend::Multiply>(target, clip, picture, a, p, q, c); break;
        }
    }
    return true;
}

}  // namespace engine::raster
