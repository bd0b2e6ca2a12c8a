#include "engine/move_ordering.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Writes moves as the newest list starting at word 0.
void pushList(const Moves& moves) {
  uint32_t index = 0;
  for (const Move& m : moves) {
    MoveStack[index++] = m.first;
    MoveStack[index++] = m.second;
  }
  MoveStack[index++] = uint32_t(ListEnd);
  MoveStack[index++] = 0;
  MoveStackTop = int(index);
}

const Move A{27, 34}, B{29, 36}, C{31, 40}, D{25, 34};

}  // namespace

class MoveOrderingTest : public ::testing::Test {
 protected:
  void SetUp() override { resetEngine(); }
};

TEST_F(MoveOrderingTest, KillersComeToTheFront) {
  struct Case {
    Move first, second;
    Moves expected;
  };
  const Case cases[] = {
      {C, A, {C, A, B, D}},         // first to the front, then the second into second place
      {C, {0, 0}, {C, B, A, D}},    // no second killer
      {{9, 18}, D, {D, B, C, A}},   // first not listed: the second goes to the front
      {{9, 18}, {11, 20}, {A, B, C, D}},
      {A, B, {A, B, C, D}},
  };
  for (const Case& c : cases) {
    pushList({A, B, C, D});
    promoteKillers(c.first.first, c.first.second, c.second.first, c.second.second);
    EXPECT_EQ(newestList(), c.expected);
  }
}

TEST_F(MoveOrderingTest, KillerMatchesTheMarkedJumpAndKeepsTheMark) {
  pushList({{27, 45}, {129, 47}});
  promoteKillers(29, 47, 0, 0);
  EXPECT_EQ(newestList(), (Moves{{129, 47}, {27, 45}}));
}

TEST_F(MoveOrderingTest, SingleMoveAndEmptyLists) {
  pushList({A});
  promoteKillers(A.first, A.second, 9, 18);
  EXPECT_EQ(newestList(), (Moves{A}));
  pushList({});
  promoteKillers(A.first, A.second, B.first, B.second);
  EXPECT_TRUE(newestList().empty());
}

TEST_F(MoveOrderingTest, RootSortsBothWays) {
  uint32_t moves[] = {A.first, A.second, B.first, B.second, C.first, C.second, 99};
  int32_t scores[] = {500, 0, 900, 0, 100, 0};
  sortRootMovesDescending(moves, scores, 4);
  EXPECT_EQ(std::vector<uint32_t>(moves, moves + 6),
            (std::vector<uint32_t>{B.first, B.second, A.first, A.second, C.first, C.second}));
  EXPECT_EQ(scores[0], 900);
  EXPECT_EQ(scores[4], 100);
  uint32_t again[] = {A.first, A.second, B.first, B.second, C.first, C.second, 99};
  int32_t scores2[] = {500, 0, 900, 0, 100, 0};
  sortRootMovesAscending(again, scores2, 5);  // odd last: up to position 4
  EXPECT_EQ(std::vector<uint32_t>(again, again + 6),
            (std::vector<uint32_t>{C.first, C.second, A.first, A.second, B.first, B.second}));
}

TEST_F(MoveOrderingTest, RootSortLeavesMovesBeyondLast) {
  uint32_t moves[] = {A.first, A.second, B.first, B.second, C.first, C.second};
  int32_t scores[] = {100, 0, 200, 0, 900, 0};
  sortRootMovesDescending(moves, scores, 2);
  EXPECT_EQ(moves[0], B.first);
  EXPECT_EQ(moves[4], C.first);
  EXPECT_EQ(scores[4], 900);
}
