// Where a picture's non-transparent pixels can be: the convex shape bounded by lines in eight
// directions that holds the square of every pixel with anything in it. Drawn with straight alpha or
// added, a picture changes nothing where the point it samples lies outside its outline, so the
// drawing can leave those pixels out and the screen's changed areas can shrink to the outline.
#pragma once
#include <cstdint>

namespace engine {

// In picture pixels: x to the right, y down, pixel (x, y) the square [x, x + 1] x [y, y + 1].
struct Outline {
    static constexpr int kDirections = 8;
    // The directions (a, b), each bounding a * x + b * y from both sides: across, up, the two
    // diagonals, and the slants between them (a circle's outline is then a sixteen-sided polygon).
    static constexpr int kA[kDirections] = {1, 0, 1, 1, 1, 2, 1, 2};
    static constexpr int kB[kDirections] = {0, 1, 1, -1, 2, 1, -2, -1};
    static constexpr int kMostCorners = 16;

    bool empty = true;  // not a pixel with anything in it
    int lo[kDirections] = {}, hi[kDirections] = {};
    // The same shape as a polygon, corners in order (none when empty).
    int corners = 0;
    double x[kMostCorners] = {}, y[kMostCorners] = {};

    // From the first and last non-transparent pixel of each row: row(y, first, last) returns
    // false for a row with none.
    template <class Row>
    static Outline fromRows(int h, Row row) {
        Outline o;
        for (int r = 0; r < h; ++r) {
            int first = 0, last = 0;
            if (!row(r, first, last) || first > last) continue;
            o.take(first, last, r);
        }
        o.makeCorners();
        return o;
    }
    // A picture of RGBA bytes, rows `stride` bytes apart.
    static Outline ofRgba(const uint8_t* pixels, int w, int h, int stride);
    // A picture of 32-bit pixels with alpha in the top byte, rows `stride` pixels apart.
    static Outline ofTopAlpha(const uint32_t* pixels, int w, int h, int stride);

    // The outline grown by d pixels every way: it holds every point within d, across and up, of
    // a point of this one.
    Outline grown(int d) const;
    // Whether the point lies in the outline (its edges included).
    bool contains(double px, double py) const;

private:
    void take(int first, int last, int row);
    void makeCorners();
};

}  // namespace engine
