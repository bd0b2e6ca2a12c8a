// perft from the starting position of every variant in both styles.
//
// How the counts were checked: each row was computed twice, by the engine's perft (generateMoves,
// filterMajority, makeMove, the jumped pieces taken off at the end of each turn) and by an
// independent perft built on the referee's listLegalMoves, played jump by jump on GameBoard
// (refereePerft below); both agree on every row to depth 6. English rows 1-10 are the published
// counts for English checkers. A turn is a complete move: a multi-jump counts once per jump path,
// and a flying king that may stop on several cells after its last capture counts once per cell.
// Anti style changes the order of the list, never its content, so both styles share a row.
#include "engine/perft.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine_test_support.h"
#include "rules/referee.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

struct PerftRow {
  int variant;
  uint64_t counts[6];  // depths 1 to 6
};

const PerftRow PerftTable[] = {
    {VariantCzech, {7, 49, 302, 1469, 7361, 36768}},
    {VariantSlovak, {7, 49, 392, 3136, 26592, 218695}},
    {VariantRussian, {7, 49, 302, 1469, 7482, 37986}},
    {VariantEnglish, {7, 49, 302, 1469, 7361, 36768}},
    {VariantBrazilian, {7, 49, 302, 1469, 7473, 37628}},
    {VariantThai, {7, 49, 392, 3136, 26592, 218695}},
    {VariantItalian, {7, 49, 302, 1469, 7361, 36473}},
    {VariantSpanish, {7, 49, 302, 1469, 7361, 36473}},
    {VariantArgentinian, {7, 49, 302, 1469, 7361, 36473}},
    {VariantPool, {7, 49, 302, 1469, 7482, 37986}},
    {VariantGerman, {7, 49, 302, 1469, 7361, 36768}},
    {VariantCentralSouthGerman, {7, 49, 302, 1469, 7361, 36768}},
    {VariantMyanmar, {7, 49, 302, 1469, 7361, 36473}},
    {VariantMalaysian, {7, 49, 302, 1469, 7361, 36473}},
};

// The piece on to after a jump: a man on its last row is crowned unless it goes on capturing as
// a man under passThroughAsMan.
int32_t landedCode(int32_t piece, int to, bool continues) {
  bool lastRow = (piece == WhiteMan && to > 65) || (piece == BlackMan && to < 16);
  if (!lastRow || (continues && RuleSet.passThroughAsMan)) return piece;
  return piece == WhiteMan ? WhiteKing : BlackKing;
}

uint64_t refereePerft(int side, int depth);

// The complete turns of side from the current GameBoard, continuing from cell when it is not 0.
uint64_t refereeTurns(int side, int cell, int depth, std::vector<int>& jumped) {
  listLegalMoves(side, cell != 0 ? 1 : 0, cell);
  bool capture = CaptureIsForced != 0;
  std::vector<std::pair<int, int>> moves;
  for (int i = 0; LegalMoveList[2 * i] != ListEnd; ++i)
    moves.emplace_back(LegalMoveList[2 * i], LegalMoveList[2 * i + 1]);
  uint64_t total = 0;
  for (auto [from, to] : moves) {
    bool continues = from > ContinuesMark;
    if (continues) from -= ContinuesMark;
    std::array<int32_t, BoardCells> saved;
    std::copy(std::begin(GameBoard), std::end(GameBoard), saved.begin());
    size_t jumpedBefore = jumped.size();
    int32_t piece = GameBoard[from];
    GameBoard[from] = Empty;
    if (capture) {
      int d = DirectionTable[from][to];
      int x = from + d;
      while (GameBoard[x] == Empty) x += d;
      if (RuleSet.capturedRemovedAtOnce) {
        GameBoard[x] = Empty;
      } else {
        GameBoard[x] *= JumpedFactor;
        jumped.push_back(x);
      }
    }
    GameBoard[to] = landedCode(piece, to, continues);
    if (continues) {
      total += refereeTurns(side, to, depth, jumped);
    } else if (depth == 1) {
      total += 1;
    } else {
      for (int x : jumped) GameBoard[x] = Empty;
      total += refereePerft(otherSide(side), depth - 1);
    }
    std::copy(saved.begin(), saved.end(), GameBoard);
    jumped.resize(jumpedBefore);
  }
  return total;
}

uint64_t refereePerft(int side, int depth) {
  std::vector<int> jumped;
  return refereeTurns(side, 0, depth, jumped);
}

class PerftTest : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    resetEngine();
    const PerftRow& row = PerftTable[std::get<0>(GetParam())];
    useVariant(row.variant, std::get<1>(GetParam()));
    side = setStartingPosition();
  }
  void TearDown() override { resetVariantRules(); }
  int side = White;
};

}  // namespace

TEST_P(PerftTest, EngineCountsMatchTheTable) {
  const PerftRow& row = PerftTable[std::get<0>(GetParam())];
  EngineBoardSnapshot before;
  for (int depth = 1; depth <= 6; ++depth) {
    uint64_t count = perft(side, depth);
    EXPECT_EQ(count, row.counts[depth - 1]) << "depth " << depth;
  }
  EXPECT_TRUE(before.unchanged());
  EXPECT_EQ(UndoTop, 0);
}

