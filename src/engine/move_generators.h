// The engine's move generators: every legal move of a side (or the further jumps of one piece)
// and the fast forcing list of the search horizon, written onto MoveStack. Owns the generator
// state below, overwritten by every generation; read by the jump routines and the tests.
#pragma once

#include <cstdint>

namespace tavrin {

extern int32_t GenOwnMan;       // 1 or 4: the man code of the side to move
extern int32_t GenOwnKing;      // 3 or 12
extern int32_t GenOppMan;       // 4 or 1: the opponent's man code, also its colour mask
extern int GenCaptureFound;     // 1 once the list holds a capture
extern int GenStepFound;        // 1 once the forcing list holds a move (only it resets this)
extern int GenWriteIndex;       // where the next move would be written

// Lists every legal move of side (1 White, 2 Black) with all rules of the variant and style.
// With singlePiece 1 lists only the further jumps of the piece on cell. Pushes one list and sets
// LastListIsCapture. All moves are listed at the start of a turn, when no jumped piece stands on
// the board (the search and perft take them off when the turn passes), so the men are located
// on the bitboards; the further jumps of one piece are read from the cells.
void generateMoves(int side, int singlePiece, int cell);

// The further jumps of the piece on cell: generateMoves(side, 1, cell).
void generateContinuation(int side, int cell);

// Lists all captures of side or, when it has none, at most one non-capturing move (preferring a
// man about to be promoted, then a king, then the first man that can step). Pushes one list and
// sets LastListIsCapture.
void generateForcing(int side);

// The number of moves generateMoves(side, 0, 0) would list when the side has no capture, counted
// on the bitboards without writing a list; -1 when the side has a capture. For positions without
// jumped pieces on the board (the start of a turn), where the bitboards show every occupied cell.
int countStepsIfNoCapture(int side);

// The number of complete turns of side, counted on the bitboards without writing a list: every
// move when it has no capture, every jump when none of them can go on (after the king priority
// and the majority filter); -1 when only the generator can tell (a jump that may go on, a
// flying king's capture). For positions without jumped pieces on the board.
int countTurnsFromBitboards(int side);

// Puts the generator state back to its start-up values.
void resetMoveGenerators();

}  // namespace tavrin
