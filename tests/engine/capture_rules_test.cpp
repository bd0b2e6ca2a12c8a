#include "engine/capture_rules.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

using namespace tavrin;
using namespace tavrin::test;

class CaptureRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetEngine(); }
  void TearDown() override { resetVariantRules(); }

  // Plays the jump with makeMove on the test's own jumped-piece list.
  void play(const Move& m) {
    bool continues = m.first > uint32_t(ContinuesMark);
    makeMove(int(continues ? m.first - ContinuesMark : m.first), int(m.second), cells, codes,
             count, 1, continues);
  }
  Moves continuationOf(int side, int cell) {
    generateContinuation(side, cell);
    return newestList();
  }
  // The list after the majority filter, as the search applies it.
  Moves filtered(int side, int32_t* best = nullptr) {
    MoveStackTop = 0;
    generateMoves(side, 0, 0);
    ProbeDepth = 0;
    int32_t value = filterMajority(side, 0, 0);
    if (best != nullptr) *best = value;
    return newestList();
  }

  int32_t cells[JumpedListSize] = {};
  int32_t codes[JumpedListSize] = {};
  int count = 0;
};

TEST_F(CaptureRulesTest, ManJumpCarriesTheMarkAndContinues) {
  useVariant(VariantCzech);
  setBoard({{27, WhiteMan}, {36, BlackMan}, {52, BlackMan}});
  Moves moves = listOf(White);
  ASSERT_EQ(moves, (Moves{{127, 45}}));
  play(moves[0]);
  EXPECT_EQ(EngineBoard[36], BlackMan * JumpedFactor);
  EXPECT_EQ(continuationOf(White, 45), (Moves{{45, 59}}));
}

// A white man on 56 jumps 63 onto the last row (70); the other backward diagonal from 70 runs
// 61, 52, 43, 34.
TEST_F(CaptureRulesTest, LandingOnTheLastRowByVariant) {
  struct Case {
    int variant;
    int enemyCell;        // on the diagonal 61, 52, 43 (34 stays empty)
    uint32_t from;        // expected first jump's from-word
    int32_t codeOnLanding;
    int promoted;
    Moves continuation;
  };
  const Case cases[] = {
      // Flying reach, promoted at once, goes on as a king.
      {VariantRussian, 43, 156, WhiteKing, 1, {{70, 34}, {70, 25}}},
      // A man's reach: the piece must be adjacent; then it goes on as a man.
      {VariantBrazilian, 43, 56, WhiteKing, 1, {}},
      {VariantBrazilian, 61, 156, WhiteMan, 0, {{70, 52}}},
      {VariantPool, 61, 156, WhiteMan, 0, {{70, 52}}},
      // No capture after promotion: the sequence ends and the man is crowned.
      {VariantCzech, 43, 56, WhiteKing, 1, {}},
      {VariantCzech, 61, 56, WhiteKing, 1, {}},
  };
  for (const Case& c : cases) {
    useVariant(c.variant);
    resetEngine();
    count = 0;
    setBoard({{56, WhiteMan}, {63, BlackMan}, {c.enemyCell, BlackMan}, {11, WhiteMan}});
    MoveStackTop = 0;
    generateMoves(White, 0, 0);
    Moves moves = newestList();
    ASSERT_EQ(moves.size(), 1u) << c.variant << " " << c.enemyCell;
    EXPECT_EQ(moves[0], Move(c.from, 70)) << c.variant << " " << c.enemyCell;
    play(moves[0]);
    EXPECT_EQ(EngineBoard[70], c.codeOnLanding) << c.variant;
    EXPECT_EQ(PromotedFlag, c.promoted) << c.variant;
    if (c.from > uint32_t(ContinuesMark)) {
      EXPECT_EQ(continuationOf(White, 70), c.continuation) << c.variant;
    }
  }
}

TEST_F(CaptureRulesTest, FlyingKingKeepsOnlyTheLandingThatLeadsOn) {
  // King 9 takes 18; 27, 36 and 45 are free up to the own man on 54; only from 36 can it go on
  // (over 43).
  useVariant(VariantRussian);
  setBoard({{9, WhiteKing}, {18, BlackMan}, {43, BlackMan}, {54, WhiteMan}});
  EXPECT_EQ(listOf(White), (Moves{{109, 36}}));
  useVariant(VariantArgentinian);  // kingStopsBehind
  setBoard({{9, WhiteKing}, {18, BlackMan}, {43, BlackMan}, {54, WhiteMan}});
  EXPECT_EQ(listOf(White), (Moves{{9, 27}}));
  useVariant(VariantRussian);  // none leads on: every landing cell
  setBoard({{9, WhiteKing}, {18, BlackMan}, {54, WhiteMan}});
  EXPECT_EQ(listOf(White), (Moves{{9, 27}, {9, 36}, {9, 45}}));
}

TEST_F(CaptureRulesTest, ContinuingLandingsOverwriteOnlyTheirOwnDirection) {
  // King 36: +7 takes 43 with landings 50 and 57, neither leading on; +9 takes 45 with landings
  // 54, 63 and 72, of which only 54 leads on (over 61 to 68).
  useVariant(VariantRussian);
  setBoard({{36, WhiteKing}, {43, BlackMan}, {45, BlackMan}, {61, BlackMan}});
  EXPECT_EQ(listOf(White), (Moves{{36, 50}, {36, 57}, {136, 54}}));
}

