// The referee and the engine's generator implement the same rules: on random positions in
// every variant and style, the referee's first steps are exactly the first jumps (or the simple
// moves) of the engine's complete turns, and a step is marked as going on exactly when the
// engine has a turn of more than one jump beginning with it.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <tuple>

#include "engine/capture_rules.h"
#include "engine/engine_board.h"
#include "engine/make_move.h"
#include "engine/move_generators.h"
#include "engine/perft.h"
#include "game/play_modes.h"
#include "rules/game_position.h"
#include "rules/referee.h"
#include "rules/variants.h"

using namespace tavrin;

namespace {

using FirstStep = std::tuple<std::string, std::string, bool>;  // from, to, goes on

std::set<FirstStep> refereeSteps(int side) {
  listLegalMoves(side, 0, 0);
  std::set<FirstStep> steps;
  for (int i = 0; LegalMoveList[2 * i] != ListEnd; ++i) {
    int from = LegalMoveList[2 * i];
    bool continues = from > ContinuesMark;
    steps.insert({cellName(continues ? from - ContinuesMark : from), cellName(LegalMoveList[2 * i + 1]), continues});
  }
  return steps;
}

std::set<FirstStep> engineFirstSteps(int side) {
  loadEnginePosition();
  std::set<FirstStep> steps;
  for (const PerftDivideLine& line : perftDivide(side, 1)) {
    const std::string& move = line.move;  // "c3-d4" or "c3xe5xg7"
    bool continues = move.size() > 5;
    steps.insert({move.substr(0, 2), move.substr(3, 2), continues});
  }
  return steps;
}

std::string describe(const std::set<FirstStep>& steps) {
  std::string text;
  for (const auto& [from, to, continues] : steps) text += from + " " + to + (continues ? " +" : "") + ", ";
  return text;
}

TEST(RefereeEngineAgreementTest, SameFirstStepsOnRandomPositions) {
  resetVariantRules();
  resetPlayModes();
  resetEngineBoard();
  resetMoveGenerators();
  resetCaptureRules();
  resetMakeMove();
  buildDirectionTable();
  std::mt19937 random(99);
  const int32_t codes[] = {WhiteMan, WhiteKing, BlackMan, BlackKing};
  int disagreements = 0;
  for (int round = 0; round < 3000 && disagreements < 10; ++round) {
    emptyBoard();
    int density = 15 + static_cast<int>(random() % 35);
    for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
      if (!isPlayable(cell) || static_cast<int>(random() % 100) >= density) continue;
      int32_t code = codes[random() % 4];
      if (code == WhiteMan && rowOf(cell) == 7) code = WhiteKing;
      if (code == BlackMan && rowOf(cell) == 0) code = BlackKing;
      GameBoard[cell] = code;
    }
    const VariantInfo& info = VariantTable[round % VariantCount];
    Variant = info.code;
    Style = round % 3 == 0 ? StyleAnti : StyleNormal;
    applyVariantRules(info.code);
    for (int side : {White, Black}) {
      SideToMove = side;
      std::set<FirstStep> referee = refereeSteps(side);
      std::set<FirstStep> engine = engineFirstSteps(side);
      if (referee != engine) {
        ++disagreements;
        ADD_FAILURE() << info.cliName << " side " << side << " round " << round << "\n referee: " << describe(referee)
                      << "\n engine:  " << describe(engine);
      }
    }
  }
}

}  // namespace
