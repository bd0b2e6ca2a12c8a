// Pictures of pieces and markers: the 75 x 75 men and kings with their shared masks, the arrow and
// cross markers, the small clock men, the cursors, the icon and the About picture.
// Masks are black where the picture is opaque and white elsewhere; pictures are black outside.
#pragma once

#include "canvas.h"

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
Canvas makeSmallMan(bool white, Colour background);
MaskedPicture makeCursor(int id);  // 121 normal, 122 wait, 123 grab
Canvas makeIcon();
Canvas makeAboutPicture();

// Draws an anti-aliased shaded piece of any size onto a canvas (icon, About picture, clocks).
void drawPiece(Canvas& canvas, double cx, double cy, double radius, bool white, bool king);

}  // namespace tavrin::gen
