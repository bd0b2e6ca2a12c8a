// The Modern engine's table of searched positions.
#include "engine/bound_table.h"

#include <cstdlib>
#include <cstring>

#include "engine/engine_board.h"

namespace tavrin {

BoundEntry* BoundTable = nullptr;
uint8_t BoundGeneration = 0;
uint32_t BoundTableRules = 0;

namespace {

bool BoundTableZeroed = false;

// The home index of the current bitboards with side to move: the four words mixed by two
// multiplications, the pair's first entry.
inline uint32_t homeIndex(int side) {
  const uint64_t men = (uint64_t(WhiteMen) << 32 | BlackMen) * 0x9E3779B97F4A7C15ull;
  const uint64_t kings = (uint64_t(WhiteKings) << 32 | BlackKings) * 0xC2B2AE3D27D4EB4Full;
  uint64_t mixed = men ^ (kings >> 7) ^ (kings << 13) ^ uint64_t(side);
  mixed ^= mixed >> 31;
  mixed *= 0xBF58476D1CE4E5B9ull;
  return uint32_t(mixed >> 40) & uint32_t(BoundTableEntries - 2);
}

inline bool holdsCurrent(const BoundEntry& entry, int side) {
  return (entry.sideBound >> 2) == uint32_t(side) && entry.whiteMen == WhiteMen &&
         entry.blackMen == BlackMen && entry.whiteKings == WhiteKings &&
         entry.blackKings == BlackKings;
}

}  // namespace

void allocateBoundTable() {
  if (BoundTable == nullptr) {
    BoundTable = static_cast<BoundEntry*>(std::calloc(BoundTableEntries, sizeof(BoundEntry)));
    BoundTableZeroed = BoundTable != nullptr;
  }
  clearBoundTable();
}

void releaseBoundTable() {
  std::free(BoundTable);
  BoundTable = nullptr;
}

void clearBoundTable() {
  if (BoundTable != nullptr && !BoundTableZeroed) {
    std::memset(BoundTable, 0, std::size_t(BoundTableEntries) * sizeof(BoundEntry));
    BoundTableZeroed = true;
  }
  BoundGeneration = 0;
  BoundTableRules = 0;
}

const BoundEntry* probeBoundTable(int side) {
  if (BoundTable == nullptr) return nullptr;
  const BoundEntry* pair = BoundTable + homeIndex(side);
  if (holdsCurrent(pair[0], side)) return &pair[0];
  if (holdsCurrent(pair[1], side)) return &pair[1];
  return nullptr;
}

void storeBoundTable(int side, int32_t score, int depth, uint8_t bound, uint32_t from,
                     uint32_t to) {
  if (BoundTable == nullptr) return;
  BoundEntry* pair = BoundTable + homeIndex(side);
  BoundEntry* target;
  if (holdsCurrent(pair[0], side)) {
    target = &pair[0];
  } else if (holdsCurrent(pair[1], side)) {
    target = &pair[1];
  } else {
    // The first entry keeps the deeper result of this search; the second takes what it refuses.
    const BoundEntry& kept = pair[0];
    const bool keepFirst = kept.sideBound != 0 && kept.generation == BoundGeneration &&
                           kept.depth > depth;
    target = keepFirst ? &pair[1] : &pair[0];
    if (!keepFirst && pair[0].sideBound != 0 && pair[0].generation == BoundGeneration)
      pair[1] = pair[0];  // the older first entry moves to the second place
  }
  // A shallower result of the same position keeps the stored move when it has none.
  const bool keepMove = from == 0 && target->sideBound != 0 && holdsCurrent(*target, side);
  const uint16_t storedFrom = keepMove ? target->from : uint16_t(from);
  const uint8_t storedTo = keepMove ? target->to : uint8_t(to);
  *target = {WhiteMen,        BlackMen,   WhiteKings, BlackKings, int16_t(score),
             uint8_t(depth),  uint8_t(side << 2 | bound), storedFrom, storedTo, BoundGeneration};
  BoundTableZeroed = false;
}

void prefetchBoundTable(int side) {
  if (BoundTable == nullptr) return;
  __builtin_prefetch(BoundTable + homeIndex(side));
}

}  // namespace tavrin
