/*
 * Checks the evaluation in layers: the square tables, the full material and square score, then the
 * terms evaluateLeaf adds on top. Those extra terms are isolated by subtracting the incremental
 * score, and compared both with hand-worked positions and with a slow cell-by-cell recount.
 * evaluateLeaf also depends on the move list at the given stack index, so MoveStack must hold a
 * valid list before it is called.
 */
#include "engine/evaluation.h"

#include <gtest/gtest.h>

#include <random>

#include "engine_test_support.h"

using namespace tavrin;
using namespace tavrin::test;

class EvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetEngine();
    useVariant(VariantRussian);
    // A list whose move promotes nothing: evaluateLeaf then adds only the pattern terms.
    MoveStack[0] = uint32_t(ListEnd);
    // setBoard leaves MoveStack alone, so this empty list at index 0 serves each later patternTerm
    // call in the test.
    MoveStack[1] = 0;
  }
  void TearDown() override { resetVariantRules(); }

  // The pattern term D (positive for Black) of the current position.
  int32_t patternTerm() { return evaluateLeaf(Black, 0) - (ScoreZero - IncrementalScore); }
};

TEST_F(EvaluationTest, SquareTablesAsGiven) {
  EXPECT_EQ(WhiteManTable[9], 0);
  EXPECT_EQ(WhiteManTable[11], 15);
  EXPECT_EQ(WhiteManTable[20], 10);
  EXPECT_EQ(WhiteManTable[47], 5);
  EXPECT_EQ(WhiteManTable[50], 0);
  EXPECT_EQ(BlackManTable[66], 15);
  EXPECT_EQ(BlackManTable[72], 0);
  EXPECT_EQ(BlackManTable[59], 10);
  EXPECT_EQ(BlackManTable[34], 5);
  // Steps of 9 from corner to corner: the long diagonal. Cell 11 lies off it.
  for (int cell : {9, 18, 27, 36, 45, 54, 63, 72}) EXPECT_EQ(KingTable[cell], 5);
  EXPECT_EQ(KingTable[11], 0);
}

TEST_F(EvaluationTest, FullEvaluationByVariant) {
  setStartingPosition();
  EXPECT_EQ(evaluateFull(White), ScoreZero);
  EXPECT_EQ(evaluateFull(Black), ScoreZero);
  setBoard({{9, WhiteKing}});
  // The king's square supplies 5 of the 365. Black's view mirrors the same difference around
  // ScoreZero.
  EXPECT_EQ(evaluateFull(White), ScoreZero + 365);
  EXPECT_EQ(evaluateFull(Black), ScoreZero - 365);
  useVariant(VariantEnglish);
  EXPECT_EQ(ManWeight, 2);
  EXPECT_EQ(PromotionBonus, 200);
  setBoard({{11, WhiteMan}});
  EXPECT_EQ(evaluateFull(White), ScoreZero + 160 + 15);
}

TEST_F(EvaluationTest, PatternTerms) {
  struct Case {
    std::initializer_list<std::pair<int, int32_t>> pieces;
    int32_t d;
  };
  // Black formations count positive and White's negative. In the third case the man on 27 has two
  // men behind it, 2 * 50, and a free run over 18, 9 and 11, another 100, which makes 200.
  const Case cases[] = {
      {{{34, BlackMan}, {41, BlackMan}, {43, BlackMan}}, 30},
      {{{40, BlackMan}, {47, BlackMan}, {45, BlackMan}}, 15},
      {{{27, BlackMan}, {34, BlackMan}, {36, BlackMan}}, 200},      // support and a free run
      {{{27, BlackMan}, {9, WhiteKing}, {13, WhiteMan}}, 0},        // both runs blocked
      {{{27, BlackMan}, {9, WhiteKing}}, 100},                      // {20, 11, 13} free
      {{{18, BlackMan}, {9, WhiteMan}, {11, WhiteKing}}, 0},        // no step to row 0
      {{{18, BlackMan}, {9, WhiteMan}}, 180},
      {{{24, BlackMan}, {15, WhiteMan}}, 0},
      {{{47, WhiteMan}, {38, WhiteMan}, {40, WhiteMan}}, -30},
      {{{54, WhiteMan}, {45, WhiteMan}, {63, BlackKing}, {61, BlackMan}}, -50},
      {{{63, WhiteMan}, {70, BlackMan}, {72, BlackKing}}, 0},
      {{{63, WhiteMan}, {70, BlackMan}}, -180},
  };
  for (const Case& c : cases) {
    setBoard(c.pieces);
    EXPECT_EQ(patternTerm(), c.d) << "first piece on " << c.pieces.begin()->first;
  }
}

