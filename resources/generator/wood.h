// Wooden pictures of the board: the frame edges, the square textures and the coordinate strips.
// Each function returns a finished canvas; main.cpp names and writes them.
#pragma once

#include "canvas.h"

#include <string>

namespace tavrin::gen {

struct WoodTone {
    Colour early;   // the light wood between the growth rings
    Colour late;    // the darker ring bands
    double ringsPerPixel;
    double angle;   // radians, grain direction against the x axis
};

// Colour of a wood surface at (u along the grain, v across it).
Colour woodAt(const WoodTone& tone, double u, double v, std::uint32_t seed);

// Wood of the light or dark squares at a point, for small pictures (icon, About picture).
Colour squareWoodAt(bool dark, double x, double y);

Canvas makeFrame();                        // the 640 x 640 frame, board area left black
Canvas makeSquareTexture(bool dark, int index);
// Strip cut from the frame at (x, y), with the labels drawn centred at the given offsets.
Canvas makeStrip(const Canvas& frame, int x, int y, int width, int height,
                 const std::string& labels, bool vertical);

// Draws one character (A to H, 1 to 8) of the built-in 6 x 9 font, each font cell drawn
// cellWidth x cellHeight pixels, top-left at (x, y).
void drawGlyph(Canvas& canvas, char ch, double x, double y, double cellWidth, double cellHeight,
               Colour colour);

}  // namespace tavrin::gen
