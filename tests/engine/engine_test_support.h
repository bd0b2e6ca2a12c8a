// Helpers shared by the engine tests: choosing a variant, resetting the engine modules, setting
// up small positions and reading the newest move list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/capture_rules.h"
#include "engine/engine_board.h"
#include "engine/evaluation.h"
#include "engine/make_move.h"
#include "engine/move_generators.h"
#include "rules/game_position.h"
#include "rules/variants.h"

namespace tavrin::test {

using Move = std::pair<uint32_t, uint32_t>;
using Moves = std::vector<Move>;

inline void resetEngine() {
  resetEngineBoard();
  resetMoveGenerators();
  resetCaptureRules();
  resetMakeMove();
  resetEvaluation();
}

// Makes code the current variant in style, with its rules and evaluation weights.
inline void useVariant(int code, int style = StyleNormal) {
  resetVariantRules();
  applyVariantRules(code);
  Variant = code;
  Style = style;
  buildDirectionTable();
  setEvaluationWeights();
}

// An engine board holding only the given (cell, code) pieces.
inline void setBoard(const std::vector<std::pair<int, int32_t>>& pieces) {
  std::copy(TwelveMenTemplate.begin(), TwelveMenTemplate.end(), EngineBoard);
  for (int cell = FirstSquare; cell <= LastSquare; ++cell)
    if (isPlayable(cell)) EngineBoard[cell] = Empty;
  for (const auto& [cell, code] : pieces) EngineBoard[cell] = code;
  rebuildBitboards();
  IncrementalScore = evaluateFull(White) - ScoreZero;
}

// The starting position of the current variant on GameBoard and the engine board; returns the
// side that begins.
inline int setStartingPosition() {
  const auto& start = RuleSet.eightMen ? EightMenTemplate : TwelveMenTemplate;
  std::copy(start.begin(), start.end(), GameBoard);
  loadEnginePosition();
  IncrementalScore = evaluateFull(White) - ScoreZero;
  return RuleSet.blackBegins ? Black : White;
}

// The moves of the newest list, in list order.
inline Moves newestList() {
  Moves moves;
  for (uint32_t index = listStart(); MoveStack[index] != uint32_t(ListEnd); index += 2)
    moves.emplace_back(MoveStack[index], MoveStack[index + 1]);
  return moves;
}

// Generates (side, all moves) from an empty stack and returns the list.
inline Moves listOf(int side) {
  MoveStackTop = 0;
  generateMoves(side, 0, 0);
  return newestList();
}

// The engine position at construction; unchanged() compares the current one with it.
struct EngineBoardSnapshot {
  int32_t board[BoardCells];
  uint32_t bitboards[4];
  int32_t score;
  EngineBoardSnapshot() : bitboards{WhiteMen, WhiteKings, BlackMen, BlackKings}, score(IncrementalScore) {
    std::copy(std::begin(EngineBoard), std::end(EngineBoard), board);
  }
  bool unchanged() const {
    return std::equal(std::begin(board), std::end(board), EngineBoard) && bitboards[0] == WhiteMen &&
           bitboards[1] == WhiteKings && bitboards[2] == BlackMen && bitboards[3] == BlackKings &&
           score == IncrementalScore;
  }
};

inline Moves sorted(Moves moves) {
  std::sort(moves.begin(), moves.end());
  return moves;
}

}  // namespace tavrin::test
