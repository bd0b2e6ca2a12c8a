// The entry of a step square by square, shared by the mouse and the PDN reader: a square is
// accepted only when EntryMoveList, the legal steps that game control keeps, allows it. Owns
// the piece and target of the click-and-click entry; the step itself goes into MoveFrom, MoveTo
// and CurrentMoveText (game_course.h). Written by the mouse handlers, enterSquare and new game;
// read by the course of a game.
#pragma once

#include <cstdint>

#include "rules/game_position.h"

namespace tavrin {

// Square numbers 1..64 are cell - 8.
constexpr int FirstSquareNumber = 1;
constexpr int LastSquareNumber = 64;
constexpr int SquareNumberOffset = 8;

// enterSquare results.
constexpr int SquareAccepted = 0;
constexpr int SquareRefused = 1;

extern int32_t SelectedFrom;   // piece selected by a click; NoSquare (99) when none
extern int32_t SelectedTo;     // target clicked for SelectedFrom

// The cell of square number 1..64.
constexpr int32_t cellOfSquare(int square) { return square + SquareNumberOffset; }

// True when EntryMoveList holds a step of the piece on cell.
bool isPieceToMove(int32_t cell);

// True when the piece on cell is in the middle of its capture: the turn goes on with it, so a
// refused square leaves it selected rather than dropping it.
bool capturePendingFrom(int32_t cell);

// The listed from value (with its continuation mark) of the step from -> to, or ListEnd.
int32_t listedStep(int32_t from, int32_t to);

// The text of a move being entered: the from square ("C3"), then the separator and the to
// square ("C3xE5").
void writeFromSquare(int32_t cell);
void writeToSquare(int32_t from, int32_t to);

// The entry logic for one square number, without drawing or waiting: picks the piece
// (MoveFrom) or chooses its target (MoveTo) when EntryMoveList allows it and writes the step
// into CurrentMoveText. Returns SquareAccepted or SquareRefused.
int enterSquare(int square);

// Forgets the click-and-click selection.
void resetStepEntry();

}  // namespace tavrin
