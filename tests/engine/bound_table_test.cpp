#include "engine/bound_table.h"

#include <gtest/gtest.h>

#include "engine/engine_board.h"
#include "engine/hash_table.h"

using namespace tavrin;

namespace {

class BoundTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetEngineBoard();
    allocateHashTable();
    ASSERT_NE(BoundTable, nullptr);
    BoundGeneration = 1;
  }
  void setPosition(uint32_t whiteMen, uint32_t blackMen, uint32_t whiteKings, uint32_t blackKings) {
    WhiteMen = whiteMen;
    BlackMen = blackMen;
    WhiteKings = whiteKings;
    BlackKings = blackKings;
  }
};

TEST_F(BoundTableTest, AnEntryBelongsToItsPositionAndSideOnly) {
  setPosition(0x00000FFF, 0xFFF00000, 0, 0);
  storeBoundTable(White, 10140, 7, BoundLower, 21 + 100, 31);
  const BoundEntry* entry = probeBoundTable(White);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->score, 10140);
  EXPECT_EQ(entry->depth, 7);
  EXPECT_EQ(entry->sideBound & 3, BoundLower);
  EXPECT_EQ(entry->from, 121);  // the continuing mark is kept
  EXPECT_EQ(entry->to, 31);
  EXPECT_EQ(probeBoundTable(Black), nullptr);
  WhiteKings = 0x10;
  EXPECT_EQ(probeBoundTable(White), nullptr);
}

// A result without a move keeps the move stored for its position; a newer result of the same
// position replaces the older whatever their depths.
TEST_F(BoundTableTest, SamePositionIsOverwrittenKeepingItsMove) {
  setPosition(0x00000FFF, 0xFFF00000, 0, 0);
  storeBoundTable(Black, 9000, 9, BoundExact, 40, 50);
  storeBoundTable(Black, 9100, 2, BoundUpper, 0, 0);
  const BoundEntry* entry = probeBoundTable(Black);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->score, 9100);
  EXPECT_EQ(entry->depth, 2);
  EXPECT_EQ(entry->from, 40);
  EXPECT_EQ(entry->to, 50);
}

// Many positions compete for few places: the deep results of the current search outlast the
// shallow ones stored after them, results of an earlier search do not.
TEST_F(BoundTableTest, DeepResultsOfThisSearchSurviveCrowding) {
  const int positions = 3 * BoundTableEntries;
  auto place = [this](int k) { setPosition(uint32_t(k), 0xFF000000, 0, 0); };
  place(0);
  storeBoundTable(White, 10000, 12, BoundExact, 0, 0);
  for (int k = 1; k < positions; ++k) {
    place(k);
    storeBoundTable(White, 10000, 1, BoundExact, 0, 0);
  }
  place(0);
  ASSERT_NE(probeBoundTable(White), nullptr);
  EXPECT_EQ(probeBoundTable(White)->depth, 12);

  BoundGeneration += 1;
  for (int k = 1; k < positions; ++k) {
    place(k);
    storeBoundTable(White, 10000, 1, BoundExact, 0, 0);
  }
  place(0);
  EXPECT_EQ(probeBoundTable(White), nullptr);
}

TEST_F(BoundTableTest, GoesWithTheHashTable) {
  setPosition(0x00000FFF, 0xFFF00000, 0, 0);
  storeBoundTable(White, 10000, 3, BoundExact, 0, 0);
  clearHashTable();  // a new game
  EXPECT_EQ(BoundGeneration, 0);
  EXPECT_EQ(probeBoundTable(White), nullptr);
  releaseHashTable();
  EXPECT_EQ(BoundTable, nullptr);
  EXPECT_EQ(probeBoundTable(White), nullptr);
  storeBoundTable(White, 10000, 3, BoundExact, 0, 0);  // without a table nothing is kept
  allocateHashTable();
  EXPECT_NE(BoundTable, nullptr);
}

}  // namespace