TEST_F(CaptureRulesTest, ThaiKingMayTurnBackAlongItsLine) {
  useVariant(VariantThai);
  setBoard({{36, WhiteKing}, {45, BlackMan}, {18, BlackMan}});
  Moves moves = listOf(White);
  // Both captures go on: from 54 back over the king's own cell to 18, from 9 back to 45.
  ASSERT_EQ(moves, (Moves{{136, 54}, {136, 9}}));
  play(moves[0]);
  EXPECT_EQ(EngineBoard[45], Empty);  // removed at once
  EXPECT_EQ(count, 0);
  EXPECT_EQ(continuationOf(White, 54), (Moves{{54, 9}}));
}

TEST_F(CaptureRulesTest, ItalianMenDoNotTakeKings) {
  useVariant(VariantItalian);
  setBoard({{27, WhiteMan}, {36, BlackKing}});
  EXPECT_EQ(listOf(White), (Moves{{27, 34}}));
  EXPECT_EQ(LastListIsCapture, 0);
  setBoard({{27, WhiteKing}, {36, BlackKing}});
  EXPECT_EQ(listOf(White), (Moves{{27, 45}}));
  // A man's continuation test also ignores kings.
  setBoard({{27, WhiteMan}, {36, BlackMan}, {52, BlackKing}});
  EXPECT_EQ(listOf(White), (Moves{{27, 45}}));
}

TEST_F(CaptureRulesTest, MajorityFilterByVariant) {
  struct Case {
    int variant;
    std::initializer_list<std::pair<int, int32_t>> pieces;
    Moves kept;
    int32_t best;
  };
  const Case cases[] = {
      // Spanish: two men (20x27x43) against a king and a man (20x29x45): the king counts 5000.
      {VariantSpanish,
       {{20, WhiteMan}, {27, BlackMan}, {43, BlackMan}, {29, BlackKing}, {45, BlackMan}},
       {{120, 38}},
       205000},
      // Italian: a king taking king then man beats king taking man then king (5200 vs 5199).
      {VariantItalian,
       {{27, WhiteKing}, {34, BlackKing}, {50, BlackMan}, {36, BlackMan}, {54, BlackKing}},
       {{127, 41}},
       205201},
      // Malaysian: a man and a king each take one man; the king's capture is preferred.
      {VariantMalaysian,
       {{27, WhiteMan}, {36, BlackMan}, {13, WhiteKing}, {22, BlackMan}},
       {{13, 31}, {13, 40}},
       100001},
      // Brazilian: the longer of two men's sequences.
      {VariantBrazilian,
       {{27, WhiteMan}, {36, BlackMan}, {52, BlackMan}, {34, BlackMan}},
       {{127, 45}},
       200000},
  };
  for (const Case& c : cases) {
    useVariant(c.variant);
    setBoard(c.pieces);
    int32_t best = 0;
    EngineBoardSnapshot before;
    Moves kept = filtered(White, &best);
    EXPECT_EQ(kept, c.kept) << c.variant;
    EXPECT_EQ(best, c.best) << c.variant;
    EXPECT_TRUE(before.unchanged()) << c.variant;
    EXPECT_EQ(UndoTop, 0);
    EXPECT_EQ(JumpedCount, 0);
    EXPECT_EQ(LastListIsCapture, 1);
  }
}

TEST_F(CaptureRulesTest, FilterKeepsTheOldTerminatorPair) {
  useVariant(VariantSpanish);
  setBoard({{20, WhiteMan}, {27, BlackMan}, {43, BlackMan}, {29, BlackKing}, {45, BlackMan}});
  MoveStackTop = 0;
  generateMoves(White, 0, 0);
  ASSERT_EQ(newestList().size(), 2u);
  int top = MoveStackTop;
  ProbeDepth = 0;
  filterMajority(White, 0, 0);
  EXPECT_EQ(MoveStackTop, top);
  EXPECT_EQ(MoveStack[2], uint32_t(ListEnd));  // new end behind the one kept move
  EXPECT_EQ(MoveStack[4], uint32_t(ListEnd));  // the old pair stays
  EXPECT_EQ(MoveStack[5], 0u);
}

TEST_F(CaptureRulesTest, CountingMakeValuesKingsByQualityRule) {
  struct Case {
    int variant;
    int32_t afterFirst;  // taking a king first
  };
  for (const Case& c : {Case{VariantSpanish, 105000}, Case{VariantItalian, 105200},
                        Case{VariantMalaysian, 100000}}) {
    useVariant(c.variant);
    setBoard({{27, WhiteKing}, {36, BlackKing}});
    JumpedCount = 0;
    SequenceValue = 0;
    int32_t scoreBefore = IncrementalScore;
    makeJumpCounting(27, 45, 1, 0);
    EXPECT_EQ(SequenceValue, c.afterFirst) << c.variant;
    EXPECT_EQ(JumpedCount, 1);
    EXPECT_EQ(IncrementalScore, scoreBefore) << "the counting make keeps the score";
    unmakeMove();
    JumpedCount = 0;
    SequenceValue = 300000;  // three pieces before: 5200 - 3 under qualityRule 2
    makeJumpCounting(27, 45, 1, 0);
    EXPECT_EQ(SequenceValue - 300000, c.afterFirst == 105200 ? 105197 : c.afterFirst) << c.variant;
    unmakeMove();
  }
}
