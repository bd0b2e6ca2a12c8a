/*
 * Checks the board layer under the engine: how playable cells map to bits, how the bitboards
 * follow from the cell array, and how move lists stack up and pop. Positions enter through
 * GameBoard and loadEnginePosition or directly through setBoard, and generated lists are read back
 * from MoveStack. All of this is global state, so the fixture resets it before each test and
 * restores the variant rules afterwards.
 */
#include "engine/engine_board.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

using namespace tavrin;
using namespace tavrin::test;

class EngineBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetEngine();
    useVariant(VariantCzech);
  }
  void TearDown() override { resetVariantRules(); }
};

TEST_F(EngineBoardTest, CellBitFollowsThePlayableCellsInOrder) {
  EXPECT_EQ(CellBit[9], 1u);
  EXPECT_EQ(CellBit[24], 0x80u);
  EXPECT_EQ(CellBit[25], 0x100u);
  EXPECT_EQ(CellBit[72], 0x80000000u);
  for (int bit = 0; bit < 32; ++bit) EXPECT_EQ(CellBit[BitCell[bit]], 1u << bit) << bit;
  EXPECT_EQ(CellBit[10], 0u);  // a light cell
}

TEST_F(EngineBoardTest, LoadingTheStartingPositionBuildsTheBitboards) {
  std::copy(TwelveMenTemplate.begin(), TwelveMenTemplate.end(), GameBoard);
  GameBoard[82] = 0;
  loadEnginePosition();
  EXPECT_TRUE(std::equal(std::begin(GameBoard), std::end(GameBoard), EngineBoard));
  // White's twelve men stand on cells 9 to 31, which are bits 0 to 11.
  EXPECT_EQ(WhiteMen, 0x00000FFFu);
  EXPECT_EQ(BlackMen, 0xFFF00000u);
  EXPECT_EQ(WhiteKings, 0u);
  EXPECT_EQ(BlackKings, 0u);
}

TEST_F(EngineBoardTest, MarkedAndDisplayCodesStayOutOfTheBitboards) {
  setBoard({{9, WhiteKing}, {27, BlackMan * JumpedFactor}, {36, TargetMarker}, {72, BlackKing}});
  EXPECT_EQ(WhiteKings, 1u);
  EXPECT_EQ(BlackKings, 0x80000000u);
  EXPECT_EQ(WhiteMen | BlackMen, 0u);
}

TEST_F(EngineBoardTest, ManOnTheCornerHasOneForwardNeighbour) {
  // Forward steps add 7 or 9; 9 + 7 = 16 is a light cell, so only 18 remains.
  setBoard({{9, WhiteMan}});
  EXPECT_EQ(EngineBoard[9 + 7], Blocked);
  EXPECT_EQ(listOf(White), (Moves{{9, 18}}));
}

TEST_F(EngineBoardTest, EmptyListIsTheTerminatorPairAndPops) {
  setBoard({{36, WhiteMan}, {43, BlackMan}, {45, BlackMan}, {50, BlackMan}, {54, BlackMan}});
  // Starting at 10 instead of 0 shows that the terminator's second word holds the list's own start
  // index.
  MoveStackTop = 10;
  generateMoves(White, 0, 0);  // the man is blocked
  EXPECT_EQ(MoveStack[10], uint32_t(ListEnd));
  EXPECT_EQ(MoveStack[11], 10u);
  EXPECT_EQ(MoveStackTop, 12);
  EXPECT_EQ(listStart(), 10u);
  EXPECT_EQ(LastListIsCapture, 0);
  popList();
  EXPECT_EQ(MoveStackTop, 10);
}

TEST_F(EngineBoardTest, ListsNestAndPopBackToTheParent) {
  std::copy(TwelveMenTemplate.begin(), TwelveMenTemplate.end(), GameBoard);
  loadEnginePosition();
  MoveStackTop = 0;
  generateMoves(White, 0, 0);
  int parentTop = MoveStackTop;
  generateMoves(Black, 0, 0);
  EXPECT_EQ(listStart(), uint32_t(parentTop));
  EXPECT_EQ(listLength(), 7);
  popList();
  EXPECT_EQ(MoveStackTop, parentTop);
  EXPECT_EQ(listStart(), 0u);
}
