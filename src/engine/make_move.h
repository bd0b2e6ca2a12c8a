// Making and unmaking moves on the engine position: the undo stack, the Normal-style incremental
// score, the Anti-style material counters and the promotion flag. Written only by the make and
// unmake operations (and the root, which sets the score and the counters before a search); read
// by the search, the evaluation and the majority filter.
#pragma once

#include <cstdint>

namespace tavrin {

// A record is at most 23 words (a king crossing the whole long diagonal). The search's deepest
// line (levels below 80) plus a majority probe (one jump per piece taken) fits many times over.
constexpr int MaxUndoRecordWords = 25;
constexpr int UndoStackSize = 4096;

// Indices of MaterialCount: men are counted times ten, kings singly.
constexpr int CountWhiteMen = 0;
constexpr int CountBlackMen = 1;
constexpr int CountWhiteKings = 2;
constexpr int CountBlackKings = 3;

extern uint32_t UndoStack[UndoStackSize];
extern int UndoTop;               // first free word; the newest record starts at UndoStack[UndoTop - 1]
extern int32_t IncrementalScore;  // material and square-table balance from White's point of view
extern int32_t MaterialCount[4];  // Anti style: white men x 10, black men x 10, white kings, black kings
extern int PromotedFlag;          // 1 when the last make promoted a man

// Normal style: plays one move or one jump (from without ContinuesMark) on the engine position,
// updating the bitboards and IncrementalScore. A jumped piece is marked and appended to the
// caller's jumped-piece list (cells, codes, count), or emptied under capturedRemovedAtOnce.
// isCapture is LastListIsCapture of the move's list; continues is 1 for a move with ContinuesMark.
void makeMove(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes, int& jumpedCount,
              int isCapture, int continues);

// Undoes the newest record of makeMove or of the majority filter's counting make.
void unmakeMove();

// Anti style: the same without the score; a jumped piece or a promotion changes MaterialCount.
void makeMoveAnti(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes, int& jumpedCount,
                  int isCapture, int continues);
void unmakeMoveAnti();

// makeMove without the score update (the record keeps IncrementalScore unchanged). Returns the
// code of the piece the jump takes, 0 for none. The majority filter counts with it.
int32_t makeMoveUnscored(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes,
                         int& jumpedCount, int isCapture, int continues);

// Counts MaterialCount from EngineBoard (white men x 10, black men x 10, white kings, black kings).
void countMaterial();

// Empties the undo stack and clears the score, the counters and the promotion flag.
void resetMakeMove();

}  // namespace tavrin
