// The mouse's entry of a step: the hit test, the drag-and-drop and the click-and-click entry,
// each checking its squares through the step entry (game/step_entry.h).
#include "ui/mouse_entry.h"

#include <cstring>

#include "game/front_end_requests.h"
#include "game/game_course.h"
#include "game/step_entry.h"
#include "records/settings_file.h"
#include "rules/game_position.h"
#include "rules/referee.h"
#include "ui/board_rendering.h"
#include "ui/main_window.h"
#include "ui/ui_state.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

namespace {

// The hit test: the squares span 1..599 pixels from the frame; the mirrored view counts from
// 617 (not 619), as the board has always been hit-tested.
constexpr int HitFrame = 20;
constexpr int HitMirroredRight = 617;
constexpr int HitSpan = 599;
constexpr int HitSquare = 75;
constexpr int HitToolbar = 30;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Module state

int32_t ClickedSquare = 0;
int Dragging = 0;

namespace {

// The cells marked for a moment and the codes they held.
struct MarkedCells {
  bool marked[BoardCells] = {};
  int32_t saved[BoardCells] = {};
  int count = 0;
};

void markCell(MarkedCells& cells, int32_t cell) {
  if (!isSquareCell(cell) || cells.marked[cell]) return;
  cells.marked[cell] = true;
  cells.saved[cell] = GameBoard[cell];
  GameBoard[cell] = TargetMarker;
  ++cells.count;
}

void unmarkCells(const MarkedCells& cells) {
  for (int32_t cell = FirstSquare; cell <= LastSquare; ++cell)
    if (cells.marked[cell] && GameBoard[cell] == TargetMarker) GameBoard[cell] = cells.saved[cell];
}

// A click on a square without a movable piece: the pieces that can move show the arrow for a
// moment.
void showMovablePieces(WindowId window) {
  MarkedCells cells;
  for (int i = 0; i + 1 < EntryMoveListSize && EntryMoveList[i] != ListEnd; i += 2)
    markCell(cells, withoutMark(EntryMoveList[i]));
  if (cells.count == 0) return;
  sendMessage(window, MsgRedrawPieces);
  pauseUnlessInput(MovablePiecesSlices);
  unmarkCells(cells);
  sendMessage(window, MsgRedrawPieces);
  pauseUnlessInput(AfterMovablePiecesSlices);
}

// A drop on a square the piece cannot reach: its targets show the arrow for a moment and the
// piece goes back to its square.
void showTargetsOfPickedPiece(WindowId window) {
  MarkedCells cells;
  const int32_t from = withoutMark(MoveFrom);
  for (int i = 0; i + 1 < EntryMoveListSize && EntryMoveList[i] != ListEnd; i += 2)
    if (withoutMark(EntryMoveList[i]) == from) markCell(cells, EntryMoveList[i + 1]);
  if (isSquareCell(from)) ShownPiece[from] = -1;
  sendMessage(window, MsgRedrawPieces);
  showCursorShape(window, CursorNormal);
  pauseUnlessInput(TargetsSlices);
  unmarkCells(cells);
  sendMessage(window, MsgRedrawPieces);
  MoveFrom = NoSquare;
  MoveTo = NoSquare;
}

void clearTargetMarkersOf(int32_t from) {
  for (int i = 0; i + 1 < EntryMoveListSize && EntryMoveList[i] != ListEnd; i += 2) {
    const int32_t to = EntryMoveList[i + 1];
    if (withoutMark(EntryMoveList[i]) == withoutMark(from) && isSquareCell(to) &&
        GameBoard[to] == TargetMarker)
      GameBoard[to] = Empty;
  }
}

// Picks the piece on square s when it can move; the text shows its square.
bool pickPiece(WindowId window, int square) {
  ClickedSquare = square;
  const int32_t cell = cellOfSquare(square);
  if (isPieceToMove(cell)) {
    MoveFrom = cell;
    if (CurrentMoveText[0] == '\0') writeFromSquare(cell);
    return true;
  }
  showMovablePieces(window);
  MoveFrom = NoSquare;
  return false;
}

// Drops the picked piece on square t: accepted when the list holds the step.
void dropPiece(WindowId window, int square) {
  ClickedSquare = square;
  const int32_t cell = cellOfSquare(square);
  const int32_t listed = listedStep(MoveFrom, cell);
  if (listed == ListEnd) {
    showTargetsOfPickedPiece(window);
    return;
  }
  if (listed > ContinuesMark && MoveFrom < ContinuesMark) MoveFrom += ContinuesMark;
  sleepMilliseconds(AcceptedDropMs);
  MoveTo = cell;
  writeToSquare(MoveFrom, cell);
}

}  // namespace

int squareAtPoint(int x, int y) {
  const int boardX = BoardMirrored == 1 ? x - HitFrame : HitMirroredRight - x;
  const int boardY = y - HitToolbar * (ToolbarShown == 1 ? 1 : 0) - HitFrame;
  if (boardX < 1 || boardX > HitSpan || boardY < 1 || boardY > HitSpan) return 0;
  const int i = boardX / HitSquare;
  const int j = boardY / HitSquare;
  return BoardReversed == 1 ? 57 + i - 8 * j : 8 + 8 * j - i;
}

void pickOrDrop(WindowId window, int x, int y) {
  bool picked = false;
  if (MoveFrom == NoSquare) {
    const int square = squareAtPoint(x, y);
    if (square != 0) picked = pickPiece(window, square);
  }
  if (picked || MoveTo != NoSquare || MoveFrom == NoSquare) return;
  const int square = squareAtPoint(x, y);
  if (square != 0) dropPiece(window, square);
}

void selectOrTarget(WindowId, int x, int y) {
  const int square = squareAtPoint(x, y);
  if (square == 0) return;
  const int32_t cell = cellOfSquare(square);
  if (isPieceToMove(cell)) {
    SelectedFrom = cell;
    return;
  }
  if (SelectedFrom == NoSquare || SelectedTo != NoSquare) return;
  const int32_t listed = listedStep(SelectedFrom, cell);
  if (listed != ListEnd) {
    if (listed > ContinuesMark && SelectedFrom < ContinuesMark) SelectedFrom += ContinuesMark;
    SelectedTo = cell;
    return;
  }
  clearTargetMarkersOf(SelectedFrom);
  SelectedTo = NoSquare;
  if (!capturePendingFrom(SelectedFrom)) SelectedFrom = NoSquare;
}

void resetMouseEntry() {
  ClickedSquare = 0;
  Dragging = 0;
}

}  // namespace tavrin
