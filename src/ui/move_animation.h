// The floating piece: the drag step that lifts a piece off the board image and draws it under
// the cursor, and the slide of a piece across the board for the computer's steps, the
// click-and-click entry and the replay (a series of drag steps sent to the main window). Owns
// the drag geometry (DragOffset, DragLast, FloatingAt, DropPoint); written by the drag steps on
// the user-interface thread; read by the mouse buttons (where a release is judged) and the
// board's redraw (the rectangle the floating piece last covered). Dragging is the mouse entry's.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

// The piece travels at this many pixels per second along its diagonal.
constexpr int AnimationPixelsPerSecond = 325;

// The floating piece stays within these board-image bounds of its top-left corner; a cursor
// that drags it further abandons the drag.
constexpr int FloatingMinimum = 14;
constexpr int FloatingMaximum = 551;

// ---------------------------------------------------------------------------------------------
// Types

struct BoardPoint {
  int x;
  int y;
};

// ---------------------------------------------------------------------------------------------
// Module state

extern BoardPoint DragOffset;  // from the cursor to the floating piece's top-left, each -75..0
extern BoardPoint DragLast;    // cursor of the previous drag step, board-image coordinates
extern BoardPoint FloatingAt;  // top-left of the floating piece as last drawn; x = -1 before
extern BoardPoint DropPoint;   // where a release is judged (client coordinates)

// ---------------------------------------------------------------------------------------------
// Functions

// The point of a cell on the board image, inside the cell's square, before mirroring.
BoardPoint animationPointOf(int32_t cell);

// MsgDragStep at client point (x, y): lifts the piece at MoveFrom off the board image when no
// piece floats yet, else draws it following the point; abandons the drag (a left-button-up
// with no move) when the cursor leaves the board's inner frame. Nothing when MoveFrom is unset
// or during quiet replay.
void dragStep(WindowId window, int x, int y);

// Slides the piece from MoveFrom to MoveTo by drag steps (MsgDragStep) sent to window.
void animateMove(WindowId window);

// Forgets the drag geometry.
void resetMoveAnimation();

}  // namespace tavrin
