// The SVG source step: a picture that is one shape is an SVG file under art/ that an artist opens
// in a drawing program; librsvg renders it, with the palette's colours, into the PNG the game loads.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "art.hpp"

namespace art {

// One row of the manifest: the source art/<folder>/<picture without ".png">.svg makes `picture`, a
// PNG of w x h. The source is first stretched by (stretchX, stretchY) of its own size (the size of
// its view box), then the picture's box is taken from it at (cropX, cropY), top left, y down.
//
// Over its own source a picture can show other sources, each fitted into a box: a panel icon shows
// the very picture the girl wears, shrunk to fill its tile, so the two cannot drift apart.
// A source can also be placed at a given scale, a point of it on the box's middle (the dress-up
// girl wears the make-up's jewellery in small), and either side clipped to a box.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;  // pixels from the top left; empty: no clip
};

struct FittedSource {
    std::string source;        // inside the art folder, "dressup/Makeup_Use_Dress_3.svg"
    double cx = 0, cy = 0;     // the box's middle in the picture, pixels from the top left
    double w = 0, h = 0;       // what the source's ink fills, keeping its proportions
    double maxScale = 0;       // fitting never enlarges more than this (0: no limit)
    bool inkOfPixels = false;  // the ink measured on the drawn pixels, not on the outlines' reach
    // where the drawing's whole units fall in the source's pixels: the ink is measured in whole
    // units of the drawing, as it was drawn
    double gridX = 0, gridY = 0;
    Box keep = {};                // only this part of the source (its own pixels)
    double scale = 0;             // > 0: placed at this scale instead of fitted, with
    double fromX = 0, fromY = 0;  // this point of the source on (cx, cy)
    Box clip = {};                // drawn only inside this box of the picture
    bool ghost = false;           // shown as a faded silhouette, as under the bare face's "none" sign
};

// An oval of a picture, pixels from the top left; an empty one (rx 0) is the whole picture.
struct Oval {
    double cx = 0, cy = 0, rx = 0, ry = 0;
};

struct SvgPicture {
    std::string folder;
    std::string picture;
    int w = 0, h = 0;
    double stretchX = 1, stretchY = 1;
    double cropX = 0, cropY = 0;
    std::vector<FittedSource> over = {};
    bool base = true;   // false: no source of its own, only what `over` shows
    bool bare = false;  // the bare face's look: a picture that shows nothing, on purpose
    Oval within = {};   // its own source drawn only inside this oval (glasses end where the hair begins)
};

// The path of a row's source inside the art folder.
std::filesystem::path sourcePath(const std::filesystem::path& artDir, const SvgPicture& row);

// Renders a row's source into `canvas` (of the row's size) with the palette's CSS. Returns an empty
// string, or what is wrong, naming the file: it cannot be read, is empty, does not parse, names a
// colour class the palette lacks, or draws nothing.
std::string renderSource(const std::filesystem::path& artDir, const std::string& paletteCss, const SvgPicture& row,
                         Canvas& canvas);

// Every picture drawn from a source (manifest.cpp).
const std::vector<SvgPicture>& manifest();

// The pictures that must look round on the squeezed screen, the round buttons of every screen
// (manifest.cpp): whether from a source or a painter, each is drawn narrower by look::kRoundWidth,
// its height kept, so the buttons stand where they stood and stay a fingertip tall.
bool roundOnScreen(const std::string& picture);
const std::vector<std::string>& roundPictures();
// The width such a picture is drawn at, for the width it is laid out for.
int roundWidth(int w);

// Reads art/palette.css; an empty string and a message on stderr when it cannot.
std::string readPalette(const std::filesystem::path& artDir);

// The art folder (art/ of the source tree, or --art DIR).
extern std::filesystem::path g_artDir;

}  // namespace art
