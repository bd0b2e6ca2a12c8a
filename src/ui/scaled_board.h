// The board drawn at any scale, for a main window shown larger or smaller than its 640-pixel
// board or on a screen with more pixels per point: the same frame, squares, strips, pieces and
// markers, drawn by the picture generator's code at the scale asked for rather than stretched,
// composed from what the 640-pixel board shows (ShownPiece, the square textures, the floating
// piece); the toolbar strip above it likewise, from the looks its buttons show. Owns the pictures of the last scales drawn; written and read on the user-interface
// thread by the main window's sharp painter.
#pragma once

#include "platform/platform.h"
#include "platform/raster.h"

namespace tavrin {

// The pixel layout of the board at a scale: its side, the top and left frame, a square's side.
struct ScaledBoardLayout {
  int size;
  int frame;
  int square;
};
ScaledBoardLayout scaledBoardLayout(double scale);

// Makes the pictures for a scale ahead of drawing (drawing makes them when missing).
void prepareScaledBoard(double scale);

// Draws the board as it is shown now at scale into target, from (0, top) down; target must be
// at least the layout's size wide and top plus that size high.
void drawScaledBoard(double scale, Bitmap& target, int top);

// A toolbar face (a button image id) drawn at scale; an empty bitmap for an id that is no face.
Bitmap scaledToolbarFace(double scale, int id);

// The main window's sharp painter: the client at scale, the board below the toolbar strip.
// Without the pictures of that scale it starts making them on a thread and returns false (the
// backend stretches the board meanwhile and asks again).
bool paintClientScaled(WindowId window, double scale, Bitmap& target);

// The toolbar strip's sharp painter: the strip as painted drawn at scale (its background, the
// clocks panel's digits in the strip's font at the scaled size, the two small men, the faces
// its buttons show). Not ready as the main window's painter is.
bool paintToolbarScaled(WindowId strip, double scale, Bitmap& target);

// Waits for pictures still being made, then forgets all of them.
void resetScaledBoard();

}  // namespace tavrin
