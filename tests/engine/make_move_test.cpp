#include "engine/make_move.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

using namespace tavrin;
using namespace tavrin::test;

class MakeMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetEngine();
    useVariant(VariantRussian);
  }
  void TearDown() override { resetVariantRules(); }

  int32_t cells[JumpedListSize] = {};
  int32_t codes[JumpedListSize] = {};
  int count = 0;
};

TEST_F(MakeMoveTest, StepAndUnmakeRestoreEverything) {
  setStartingPosition();
  UndoTop = 7;
  EngineBoardSnapshot before;
  makeMove(29, 38, cells, codes, count, 0, 0);
  EXPECT_EQ(EngineBoard[29], Empty);
  EXPECT_EQ(EngineBoard[38], WhiteMan);
  EXPECT_EQ(WhiteMen, 0x00000FFFu - CellBit[29] + CellBit[38]);
  EXPECT_EQ(UndoTop, 7 + 11);  // a step record is 11 words
  EXPECT_EQ(IncrementalScore, evaluateFull(White) - ScoreZero);
  unmakeMove();
  EXPECT_TRUE(before.unchanged());
  EXPECT_EQ(UndoTop, 7);
}

TEST_F(MakeMoveTest, LongKingCaptureRecordsEveryCellOfItsPath) {
  setBoard({{9, WhiteKing}, {36, BlackMan}, {70, BlackMan}});
  EngineBoardSnapshot before;
  makeMove(9, 54, cells, codes, count, 1, 0);
  const uint32_t expected[] = {0, 8, CellBit[36] | CellBit[70], 0, uint32_t(before.score),
                               9, 3, 18, 0, 27, 0, 36, 4, 45, 0, 54, 0, 99, 0};
  ASSERT_EQ(UndoTop, int(std::size(expected)));
  for (size_t i = 0; i < std::size(expected); ++i) {
    if (i == 1) continue;  // WhiteKings before: bit of cell 9
    EXPECT_EQ(UndoStack[i], expected[i]) << i;
  }
  EXPECT_EQ(UndoStack[1], CellBit[9]);
  EXPECT_EQ(EngineBoard[36], BlackMan * JumpedFactor);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(cells[0], 36);
  EXPECT_EQ(codes[0], 128);
  EXPECT_EQ(BlackMen, CellBit[70]);
  EXPECT_EQ(IncrementalScore, before.score + 80 + BlackManTable[36] + KingTable[54] - KingTable[9]);
  unmakeMove();
  EXPECT_TRUE(before.unchanged());
}

TEST_F(MakeMoveTest, JumpedPieceMarkedOrRemovedAtOnce) {
  for (int variant : {VariantRussian, VariantThai}) {
    useVariant(variant);
    setBoard({{27, WhiteMan}, {36, BlackKing}});
    count = 0;
    makeMove(27, 45, cells, codes, count, 1, 0);
    bool removed = variant == VariantThai;
    EXPECT_EQ(EngineBoard[36], removed ? Empty : BlackKing * JumpedFactor) << variant;
    EXPECT_EQ(count, removed ? 0 : 1) << variant;
    EXPECT_EQ(BlackKings, 0u);
    EXPECT_EQ(IncrementalScore, evaluateFull(White) - ScoreZero) << variant;
    unmakeMove();
    EXPECT_EQ(EngineBoard[36], BlackKing);
  }
}

TEST_F(MakeMoveTest, PromotionByVariantAndContinuation) {
  struct Case {
    int variant;
    int continues;
    int promoted;
  };
  const Case cases[] = {{VariantRussian, 1, 1}, {VariantBrazilian, 1, 0}, {VariantBrazilian, 0, 1},
                        {VariantEnglish, 0, 1}, {VariantCzech, 0, 1}};
  for (const Case& c : cases) {
    useVariant(c.variant);
    setBoard({{56, WhiteMan}, {63, BlackMan}, {20, BlackMan}});
    int32_t scoreBefore = IncrementalScore;
    makeMove(56, 70, cells, codes, count, 1, c.continues);
    EXPECT_EQ(PromotedFlag, c.promoted) << c.variant;
    EXPECT_EQ(EngineBoard[70], c.promoted ? WhiteKing : WhiteMan) << c.variant;
    EXPECT_EQ((WhiteKings & CellBit[70]) != 0, c.promoted == 1) << c.variant;
    int32_t man = 80 * ManWeight;
    int32_t expected = scoreBefore + man + BlackManTable[63] + (c.promoted ? PromotionBonus : 0) -
                       WhiteManTable[56];
    EXPECT_EQ(IncrementalScore, expected) << c.variant;
    unmakeMove();
    count = 0;
  }
}

TEST_F(MakeMoveTest, AntiCountersFollowCapturesAndPromotions) {
  setBoard({{56, WhiteMan}, {63, BlackMan}, {20, BlackMan}, {29, BlackKing}});
  countMaterial();
  EXPECT_EQ(MaterialCount[CountWhiteMen], 10);
  EXPECT_EQ(MaterialCount[CountBlackMen], 20);
  EXPECT_EQ(MaterialCount[CountBlackKings], 1);
  EngineBoardSnapshot before;
  int undoBefore = UndoTop;
  makeMoveAnti(56, 70, cells, codes, count, 1, 0);
  EXPECT_EQ(MaterialCount[CountWhiteMen], 0);
  EXPECT_EQ(MaterialCount[CountWhiteKings], 1);
  EXPECT_EQ(MaterialCount[CountBlackMen], 10);
  EXPECT_EQ(UndoStack[UndoTop - 2], 1u);  // promotion code
  EXPECT_EQ(IncrementalScore, before.score);
  unmakeMoveAnti();
  EXPECT_TRUE(before.unchanged());
  EXPECT_EQ(UndoTop, undoBefore);
  EXPECT_EQ(MaterialCount[CountWhiteMen], 10);
  EXPECT_EQ(MaterialCount[CountWhiteKings], 0);
  EXPECT_EQ(MaterialCount[CountBlackMen], 20);
  // A black king taken by a white king.
  setBoard({{11, WhiteKing}, {29, BlackKing}});
  countMaterial();
  makeMoveAnti(11, 38, cells, codes, count, 1, 0);
  EXPECT_EQ(MaterialCount[CountBlackKings], 0);
  unmakeMoveAnti();
  EXPECT_EQ(MaterialCount[CountBlackKings], 1);
  EXPECT_EQ(EngineBoard[29], BlackKing);
}
