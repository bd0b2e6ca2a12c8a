// The entry of a step square by square, checked against the legal steps of game control.
#include "game/step_entry.h"

#include "game/game_course.h"
#include "rules/referee.h"

namespace tavrin {

int32_t SelectedFrom = NoSquare;
int32_t SelectedTo = NoSquare;

bool isPieceToMove(int32_t cell) {
  for (int i = 0; i + 1 < EntryMoveListSize && EntryMoveList[i] != ListEnd; i += 2)
    if (withoutMark(EntryMoveList[i]) == cell) return true;
  return false;
}

bool capturePendingFrom(int32_t cell) {
  return ContinuationPending != 0 && cell != NoSquare && ContinuationSquare == withoutMark(cell);
}

int32_t listedStep(int32_t from, int32_t to) {
  for (int i = 0; i + 1 < EntryMoveListSize && EntryMoveList[i] != ListEnd; i += 2)
    if (withoutMark(EntryMoveList[i]) == withoutMark(from) && EntryMoveList[i + 1] == to)
      return EntryMoveList[i];
  return ListEnd;
}

void writeFromSquare(int32_t cell) {
  writeSquareName(CurrentMoveText, cell, SquareLetters::Capital);
  CurrentMoveText[2] = '\0';
}

void writeToSquare(int32_t from, int32_t to) {
  if (CurrentMoveText[0] == '\0')
    writeSquareName(CurrentMoveText, withoutMark(from), SquareLetters::Capital);
  CurrentMoveText[2] = CaptureIsForced ? 'x' : '-';
  writeSquareName(CurrentMoveText + 3, to, SquareLetters::Capital);
  CurrentMoveText[5] = '\0';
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

void resetStepEntry() {
  SelectedFrom = NoSquare;
  SelectedTo = NoSquare;
}

}  // namespace tavrin
