#include "engine/move_generators.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

using namespace tavrin;
using namespace tavrin::test;

class MoveGeneratorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetEngine();
    useVariant(VariantCzech);
  }
  void TearDown() override { resetVariantRules(); }

  Moves forcingOf(int side) {
    MoveStackTop = 0;
    generateForcing(side);
    return newestList();
  }
};

TEST_F(MoveGeneratorsTest, StartingPositionInVisitingOrder) {
  setStartingPosition();
  EXPECT_EQ(listOf(White),
            (Moves{{25, 34}, {27, 34}, {27, 36}, {29, 36}, {29, 38}, {31, 38}, {31, 40}}));
  EXPECT_EQ(MoveStack[14], uint32_t(ListEnd));
  EXPECT_EQ(MoveStack[15], 0u);
  EXPECT_EQ(LastListIsCapture, 0);
  EXPECT_EQ(listOf(Black),
            (Moves{{50, 43}, {50, 41}, {52, 45}, {52, 43}, {54, 47}, {54, 45}, {56, 47}}));
}

TEST_F(MoveGeneratorsTest, ManCaptureDropsTheKingSteps) {
  setBoard({{9, WhiteKing}, {27, WhiteMan}, {36, BlackMan}, {70, BlackMan}});
  EXPECT_EQ(listOf(White), (Moves{{27, 45}}));
  EXPECT_EQ(LastListIsCapture, 1);
  EXPECT_EQ(GenCaptureFound, 1);
}

TEST_F(MoveGeneratorsTest, AntiStyleBringsTheOfferedManForward) {
  setBoard({{27, WhiteMan}, {45, WhiteMan}, {41, BlackMan}});
  EXPECT_EQ(listOf(White), (Moves{{45, 52}, {45, 54}, {27, 34}, {27, 36}}));
  Style = StyleAnti;
  EXPECT_EQ(listOf(White), (Moves{{27, 34}, {45, 54}, {45, 52}, {27, 36}}));
}

TEST_F(MoveGeneratorsTest, AntiMarkingTestsEnemyMenOnly) {
  Style = StyleAnti;
  // Black 45 -> 36 with a white man on 27 (c - 18) is offered; with a white king it is not.
  setBoard({{45, BlackMan}, {27, WhiteMan}});
  EXPECT_EQ(listOf(Black), (Moves{{45, 36}, {45, 38}}));
  setBoard({{45, BlackMan}, {27, WhiteKing}});
  EXPECT_EQ(listOf(Black), (Moves{{45, 38}, {45, 36}}));
}

TEST_F(MoveGeneratorsTest, SinglePieceOnEnemyOrEmptyCellListsNothing) {
  setBoard({{27, WhiteMan}, {36, BlackMan}});
  for (int cell : {36, 45, 10}) {
    MoveStackTop = 4;
    generateMoves(White, 1, cell);
    EXPECT_EQ(MoveStack[4], uint32_t(ListEnd)) << cell;
    EXPECT_EQ(MoveStackTop, 6);
    EXPECT_EQ(LastListIsCapture, 0);
  }
  MoveStackTop = 0;
  generateContinuation(White, 27);
  EXPECT_EQ(newestList(), (Moves{{27, 45}}));
}

TEST_F(MoveGeneratorsTest, SinglePieceListsJumpsOnly) {
  setBoard({{27, WhiteMan}, {36, BlackMan}, {45, BlackMan * JumpedFactor}});
  MoveStackTop = 0;
  generateContinuation(White, 27);  // 45 holds a jumped piece: no landing
  EXPECT_TRUE(newestList().empty());
}

TEST_F(MoveGeneratorsTest, KingCapturePriorityDependsOnTheVariant) {
  const std::pair<int, Moves> cases[] = {
      {VariantCzech, {{109, 27}}},
      {VariantGerman, {{109, 27}, {29, 43}}},
  };
  for (const auto& [variant, expected] : cases) {
    useVariant(variant);
    setBoard({{9, WhiteKing}, {18, BlackMan}, {36, BlackMan}, {29, WhiteMan}, {72, BlackMan}});
    EXPECT_EQ(listOf(White), expected) << variant;
  }
}

TEST_F(MoveGeneratorsTest, ForcingListsAKingStepOrNothing) {
  setBoard({{9, WhiteKing}, {18, WhiteMan}, {25, BlackMan}, {27, BlackMan}, {36, BlackMan}});
  EXPECT_EQ(forcingOf(White), (Moves{}));  // blocked: man 18 and king 9 cannot move
  EXPECT_EQ(LastListIsCapture, 0);
  setBoard({{13, WhiteKing}, {72, BlackMan}});
  EXPECT_EQ(forcingOf(White), (Moves{{13, 20}}));
  EXPECT_EQ(LastListIsCapture, 0);
  EXPECT_EQ(GenStepFound, 1);
}

TEST_F(MoveGeneratorsTest, ForcingPrefersThePromotionThenAKingThenAMan) {
  struct Case {
    std::initializer_list<std::pair<int, int32_t>> pieces;
    Moves expected;
  };
  const Case cases[] = {
      {{{57, WhiteMan}, {63, WhiteMan}, {66, BlackMan}}, {{63, 72}}},
      {{{57, WhiteMan}, {63, WhiteMan}, {66, BlackMan}, {72, BlackMan}}, {{63, 70}}},
      {{{13, WhiteKing}, {27, WhiteMan}, {59, WhiteMan}, {11, BlackMan}}, {{59, 68}}},
      {{{13, WhiteKing}, {27, WhiteMan}, {11, BlackMan}}, {{13, 20}}},
      {{{27, WhiteMan}, {34, WhiteMan}, {11, BlackMan}}, {{34, 43}}},
  };
  for (const Case& c : cases) {
    setBoard(c.pieces);
    EXPECT_EQ(forcingOf(White), c.expected);
  }
  // Black: the right forward cell (c - 9) wins, row 1 first.
  setBoard({{20, BlackMan}, {50, BlackMan}, {70, WhiteMan}});
  EXPECT_EQ(forcingOf(Black), (Moves{{20, 11}}));
}

TEST_F(MoveGeneratorsTest, ForcingListsAllCapturesAndNoStep) {
  useVariant(VariantRussian);
  setBoard({{59, WhiteMan}, {27, WhiteMan}, {36, BlackMan}, {20, BlackMan}, {68, BlackMan}});
  Moves forcing = forcingOf(White);
  EXPECT_EQ(LastListIsCapture, 1);
  EXPECT_EQ(sorted(forcing), sorted(listOf(White)));
  EXPECT_EQ(forcing, (Moves{{27, 45}, {27, 13}}));  // lower landing first, backward after
}
