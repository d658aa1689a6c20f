// Textured triangles drawn straight into 32-bit pixels on the CPU: each pixel whose centre lies in
// a triangle (edges shared by two triangles belong to one of them) takes the picture's nearest
// pixel, multiplied by the triangle's colour and blended into the target. Pictures and targets
// share one layout with alpha in the top byte; a target without alpha counts as opaque.
#pragma once
#include <cstdint>

#include "engine/Outline.hpp"
#include "engine/RenderBackend.hpp"

namespace engine::raster {

struct Pixels {
    uint32_t* data = nullptr;
    int w = 0, h = 0;
    int stride = 0;     // pixels from one row to the next
    bool alpha = true;  // whether the top byte is alpha (else it is ignored and written opaque)
    // Of a picture drawn from: where its non-transparent pixels lie (null: anywhere). Drawn with
    // straight alpha or added, the pixels that sample outside it are left alone.
    const Outline* outline = nullptr;
};

enum class Blend { None, Alpha, Add, Multiply, Modulate };

// The area drawn into, in the target's pixels (x1, y1 past the end).
struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Triangles (indices into vertices) whose three corners have one colour; false, drawing nothing,
// when one does not (the caller draws those another way). Positions are in the target's pixels,
// uv in 0..1 of the picture.
// Unless told the picture is fresh in the caches (drawn from already this frame), the rows it
// samples are read in first.
bool drawTriangles(const Pixels& target, const Clip& clip, const Pixels& picture, const Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount, Blend blend, bool redFirst,
                   bool pictureWarm = false);

// A w x h block of the picture from (px, py) over the target at (x, y), unscaled, as SDL's
// software renderer blends a copy with straight alpha and no colour: each channel
// (s * a >> 8) + (d * (255 - a) >> 8), the target's top byte too (as if the picture's were 255);
// a picture pixel wholly there replaces the target's, one with nothing leaves it. The block must
// lie inside both.
void blendCopy(const Pixels& target, int x, int y, const Pixels& picture, int px, int py, int w, int h);

// Whether spans may be drawn eight pixels at a time where the processor can (the default); the
// pixels are the same either way, which tests check by drawing both.
void useVectors(bool on);

}  // namespace engine::raster