TEST_P(PerftTest, RefereeCountsMatchTheTable) {
  const PerftRow& row = PerftTable[std::get<0>(GetParam())];
  for (int depth = 1; depth <= 6; ++depth) {
    uint64_t count = refereePerft(side, depth);
    EXPECT_EQ(count, row.counts[depth - 1]) << "depth " << depth;
  }
}

// The starting positions hold few captures, so each variant is also compared, to depth 3, from
// positions reached by seeded random play, where captures, kings and multi-jumps abound.
TEST_P(PerftTest, EngineAgreesWithRefereeAfterRandomPlay) {
  std::mt19937 random(77u + unsigned(std::get<0>(GetParam())));
  for (int game = 0; game < 6; ++game) {
    int mover = setStartingPosition();
    for (int turn = 0; turn < 10 + 4 * game; ++turn) {
      std::copy(std::begin(EngineBoard), std::end(EngineBoard), GameBoard);
      std::vector<int> jumped;
      // Play one random complete turn on GameBoard with the referee.
      int cell = 0;
      bool moved = false;
      for (;;) {
        listLegalMoves(mover, cell != 0 ? 1 : 0, cell);
        int count = legalStepCount();
        if (count == 0) break;
        int pick = int(random() % unsigned(count));
        int from = LegalMoveList[2 * pick], to = LegalMoveList[2 * pick + 1];
        bool continues = from > ContinuesMark;
        if (continues) from -= ContinuesMark;
        int32_t piece = GameBoard[from];
        GameBoard[from] = Empty;
        if (CaptureIsForced) {
          int d = DirectionTable[from][to];
          int x = from + d;
          while (GameBoard[x] == Empty) x += d;
          GameBoard[x] = RuleSet.capturedRemovedAtOnce ? Empty : GameBoard[x] * JumpedFactor;
          jumped.push_back(x);
        }
        GameBoard[to] = landedCode(piece, to, continues);
        moved = true;
        if (!continues) break;
        cell = to;
      }
      if (!moved) break;
      for (int x : jumped) GameBoard[x] = Empty;
      loadEnginePosition();
      mover = otherSide(mover);
    }
    std::copy(std::begin(EngineBoard), std::end(EngineBoard), GameBoard);
    for (int depth = 1; depth <= 3; ++depth)
      ASSERT_EQ(perft(mover, depth), refereePerft(mover, depth)) << "game " << game << " depth " << depth;
  }
}

// perft's count of the last turn on the bitboards against the generator's, in positions the
// random games seldom reach. bitboards is what countTurnsFromBitboards must give (-1: leaves
// the count to the generator), turns the generator's complete turns.
struct LastTurnCase {
  const char* name;
  int variant;
  bool kingPriority;  // kingCapturePriority switched on over the variant's rules
  std::initializer_list<std::pair<int, int32_t>> pieces;
  int bitboards;
  uint64_t turns;
};

TEST(PerftLastTurn, BitboardCountAgreesWithTheGenerator) {
  const LastTurnCase cases[] = {
      // The king jumps round the square 27-45-59-41 back onto its own cell, which it has left,
      // and goes on over 18 or 20: 2 such paths each way, plus the jumps over 18 and 20 alone.
      {"king back on its start cell", VariantEnglish, false,
       {{27, WhiteKing}, {36, BlackMan}, {52, BlackMan}, {50, BlackMan}, {34, BlackMan},
        {18, BlackMan}, {20, BlackMan}},
       6, 6},
      {"king and man jumps", VariantEnglish, false,
       {{41, WhiteKing}, {50, BlackMan}, {15, WhiteMan}, {22, BlackMan}}, 2, 2},
      {"king's capture first", VariantEnglish, true,
       {{41, WhiteKing}, {50, BlackMan}, {15, WhiteMan}, {22, BlackMan}}, 1, 1},
      // Crowned by the jump, the man might go on as a flying king: left to the generator.
      {"crowned by a capture", VariantRussian, false, {{52, WhiteMan}, {59, BlackMan}}, -1, 1},
      // Italian: of two kings' jumps the one over the king alone is kept (its king bonus).
      {"majority keeps the king", VariantItalian, false,
       {{27, WhiteKing}, {36, BlackKing}, {13, WhiteKing}, {22, BlackMan}}, 1, 1},
  };
  for (const LastTurnCase& c : cases) {
    resetEngine();
    useVariant(c.variant);
    if (c.kingPriority) RuleSet.kingCapturePriority = 1;
    setBoard(c.pieces);
    MoveStackTop = 0;
    EXPECT_EQ(countTurnsFromBitboards(White), c.bitboards) << c.name;
    EXPECT_EQ(countTurnsWithGenerator(White), c.turns) << c.name;
    EXPECT_EQ(MoveStackTop, 0) << c.name;
  }
  resetVariantRules();
}

INSTANTIATE_TEST_SUITE_P(StartingPositions, PerftTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(PerftTable))),
                                            ::testing::Values(StyleNormal, StyleAnti)));
