// The engine and the referee implement the same rules on two boards. Seeded random games in
// every variant and style check, at every position (each jump of a multi-jump on its own), that
// both list the same first steps with the same continuation marks, that the forcing generator
// finds the same captures, that the incremental score matches the full evaluation, and that every
// unmake puts the position back exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "engine/perft.h"
#include "engine_test_support.h"
#include "rules/referee.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

constexpr int GamesPerVariant = 200;
constexpr int MaxStepsPerGame = 150;

// Everything a make/unmake pair must leave as it found it.
struct EngineSnapshot {
  int32_t board[BoardCells];
  uint32_t bitboards[4];
  int32_t score;
  int32_t material[4];
  int undoTop;
  int moveStackTop;

  static EngineSnapshot take() {
    EngineSnapshot s{};
    std::copy(std::begin(EngineBoard), std::end(EngineBoard), s.board);
    s.bitboards[0] = WhiteMen;
    s.bitboards[1] = WhiteKings;
    s.bitboards[2] = BlackMen;
    s.bitboards[3] = BlackKings;
    s.score = IncrementalScore;
    std::copy(std::begin(MaterialCount), std::end(MaterialCount), s.material);
    s.undoTop = UndoTop;
    s.moveStackTop = MoveStackTop;
    return s;
  }
  bool operator==(const EngineSnapshot& o) const {
    return std::equal(std::begin(board), std::end(board), o.board) &&
           std::equal(std::begin(bitboards), std::end(bitboards), o.bitboards) &&
           score == o.score && std::equal(std::begin(material), std::end(material), o.material) &&
           undoTop == o.undoTop && moveStackTop == o.moveStackTop;
  }
};

std::string describe(int side, int continuingCell) {
  std::ostringstream text;
  text << (side == White ? "White" : "Black") << " to move";
  if (continuingCell != 0) text << ", continuing from " << continuingCell;
  text << "; cells:";
  for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
    int32_t v = EngineBoard[cell];
    if (v != Empty && v != Blocked) text << ' ' << cell << '=' << v;
  }
  return text.str();
}

std::string describe(const Moves& moves) {
  std::ostringstream text;
  for (const Move& m : moves) text << " (" << m.first << ',' << m.second << ')';
  return text.str();
}

// MaterialCount as the board shows it: marked pieces no longer count.
void expectMaterialMatchesBoard(const char* when) {
  int32_t saved[4];
  std::copy(std::begin(MaterialCount), std::end(MaterialCount), saved);
  countMaterial();
  EXPECT_TRUE(std::equal(std::begin(saved), std::end(saved), MaterialCount)) << when;
  std::copy(std::begin(saved), std::end(saved), MaterialCount);
}

// The full evaluation does not look for men on their last row, which stand there only in the
// middle of a capture under passThroughAsMan; the incremental score does count them.
bool manOnItsLastRow() { return (WhiteMen & 0xF0000000u) != 0 || (BlackMen & 0x0000000Fu) != 0; }

Moves refereeList(int side, int continuingCell) {
  std::copy(std::begin(EngineBoard), std::end(EngineBoard), GameBoard);
  listLegalMoves(side, continuingCell != 0 ? 1 : 0, continuingCell);
  Moves moves;
  for (int i = 0; LegalMoveList[2 * i] != ListEnd; ++i)
    moves.emplace_back(uint32_t(LegalMoveList[2 * i]), uint32_t(LegalMoveList[2 * i + 1]));
  return moves;
}

