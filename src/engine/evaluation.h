// The Normal-style evaluation: material and square tables (kept incrementally by makeMove), the
// pattern terms of the leaf evaluation, the imminent-promotion bonus and the Slovakian blocked
// formations. Owns ManWeight and PromotionBonus, set by the root before a search.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game_position.h"

namespace tavrin {

constexpr int32_t ScoreZero = 10128;  // an equal position
constexpr int32_t KingValue = 360;

extern int32_t ManWeight;       // 1 with flying kings, 2 under shortKings (a man is 80 x ManWeight)
extern int32_t PromotionBonus;  // 280 with flying kings, 200 under shortKings

namespace detail {
constexpr std::array<int32_t, BoardCells> makeWhiteManTable() {
  // Rows 0 to 4 as (cell, value); rows 5 to 7 and the filler cells hold 0.
  constexpr int32_t rows[5][4] = {{0, 15, 15, 15}, {0, 10, 10, 0}, {0, 5, 5, 0}, {0, 5, 5, 0},
                                  {0, 5, 5, 5}};
  std::array<int32_t, BoardCells> table{};
  for (int row = 0; row < 5; ++row)
    for (int n = 0; n < 4; ++n) table[cellOf(row, 2 * n + row % 2)] = rows[row][n];
  return table;
}
constexpr std::array<int32_t, BoardCells> turnAboutCentre(const std::array<int32_t, BoardCells>& t) {
  std::array<int32_t, BoardCells> table{};
  for (int cell = 0; cell <= 81; ++cell) table[cell] = t[81 - cell];
  return table;
}
constexpr std::array<int32_t, BoardCells> makeKingTable() {
  std::array<int32_t, BoardCells> table{};
  for (int cell = 9; cell <= 72; cell += 9) table[cell] = 5;  // the long diagonal
  return table;
}
}  // namespace detail

inline constexpr std::array<int32_t, BoardCells> WhiteManTable = detail::makeWhiteManTable();
inline constexpr std::array<int32_t, BoardCells> BlackManTable =
    detail::turnAboutCentre(WhiteManTable);
inline constexpr std::array<int32_t, BoardCells> KingTable = detail::makeKingTable();

// Sets ManWeight and PromotionBonus from RuleSet.shortKings.
void setEvaluationWeights();

// ScoreZero plus the material and table balance counted over the whole board, for side.
int32_t evaluateFull(int side);

// The score of a quiet position for side, from IncrementalScore and the bitboards. listStart is
// the start of the forcing list just generated for the side to move (one non-capturing move).
int32_t evaluateLeaf(int side, int listStart);

// ManWeight 1 and PromotionBonus 280.
void resetEvaluation();

}  // namespace tavrin
