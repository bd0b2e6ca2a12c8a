// The alpha-beta search below the root: the search state (depth, ply, window, principal
// variation, killers, node counters, the jumped-piece stack) and the four node functions, two per
// style. Written by the root search and the node functions on the thinking thread; the analysis
// output, the move finder of the records and the tests read PvTable and the counters.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/evaluation.h"  // ScoreZero
#include "search/search_inputs.h"  // EngineKind

namespace tavrin {

// Scores of the search (from the engine's point of view unless said otherwise).
constexpr int32_t ScoreTop = 19255;      // top of the full window
constexpr int32_t ScoreWinLimit = 15000; // above: a forced win (Normal style)
constexpr int32_t ScoreLossLimit = 5000; // below: a forced loss (Normal), a forced win (Anti)

// Principal-variation table: row r belongs to node level r and is used from position r on.
constexpr int PvRows = 80;
// The deepest node level: its moves are scored as leaves, so that no line, killer or stack entry
// is written past its table. A node at level L writes row L and position L + 1 of row L + 1.
constexpr int LastNodeLevel = PvRows - 2;
constexpr int KillerPlies = 80;
constexpr int JumpedStackSize = 1000;
constexpr int NodeJumpedListSize = 32;  // a turn takes at most 12 pieces
constexpr int HashPlyLimit = 46;     // the table is used at plies 1 to 45

// Draw markers in the from word of a PV entry.
constexpr int32_t PvMarkRepetition = 1;
constexpr int32_t PvMarkFifteenMoves = 2;

// One step of a line: from (or a draw marker, or 0 for "no move"), to, the side making it, and
// whether another entry of the same line follows.
struct PvEntry {
  int32_t from;
  int32_t to;
  int32_t side;
  int32_t more;
};

// The pieces jumped in the turn under way of one kind of node (cells and marked codes).
struct JumpedList {
  int32_t cells[NodeJumpedListSize];
  int32_t codes[NodeJumpedListSize];
  int32_t count;
};

extern uint8_t SearchDepth;   // iteration depth as a character: '3' is the first iteration
extern int SearchPly;         // side changes from the root
extern int PvRow;             // node level (every jump of a multi-jump is a level)
extern int32_t Alpha;         // global window
extern int32_t Beta;
extern int FollowPv;          // 1 while walking down the previous iteration's line
extern int64_t NodeCount;     // static evaluations made
extern int64_t NodeEntries;   // node-function entries (for the speed figure of bench)
extern PvEntry PvTable[PvRows][PvRows];
extern int32_t KillerFirstFrom[KillerPlies];
extern int32_t KillerFirstTo[KillerPlies];
extern int32_t KillerSecondFrom[KillerPlies];
extern int32_t KillerSecondTo[KillerPlies];
// How often a quiet move caused a cutoff, weighted by the depth left (Modern engine only):
// [side - 1][from][to]. Halved at the start of every search.
extern int32_t HistoryScores[2][BoardCells][BoardCells];

extern int32_t JumpedStack[JumpedStackSize];
extern int JumpedStackTop;
extern JumpedList MaxNodeJumped;  // shared by all maximising nodes
extern JumpedList MinNodeJumped;  // shared by all minimising nodes

// The position history as the caller copied it for the repetition test: the records, their
// length in bytes and whether the engine ponders.
extern const uint8_t* RepetitionHistory;
extern int RepetitionHistoryLength;
extern int RepetitionPondering;

// Normal style: the engine maximises (searchMax), the opponent minimises (searchMin).
int32_t searchMax(int side, int continuing, int cell);
int32_t searchMin(int side, int continuing, int cell);
// Anti style: the engine minimises (searchMinAnti), the opponent maximises (searchMaxAnti).
int32_t searchMaxAnti(int side, int continuing, int cell);
int32_t searchMinAnti(int side, int continuing, int cell);

// 0, 1 (third repetition) or 2 (fifteen-move rule) for the position now on EngineBoard;
// who = 1 after a root move, 2 after the opponent's reply at ply 1.
int checkDrawByRepetition(int who);

// Puts the root's jumped pieces (the engine's JumpedCells, JumpedCodes, JumpedCount) on
// JumpedStack and empties their cells (the turn passes), and the reverse; the node functions do
// the same with their own lists around every child search.
void saveRootJumpedPieces();
void restoreRootJumpedPieces();

// Writes (from, to, side, more 1) at position row of row `row`, followed by the line of row + 1.
void recordPvMove(int row, int32_t from, int32_t to, int side);

// Exchanges the move of the newest list that matches (from, to) (from with or without the
// continuing mark) with the list's first move. Anti style's killer and the root's multi-jump
// use it.
void swapMatchingMoveToFront(int32_t from, int32_t to);

// Halves the history scores, so that the new search learns from the last one without being
// ruled by it.
void ageHistoryScores();

// Forgets the history scores (the rules changed: what paid under the old ones says nothing).
void clearHistoryScores();

// Clears killers, history, counters, the jumped lists and stack, and the whole PV table (the
// engine kind is a setting and stays).
void resetNodeSearch();

}  // namespace tavrin