class EngineRefereeAgreement : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    resetEngine();
    useVariant(VariantTable[std::get<0>(GetParam())].code, std::get<1>(GetParam()));
  }
  void TearDown() override { resetVariantRules(); }

  // Checks every make/unmake pair of the list from the current position.
  void checkMakesAndUnmakes(const Moves& moves, int isCapture, const std::string& where) {
    countMaterial();  // the game itself is played with makeMove
    for (const Move& m : moves) {
      bool continues = m.first > uint32_t(ContinuesMark);
      int from = int(continues ? m.first - ContinuesMark : m.first);
      int32_t cells[JumpedListSize], codes[JumpedListSize];
      int count = 0;
      EngineSnapshot before = EngineSnapshot::take();
      makeMove(from, int(m.second), cells, codes, count, isCapture, continues);
      if (!manOnItsLastRow()) {
        EXPECT_EQ(evaluateFull(White) - ScoreZero, IncrementalScore) << where;
      }
      unmakeMove();
      EXPECT_TRUE(EngineSnapshot::take() == before) << "unmakeMove " << where;
      count = 0;
      makeMoveAnti(from, int(m.second), cells, codes, count, isCapture, continues);
      expectMaterialMatchesBoard(where.c_str());
      unmakeMoveAnti();
      EXPECT_TRUE(EngineSnapshot::take() == before) << "unmakeMoveAnti " << where;
    }
  }

  // Plays one seeded random game; returns false after the first disagreement.
  bool playRandomGame(std::mt19937& random) {
    resetEngine();
    setEvaluationWeights();
    int side = setStartingPosition();
    countMaterial();
    int32_t cells[JumpedListSize], codes[JumpedListSize];
    int jumpedCount = 0;
    int continuingCell = 0;
    for (int step = 0; step < MaxStepsPerGame; ++step) {
      std::string where = describe(side, continuingCell);
      Moves referee = refereeList(side, continuingCell);

      MoveStackTop = 0;
      EngineSnapshot before = EngineSnapshot::take();
      generateMoves(side, continuingCell != 0 ? 1 : 0, continuingCell);
      int isCapture = LastListIsCapture;
      Moves unfiltered = newestList();
      if (isCapture && RuleSet.majorityCapture && unfiltered.size() >= 2) {
        ProbeDepth = 0;
        filterMajority(side, continuingCell != 0 ? 1 : 0, continuingCell);
      }
      Moves engine = newestList();
      EngineSnapshot after = EngineSnapshot::take();
      after.moveStackTop = before.moveStackTop;  // the list stays pushed
      EXPECT_TRUE(after == before) << "generation changed the position: " << where;

      if (sorted(engine) != sorted(referee) || isCapture != CaptureIsForced) {
        ADD_FAILURE() << where << "\n engine:" << describe(engine) << "\n referee:"
                      << describe(referee) << "\n capture " << isCapture << " / "
                      << CaptureIsForced;
        return false;
      }

      if (continuingCell == 0) {
        // perft's bulk count of a list of steps, from the bitboards.
        EXPECT_EQ(countStepsIfNoCapture(side), isCapture ? -1 : int(unfiltered.size())) << where;
        int top = MoveStackTop;
        generateForcing(side);
        Moves forcing = newestList();
        EXPECT_EQ(LastListIsCapture, isCapture) << where;
        if (isCapture) {
          EXPECT_EQ(sorted(forcing), sorted(unfiltered)) << where;
        } else {
          EXPECT_EQ(forcing.empty(), unfiltered.empty()) << where;
          EXPECT_LE(forcing.size(), 1u) << where;
          if (!forcing.empty()) {
            EXPECT_NE(std::find(unfiltered.begin(), unfiltered.end(), forcing[0]),
                      unfiltered.end())
                << where;
          }
        }
        MoveStackTop = top;
        // perft's count of the last turn from the bitboards, where they can settle it.
        int turns = countTurnsFromBitboards(side);
        if (turns >= 0) {
          EXPECT_EQ(uint64_t(turns), countTurnsWithGenerator(side)) << where;
        }
        EXPECT_EQ(MoveStackTop, top) << where;
        LastListIsCapture = isCapture;
      }
      if (engine.empty()) return true;
      checkMakesAndUnmakes(engine, isCapture, where);
      if (::testing::Test::HasFailure()) return false;

      const Move& m = engine[random() % engine.size()];
      bool continues = m.first > uint32_t(ContinuesMark);
      int from = int(continues ? m.first - ContinuesMark : m.first);
      makeMove(from, int(m.second), cells, codes, jumpedCount, isCapture, continues);
      if (!manOnItsLastRow()) {
        EXPECT_EQ(evaluateFull(White) - ScoreZero, IncrementalScore) << where;
      }
      if (continues) {
        continuingCell = int(m.second);
      } else {
        // The turn is over: the jumped pieces leave the board, as the search takes them off.
        for (int n = 0; n < jumpedCount; ++n) EngineBoard[cells[n]] = Empty;
        jumpedCount = 0;
        continuingCell = 0;
        side = otherSide(side);
        UndoTop = 0;
        countMaterial();
      }
    }
    return true;
  }
};

TEST_P(EngineRefereeAgreement, RandomGamesListTheSameMoves) {
  std::mt19937 random(1000u + 37u * unsigned(std::get<0>(GetParam())) + unsigned(std::get<1>(GetParam())));
  for (int game = 0; game < GamesPerVariant; ++game)
    if (!playRandomGame(random)) return;
}

std::string configName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  std::string name = VariantTable[std::get<0>(info.param)].cliName;
  std::replace(name.begin(), name.end(), '-', '_');
  return name + (std::get<1>(info.param) == StyleAnti ? "_anti" : "_normal");
}

INSTANTIATE_TEST_SUITE_P(AllVariants, EngineRefereeAgreement,
                         ::testing::Combine(::testing::Range(0, VariantCount),
                                            ::testing::Values(StyleNormal, StyleAnti)),
                         configName);

}  // namespace
