// The Modern engine's table of searched positions: a bound of the score, the depth it was searched
// to and the best move, kept across iterations and moves until a new game. Allocated, released and
// cleared together with the per-ply hash table; the Modern node search probes and stores it.
#pragma once

#include <cstdint>

namespace tavrin {

// What a stored score says about the position's true score.
constexpr uint8_t BoundUpper = 1;  // at most the score (every move failed low)
constexpr uint8_t BoundLower = 2;  // at least the score (a move failed high)
constexpr uint8_t BoundExact = 3;

constexpr int BoundTableEntries = 1 << 20;  // pairs of entries share one home index

struct BoundEntry {
  uint32_t whiteMen, blackMen, whiteKings, blackKings;
  int16_t score;      // mate scores relative to the node that stored them
  uint8_t depth;      // plies of full width below the node
  uint8_t sideBound;  // side to move << 2 | bound; 0: empty
  uint16_t from;      // best move as listed (with the continuing mark), 0: none
  uint8_t to;
  uint8_t generation; // the search that stored it, for replacement
};
static_assert(sizeof(BoundEntry) == 24);

extern BoundEntry* BoundTable;    // BoundTableEntries entries, or nullptr
extern uint8_t BoundGeneration;   // advanced by the root at every new search
// The rules (variant and style) the entries were searched under, 0 when none: the root search
// clears the table when it searches under other rules (a game may change them as it goes on).
extern uint32_t BoundTableRules;

// Allocates (zeroed), frees and zeroes the table; the hash table's functions call these.
void allocateBoundTable();
void releaseBoundTable();
void clearBoundTable();

// The entry holding the current bitboards with side to move, or nullptr.
const BoundEntry* probeBoundTable(int side);

// Stores a result for the current bitboards with side to move: an entry of the same position is
// overwritten; otherwise the pair keeps its deeper entry of this search and the other is replaced.
void storeBoundTable(int side, int32_t score, int depth, uint8_t bound, uint32_t from, uint32_t to);

// Asks the processor to fetch the pair where the current bitboards with side would be stored.
void prefetchBoundTable(int side);

}  // namespace tavrin
