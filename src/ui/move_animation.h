// The slide of a piece across the board for the computer's steps, the click-and-click entry and
// the replay: a series of drag steps sent to the main window. No state of its own beyond the
// mouse entry's Dragging flag; reads MoveFrom, MoveTo and the board orientation.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavrin {

// The piece travels at this many pixels per second along its diagonal.
constexpr int AnimationPixelsPerSecond = 325;

struct BoardPoint {
  int x;
  int y;
};

// The point of a cell on the board image, inside the cell's square, before mirroring.
BoardPoint animationPointOf(int32_t cell);

// Slides the piece from MoveFrom to MoveTo by drag steps (MsgDragStep) sent to window.
void animateMove(WindowId window);

}  // namespace tavrin
