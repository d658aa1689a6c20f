// artgen: draws every picture the game loads, at build time, with cairo.
// Each generator file draws one group of pictures and saves them by their exact names.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// A transparent ARGB32 picture of w x h pixels with its own cairo context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Sets up the context so that drawing happens in design coordinates (origin bottom left, y up)
    // and design point (cx, cy) lands at the picture's centre. Character layers use this: draw
    // the layer where it sits on the girl, crop around where the game places the picture.
    void centreOnDesign(double cx, double cy);

    cairo_t* cr = nullptr;
    cairo_surface_t* surface = nullptr;
    int w = 0;
    int h = 0;
    // While recording (artgen --record): the SVG cairo writes, and the names of the parts drawn.
    std::string svg;
    std::vector<std::string> parts;
    std::vector<std::string> open;  // the parts being drawn, innermost last
};

// Names the part of the picture drawn from here on ("shine", "rim"). Only a recording keeps it: it
// becomes a named group of the picture's SVG source.
void part(cairo_t* cr, const char* name);

// A part for the length of a scope (a helper that draws one thing): when it ends, what follows is
// named by the part it was drawn in again.
class Part {
public:
    Part(cairo_t* cr, const char* name);
    ~Part();
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

private:
    cairo_t* cr_;
};

// Writes the picture as a PNG under exactly this file name in the output folder.
void save(Canvas& canvas, const std::string& name);

// Sets the source colour.
void colour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Colour from 0xRRGGBB.
Rgb hex(unsigned rgb);

// The colour of make-up and wardrobe item n (1 to 10) of a panel, shared by the panel icon and
// the picture worn on the girl so that what a child taps is what the girl wears.
Rgb itemColour(int n);

// Generator groups, one per source file.
void drawUi();           // ui.cpp: backgrounds, buttons, titles, tool bars, panels and item icons
void drawCloseups();     // closeup.cpp: spa and make-up girl layers, character choice pictures
void drawDressupGirl();  // dressup.cpp: the full-length dress-up girl and what she wears
void drawDesktop();      // ui_desktop.cpp: the application icons
void drawSources();      // svg_source.cpp: the pictures that are one shape, from art/<folder>/<name>.svg

}  // namespace art

#include "look.hpp"  // who the girls are, for every painter of them
