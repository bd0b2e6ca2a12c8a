// The referee: the legal next steps of a side on GameBoard under the current RuleSet. Owns
// LegalMoveList and CaptureIsForced, rebuilt by every call of listLegalMoves; read by the course
// of a game, the mouse entry, the draw-offer logic and the file readers.
#pragma once

#include <cstdint>

namespace tavrin {

// A piece reaches at most 13 squares along the two diagonals through its square, and a side has
// at most 32 pieces, so no list of first steps can be longer than this.
constexpr int MaxPieceSteps = 13;
constexpr int MaxListSteps = 32 * MaxPieceSteps;
constexpr int LegalMoveListSize = 2 * MaxListSteps + 1;
// Every jump of a sequence takes a different enemy piece, and there are at most 31 of them.
constexpr int MaxSequenceDepth = 32;

// (from, to) cell pairs ended by ListEnd in a from position. A from value above ContinuesMark
// means the capture goes on from the to cell with the same piece.
extern int32_t LegalMoveList[LegalMoveListSize];
// 1 when LegalMoveList holds captures (and then only captures), else 0.
extern int CaptureIsForced;

// Lists the legal first steps of side (White or Black). With singlePiece 0 every piece of the
// side is considered and square is ignored; with singlePiece 1 only the piece on square, whose
// captures then matter (the continuation of a capture). GameBoard is left as it was found.
void listLegalMoves(int side, int singlePiece, int32_t square);

// Number of (from, to) pairs in LegalMoveList.
int legalStepCount();

// Empties LegalMoveList and clears CaptureIsForced.
void resetReferee();

}  // namespace tavrin
