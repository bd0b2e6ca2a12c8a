// Mouse entry of moves: the piece and target of the click-and-click entry, the last clicked
// square, and the entry logic that checks every square against EntryMoveList. Written by the
// mouse handlers, enterSquare (used by the PDN reader) and new game; read by the course of a
// game.
#pragma once

#include <cstdint>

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
extern int32_t ClickedSquare;  // square number 1..64 of the last click
extern int Dragging;           // 1 while a piece floats (user drag or animation)

// The column letter "A".."H" and the row digit "1".."8" of a board cell (9..72).
char squareLetter(int32_t cell);
char squareDigit(int32_t cell);

// Writes the two-character name of cell (for example "C3") at out[0..1].
void writeSquareName(char* out, int32_t cell);

// The cell of square number 1..64.
constexpr int32_t cellOfSquare(int square) { return square + SquareNumberOffset; }

// The entry logic of the mouse for one square number, without drawing or waiting: picks the
// piece (MoveFrom) or chooses its target (MoveTo) when EntryMoveList allows it and writes the
// step into CurrentMoveText. Returns SquareAccepted or SquareRefused.
int enterSquare(int square);

// Forgets any move being entered.
void resetMouseEntry();

}  // namespace tavrin
