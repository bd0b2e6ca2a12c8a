// Pictures of pieces and markers: the 75 x 75 men and kings with their shared masks, the arrow and
// cross markers, the small clock men, the cursors, the icon and the About picture.
// Masks are black where the picture is opaque and white elsewhere; pictures are black outside.
#pragma once

#include "canvas.h"

#include <vector>

namespace tavrin::gen {

struct MaskedPicture {
    Canvas image;
    Canvas mask;
};

constexpr int PieceSquare = 75;
constexpr int PieceCentre = 37;          // pixel at the centre of the piece
constexpr int PieceRadiusSquared = 980;  // a pixel is opaque when its squared distance is within

bool insidePieceMask(int x, int y);
Canvas makePieceMask();
Canvas makePiece(bool white, bool king);
MaskedPicture makeArrowMarker();
MaskedPicture makeCrossMarker();
// The 22 x 22 man beside a clock, at a scale of its pixels (1: the committed picture).
constexpr int SmallManSize = 22;
Canvas makeSmallMan(bool white, Colour background, double scale = 1.0);
MaskedPicture makeCursor(int id);  // 121 normal, 122 wait, 123 grab
Canvas makeIcon();
Canvas makeAboutPicture();

// The men, kings and markers of the board drawn for squares of any side, for a board shown
// larger or smaller than the committed pictures: the picture and how much of each pixel its
// shape covers (0 to 1, row by row), so that it can be laid smoothly over the square.
struct CoveredPicture {
    Canvas image;
    std::vector<double> cover;
};
CoveredPicture makeScaledPiece(bool white, bool king, int side);
CoveredPicture makeScaledArrowMarker(int side);
CoveredPicture makeScaledCrossMarker(int side);

// Draws an anti-aliased shaded piece of any size onto a canvas (icon, About picture, clocks).
void drawPiece(Canvas& canvas, double cx, double cy, double radius, bool white, bool king);

}  // namespace tavrin::gen
