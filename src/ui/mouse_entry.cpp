// The entry logic shared by the mouse and enterSquare: a square is accepted only when the
// list of legal steps that game control keeps allows it.
#include "ui/mouse_entry.h"

#include <cstring>

#include "game/game_course.h"
#include "rules/game_position.h"
#include "rules/referee.h"

namespace tavrin {

int32_t SelectedFrom = NoSquare;
int32_t SelectedTo = NoSquare;
int32_t ClickedSquare = 0;
int Dragging = 0;

namespace {

int32_t withoutMark(int32_t from) { return from > ContinuesMark ? from - ContinuesMark : from; }

bool isPieceToMove(int32_t cell) {
  for (int i = 0; i + 1 < EntryMoveListSize && EntryMoveList[i] != ListEnd; i += 2)
    if (withoutMark(EntryMoveList[i]) == cell) return true;
  return false;
}

// The listed from value (with its continuation mark) of the step from -> to, or ListEnd.
int32_t listedStep(int32_t from, int32_t to) {
  for (int i = 0; i + 1 < EntryMoveListSize && EntryMoveList[i] != ListEnd; i += 2)
    if (withoutMark(EntryMoveList[i]) == withoutMark(from) && EntryMoveList[i + 1] == to)
      return EntryMoveList[i];
  return ListEnd;
}

// The text of a move being entered: from square, separator, to square ("C3xE5").
void writeFromSquare(int32_t cell) {
  writeSquareName(CurrentMoveText, cell);
  CurrentMoveText[2] = '\0';
}

void writeToSquare(int32_t from, int32_t to) {
  if (CurrentMoveText[0] == '\0') writeSquareName(CurrentMoveText, withoutMark(from));
  CurrentMoveText[2] = CaptureIsForced ? 'x' : '-';
  writeSquareName(CurrentMoveText + 3, to);
  CurrentMoveText[5] = '\0';
}

}  // namespace

char squareLetter(int32_t cell) { return static_cast<char>('A' + (cell - FirstSquare) % 8); }

char squareDigit(int32_t cell) { return static_cast<char>('1' + (cell - FirstSquare) / 8); }

void writeSquareName(char* out, int32_t cell) {
  out[0] = squareLetter(cell);
  out[1] = squareDigit(cell);
}

// A refused target leaves the picked piece picked, so that the next square is tried as its
// target again; the reader that feeds squares gives up on a refusal anyway.
int enterSquare(int square) {
  if (MoveTo != NoSquare) return SquareAccepted;
  if (square < FirstSquareNumber || square > LastSquareNumber) return SquareRefused;
  int32_t cell = cellOfSquare(square);
  if (MoveFrom == NoSquare) {
    if (!isPieceToMove(cell)) return SquareRefused;
    MoveFrom = cell;
    writeFromSquare(cell);
    return SquareAccepted;
  }
  int32_t listed = listedStep(MoveFrom, cell);
  if (listed == ListEnd) {
    MoveTo = NoSquare;
    return SquareRefused;
  }
  if (listed > ContinuesMark && MoveFrom < ContinuesMark) MoveFrom += ContinuesMark;
  MoveTo = cell;
  writeToSquare(MoveFrom, cell);
  return SquareAccepted;
}

void resetMouseEntry() {
  SelectedFrom = NoSquare;
  SelectedTo = NoSquare;
  ClickedSquare = 0;
  Dragging = 0;
}

}  // namespace tavrin
