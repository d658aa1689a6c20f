// Drawing helpers of the interface pictures: soft outlined shapes, glossy buttons, outlined text.
// Every helper works on the context it is given and keeps no state of its own, so the interface
// pictures can be drawn on their own thread next to the other groups.
#pragma once
#include <cstdio>
#include <string>
#include <utility>

#include "art.hpp"
#include "svg_source.hpp"

namespace art::ui {

// Colour arithmetic.
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb lighten(Rgb c, double t);     // towards white
Rgb darken(Rgb c, double t);      // towards black

// The soft outline colour of a fill: a deeper, slightly purple shade so outlines never look black.
Rgb outlineOf(Rgb c);

// Puts the origin at the picture's centre with y up, so shapes are drawn with the same offsets the
// game uses when it places a picture relative to a finger or a slot.
void centred(Canvas& c);

// Paths (no fill or stroke).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);  // x, y: a corner
void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void star(cairo_t* cr, double x, double y, double rOut, double rIn, int points, double turnDeg = 0);
void heart(cairo_t* cr, double x, double y, double size);  // size: full width; point at the bottom (y up)

// Fills the current path with a vertical gradient from top colour to bottom colour (y-up
// extents of the path), then strokes it with a soft outline. The path is consumed.
void fillStroke(cairo_t* cr, Rgb top, Rgb bottom, Rgb line, double lineWidth);
// A flat fill with an outline of outlineOf(fill). The path is consumed.
void paint(cairo_t* cr, Rgb fill, double lineWidth = 4);
// A vertical-gradient fill with an outline of outlineOf(fill). The path is consumed.
void paintGrad(cairo_t* cr, Rgb fill, double lineWidth = 4);
// Fills the current path with a translucent shadow colour. The path is consumed.
void shadowFill(cairo_t* cr, double alpha = 0.18);
// A white shine on the upper left of a circle of radius r at (x, y).
void shine(cairo_t* cr, double x, double y, double r, double alpha = 0.55);

// A round glossy button of radius r at the origin, in colour c, with a white rim and a soft
// shadow below. The icon is drawn over it by the caller.
void roundButton(cairo_t* cr, double r, Rgb c);

// Draws one picture of w x h with the origin at its centre (y up) and saves it under name,
// narrowed for the squeezed screen as the picture `like` is (roundOnScreen): a button of a family
// is drawn as its sisters are.
template <class Draw>
void pictureLike(int w, int h, const std::string& name, const std::string& like, Draw&& draw) {
    const bool round = roundOnScreen(like);
    Canvas c(round ? roundWidth(w) : w, h);
    centred(c);
    if (round) cairo_scale(c.cr, look::kRoundWidth, 1);
    draw(c.cr);
    save(c, name);
}
// Draws one picture of w x h with the origin at its centre (y up) and saves it under name.
// A round button is drawn narrower for the squeezed screen (roundOnScreen).
template <class Draw>
void picture(int w, int h, const std::string& name, Draw&& draw) {
    pictureLike(w, h, name, name, std::forward<Draw>(draw));
}

// A numbered file name such as "Spa_BottomTool%d.png" with n.
inline std::string numbered(const char* format, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// Picture groups, one file each.
void drawMakeupBar();     // the make-up bar, panels, arrows and make-up item icons
void drawDressupPanel();  // dress-up category buttons and item icons

// Hair style icon shared by the make-up and the dress-up panels (item n, 1 to 10).
// Item n on girl `who`'s own face; item 1 is her own hair.
void hairIcon(cairo_t* cr, int n, int who = 1);

// A soft round-cornered tray of w x h centred on the origin, tinted by `tint`, that a small tool
// lies on: it is what a child's finger aims at, so the padding that makes a tool's picture a
// fingertip big is drawn, not left clear. It ends 3 inside a picture of the same size, shadow
// included.
void toolTray(cairo_t* cr, double w, double h, Rgb tint);

// A rounded item tile of w x h centred on the origin, tinted by colour c: the card every panel
// item stands on.
void itemTile(cairo_t* cr, double w, double h, Rgb c);

}  // namespace art::ui