// The pattern terms cell by cell, from the formation tables of the evaluation's description:
// a man, the own men behind it, its runs to the last row, its promotion targets (0: no cell).
int32_t formationsByCells(bool black) {
  struct Pattern {
    int cell, support[2], runs[2][3], targets[2];
  };
  constexpr Pattern BlackPatterns[] = {
      {34, {41, 43}, {}, {}}, {36, {43, 45}, {}, {}}, {38, {45, 47}, {}, {}}, {40, {47, 0}, {}, {}},
      {25, {34, 0}, {{18, 9, 11}, {0, 0, 0}}, {}},     {27, {34, 36}, {{18, 9, 11}, {20, 11, 13}}, {}},
      {29, {36, 38}, {{20, 11, 13}, {22, 13, 15}}, {}}, {31, {38, 40}, {{22, 13, 15}, {24, 15, 0}}, {}},
      {18, {}, {}, {9, 11}}, {20, {}, {}, {11, 13}}, {22, {}, {}, {13, 15}}, {24, {}, {}, {15, 0}}};
  const uint32_t men = black ? BlackMen : WhiteMen;
  const uint32_t enemies = black ? WhiteMen | WhiteKings : BlackMen | BlackKings;
  // White is looked up on the board turned by half, so one table serves both sides: Black's 27
  // corresponds to White's 81 - 27 = 54.
  auto turned = [&](int cell) { return cell == 0 || black ? cell : 81 - cell; };
  auto has = [&](uint32_t board, int cell) { return cell != 0 && (board & CellBit[turned(cell)]); };
  int32_t sum = 0;
  for (const Pattern& p : BlackPatterns) {
    if (!has(men, p.cell)) continue;
    const int behind = int(has(men, p.support[0])) + int(has(men, p.support[1]));
    const int row = rowOf(p.cell);
    if (row == 3) sum += 15 * behind;
    if (row == 2) {
      sum += 50 * behind;
      // An absent run must be skipped explicitly, because has() is false for cell 0 and three
      // zeros would look like a free path. A single 0 inside a real run, as in 24, 15, 0, simply
      // leaves the other cells to decide.
      for (const auto& run : p.runs)
        if (run[0] != 0 && !has(enemies, run[0]) && !has(enemies, run[1]) && !has(enemies, run[2])) {
          sum += 100;
          // One free run is enough; a second adds nothing, so a lone man on 27 gets 100 and not
          // 200.
          break;
        }
    }
    // The bonus is lost only when enemies hold every existing target: both 9 and 11 for a man on
    // 18, but 15 alone for a man on 24.
    if (row == 1 && !(has(enemies, p.targets[0]) && (p.targets[1] == 0 || has(enemies, p.targets[1]))))
      sum += 180;
  }
  return sum;
}

TEST_F(EvaluationTest, PatternTermsAgreeWithTheCellTablesOnRandomPositions) {
  std::mt19937 random(7);
  const int32_t codes[] = {Empty, Empty, Empty, WhiteMan, BlackMan, WhiteKing, BlackKing};
  for (int round = 0; round < 20000; ++round) {
    for (int cell = FirstSquare; cell <= LastSquare; ++cell)
      if (isPlayable(cell)) EngineBoard[cell] = codes[random() % 7];
    // The cells were written directly, bypassing setBoard, so the bitboards and the score that
    // patternTerm subtracts must be refreshed here.
    rebuildBitboards();
    IncrementalScore = evaluateFull(White) - ScoreZero;
    ASSERT_EQ(patternTerm(), formationsByCells(true) - formationsByCells(false)) << "round " << round;
  }
}

TEST_F(EvaluationTest, ImminentPromotionBonusByVariant) {
  const std::pair<int, int32_t> cases[] = {
      {VariantRussian, 100}, {VariantEnglish, 20}, {VariantItalian, 20}};
  for (const auto& [variant, bonus] : cases) {
    useVariant(variant);
    setBoard({{59, WhiteMan}, {20, BlackKing}});
    MoveStackTop = 0;
    generateForcing(White);
    ASSERT_EQ(newestList(), (Moves{{59, 68}}));
    int32_t d = -180;  // the white man on row 6 with free targets
    int32_t base = ScoreZero + IncrementalScore;
    EXPECT_EQ(evaluateLeaf(White, 0), base - d + bonus) << variant;
    // The list still holds White's promoting move, so the bonus counts against Black although
    // Black is the side asked about. Under Russian rules White gains 180 + 100 = 280 and Black's
    // view drops by the same amount.
    EXPECT_EQ(evaluateLeaf(Black, 0), ScoreZero - IncrementalScore + d - bonus) << variant;
  }
}

TEST_F(EvaluationTest, SlovakBlockedFormationIsADraw) {
  useVariant(VariantSlovak);
  // The man on 57 stands at the edge, and its only forward cell, 66, is occupied.
  setBoard({{57, WhiteMan}, {66, BlackMan}, {72, BlackKing}, {70, BlackKing}});
  EXPECT_EQ(evaluateLeaf(White, 0), ScoreZero);
  EXPECT_EQ(evaluateLeaf(Black, 0), ScoreZero);
  // Without the formation the side behind stays behind.
  setBoard({{59, WhiteMan}, {66, BlackMan}, {72, BlackKing}, {70, BlackKing}});
  EXPECT_LT(evaluateLeaf(White, 0), ScoreZero);
  // Black behind: black 24 against white 15.
  setBoard({{24, BlackMan}, {15, WhiteMan}, {9, WhiteKing}, {11, WhiteKing}});
  // This is the first formation turned by half: 81 - 57 = 24 and 81 - 66 = 15.
  EXPECT_EQ(evaluateLeaf(Black, 0), ScoreZero);
  // The same formation in another variant is scored as it stands.
  useVariant(VariantCzech);
  setBoard({{57, WhiteMan}, {66, BlackMan}, {72, BlackKing}, {70, BlackKing}});
  EXPECT_LT(evaluateLeaf(White, 0), ScoreZero);
}
