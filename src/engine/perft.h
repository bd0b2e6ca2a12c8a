// perft with the engine's own generator: counts complete turns (every jump path its own turn,
// captures reduced by the majority filter where the variant has one). Owns no state between
// calls; used by tavrin-cli perft and the engine tests. Works on EngineBoard from the side given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

// One complete turn of the root position with the number of turn sequences that follow it.
struct PerftDivideLine {
  std::string move;  // "c3-d4" or a capture with its whole path, "c3xe5xg7"
  uint64_t count;
};

// Number of sequences of depth complete turns from the engine position, side to move.
uint64_t perft(int side, int depth);

// The complete turns of the root, in generator order, each with perft(depth - 1) after it.
std::vector<PerftDivideLine> perftDivide(int side, int depth);

// The complete turns of side from the engine position at the start of a turn, counted with the
// generator and the majority filter alone, every jump path followed; perft's counts on the
// bitboards (countTurnsFromBitboards) must agree with it. Leaves the move stack as it was.
uint64_t countTurnsWithGenerator(int side);

// The coordinate name of a cell ("a1" for cell 9).
std::string cellName(int cell);

}  // namespace tavrin
