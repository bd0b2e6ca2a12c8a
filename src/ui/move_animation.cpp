// The animation of a step by drag steps timed on the high-resolution counter.
#include "ui/move_animation.h"

#include <algorithm>

#include "game/game_course.h"
#include "records/settings_file.h"
#include "rules/game_position.h"
#include "ui/main_window.h"
#include "ui/mouse_entry.h"

namespace tavrin {

namespace {

constexpr int ToolbarHeight = 30;
constexpr int MirrorSum = 620;

int32_t withoutMark(int32_t from) { return from > ContinuesMark ? from - ContinuesMark : from; }

int shownX(int x) { return BoardMirrored != 1 ? MirrorSum - x : x; }

void sendDragStep(WindowId window, int x, int y) {
  sendMessage(window, MsgDragStep, 0, makePointParam(shownX(x), y + ToolbarHeight * ToolbarShown));
}

int towards(int start, int target, int distance) {
  return start < target ? std::min(start + distance, target) : std::max(start - distance, target);
}

}  // namespace

BoardPoint animationPointOf(int32_t cell) {
  int row = rowOf(cell);
  int column = columnOf(cell);
  if (BoardReversed == 1) return {45 + 75 * column, 45 + 75 * (7 - row)};
  return {45 + 75 * (7 - column), 45 + 75 * row};
}

// The piece is lifted at the start point and moved d = 325 x elapsed seconds + 1 pixels along
// each axis (never past the target) until it reaches the target's column. Without the counter
// it is only lifted: the next redraw puts it on its target.
void animateMove(WindowId window) {
  int32_t from = withoutMark(MoveFrom);
  if (!isSquareCell(from) || !isSquareCell(MoveTo)) return;
  BoardPoint start = animationPointOf(from);
  BoardPoint target = animationPointOf(MoveTo);
  sendDragStep(window, start.x, start.y);
  std::int64_t t0 = 0;
  std::int64_t frequency = highResolutionFrequency();
  if (frequency > 0 && readHighResolutionCounter(t0)) {
    BoardPoint at = start;
    while (at.x != target.x && !Closing) {
      std::int64_t now = 0;
      if (!readHighResolutionCounter(now)) break;
      int distance = static_cast<int>(AnimationPixelsPerSecond * (now - t0) / frequency) + 1;
      BoardPoint next{towards(start.x, target.x, distance), towards(start.y, target.y, distance)};
      if (next.x != at.x || next.y != at.y) {
        at = next;
        sendDragStep(window, at.x, at.y);
      } else {
        sleepMilliseconds(1);
      }
    }
  }
  Dragging = 0;
}

}  // namespace tavrin
