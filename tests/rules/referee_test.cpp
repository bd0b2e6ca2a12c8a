#include "rules/referee.h"

#include <gtest/gtest.h>

#include <random>

#include "board_fixture.h"
#include "game/play_modes.h"
#include "rules/game_position.h"
#include "rules/variants.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

class RefereeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetVariantRules();
    resetPlayModes();
    resetReferee();
    buildDirectionTable();
    emptyBoard();
  }

  void useVariant(int code) {
    Variant = code;
    applyVariantRules(code);
  }
};

TEST_F(RefereeTest, KingPriorityDecidesBetweenKingAndManCaptures) {
  placePieces({{"a1", WhiteKing}, {"f2", WhiteMan}, {"c3", BlackMan}, {"e3", BlackMan}});
  useVariant(VariantGerman);
  listLegalMoves(White, 0, 0);
  const std::vector<Step> german = {{9, 36}, {9, 45}, {9, 54}, {9, 63}, {9, 72}, {22, 36}};
  EXPECT_EQ(listedSteps(), german) << describe(listedSteps());
  EXPECT_EQ(CaptureIsForced, 1);
  for (int code : {VariantCzech, VariantSlovak}) {
    useVariant(code);
    listLegalMoves(White, 0, 0);
    const std::vector<Step> kingOnly = {{9, 36}, {9, 45}, {9, 54}, {9, 63}, {9, 72}};
    EXPECT_EQ(listedSteps(), kingOnly) << code << ": " << describe(listedSteps());
    EXPECT_EQ(CaptureIsForced, 1);
  }
}


// Without a capture the flagged men's moves go to the front, the k-th flagged one swapping
// with the k-th entry.
TEST_F(RefereeTest, OrderOfSimpleMovesInBothStyles) {
  struct Case { const char* fen; int style; std::vector<Step> steps; };
  const Case cases[] = {
      // e3-f4 offers g5 an exchange that d2 retakes (c1 stops g5 going on).
      {"W:Wa3,c1,d2,e3:Ba5,g5.", StyleNormal,
       {{29, 38}, {29, 36}, {25, 34}, {20, 27}, {11, 18}}},
      // Without c1 behind d2, g5 would go on over d2: no exchange, no flag.
      {"W:Wd2,e3:Bg5.", StyleNormal, {{29, 36}, {29, 38}, {20, 27}}},
      // In Anti: a3-b4 can be taken from the side by a5, e3-f4 straight on by g5.
      {"W:Wa3,c1,d2,e3:Ba5,g5.", StyleAnti,
       {{25, 34}, {29, 38}, {29, 36}, {20, 27}, {11, 18}}},
      // The same position turned round, Black to move.
      {"B:Wb4,h4:Bd6,e7,f8,h6.", StyleNormal,
       {{52, 43}, {52, 45}, {56, 47}, {61, 54}, {70, 63}}},
      {"B:Wb4,h4:Bd6,e7,f8,h6.", StyleAnti,
       {{52, 43}, {56, 47}, {52, 45}, {61, 54}, {70, 63}}},
  };
  useVariant(VariantCzech);
  for (const Case& c : cases) {
    int side = loadPosition(c.fen);
    ASSERT_NE(side, 0) << c.fen;
    Style = c.style;
    listLegalMoves(side, 0, 0);
    EXPECT_EQ(listedSteps(), c.steps) << c.fen << " style " << c.style << ": " << describe(listedSteps());
    EXPECT_EQ(CaptureIsForced, 0);
  }
}

TEST_F(RefereeTest, FlyingKingKeepsOnlyTheLandingThatGoesOn) {
  // Beyond c3 lie d4, e5 and f6; only from e5 can the king take d6.
  const char* fen = "W:WKa1,g7:Bc3,d6.";
  useVariant(VariantGerman);
  listLegalMoves(loadPosition(fen), 0, 0);
  EXPECT_EQ(listedSteps(), (std::vector<Step>{{9, 45, true}})) << describe(listedSteps());
  useVariant(VariantCentralSouthGerman);  // must stop on d4, where nothing goes on
  listLegalMoves(loadPosition(fen), 0, 0);
  EXPECT_EQ(listedSteps(), (std::vector<Step>{{9, 36}})) << describe(listedSteps());
}

// b6xc7 reaches the last row and goes on over e7. Passing as a man it ends on f6 (two pieces,
// as many as e1xf2xf4); promoted at once it would take c3 as well from f6.
TEST_F(RefereeTest, MajorityEvaluationKeepsAPassingManAMan) {
  const char* fen = "W:Wb6,e1:Bc3,c7,e7,f2,f4.";
  const std::vector<Step> both = {{50, 68, true}, {13, 31, true}};
  useVariant(VariantBrazilian);
  listLegalMoves(loadPosition(fen), 0, 0);
  EXPECT_EQ(listedSteps(), both) << describe(listedSteps());
  RuleSet.passThroughAsMan = 0;  // a new king would fly on
  listLegalMoves(White, 0, 0);
  EXPECT_EQ(listedSteps(), (std::vector<Step>{{50, 68, true}})) << describe(listedSteps());
}

TEST_F(RefereeTest, SinglePieceContinuesOverUnjumpedPiecesOnly) {
  // The king came to d4 over c3, which is still on the board, marked: it cannot go back over
  // it to take b2, and goes on over f6 instead.
  placePieces({{"d4", WhiteKing}, {"c3", BlackMan * JumpedFactor}, {"b2", BlackMan}, {"f6", BlackMan}});
  useVariant(VariantGerman);
  listLegalMoves(White, 1, 36);
  EXPECT_EQ(listedSteps(), (std::vector<Step>{{36, 63}, {36, 72}})) << describe(listedSteps());
  EXPECT_EQ(CaptureIsForced, 1);

  // A man that has nothing more to take: the turn ends.
  placePieces({{"d4", WhiteMan}, {"c3", BlackMan * JumpedFactor}, {"h8", BlackMan}});
  listLegalMoves(White, 1, 36);
  EXPECT_EQ(CaptureIsForced, 0);
}

TEST_F(RefereeTest, SinglePieceFollowsTheMajorityRule) {
  // After d2xe3 the man on f4 may take g5 (one more) or e5 and c7 (two more).
  placePieces({{"f4", WhiteMan}, {"e3", BlackMan * JumpedFactor}, {"e5", BlackMan},
               {"c7", BlackMan}, {"g5", BlackMan}});
  useVariant(VariantGerman);
  listLegalMoves(White, 1, 38);
  EXPECT_EQ(listedSteps(), (std::vector<Step>{{38, 52, true}, {38, 56}})) << describe(listedSteps());
  useVariant(VariantSpanish);
  listLegalMoves(White, 1, 38);
  EXPECT_EQ(listedSteps(), (std::vector<Step>{{38, 52, true}})) << describe(listedSteps());
  EXPECT_EQ(CaptureIsForced, 1);
}

TEST_F(RefereeTest, NoPieceOrNoMoveGivesAnEmptyList) {
  const char* const fens[] = {"W:W:Bb8.", "W:Wa1:Bb2,c3.", "B:Wf6,g7:BKh8.", "W:WKa1:Bb2,c3."};
  for (const VariantInfo& info : VariantTable) {
    useVariant(info.code);
    for (const char* fen : fens) {
      int side = loadPosition(fen);
      LegalMoveList[0] = 9;
      CaptureIsForced = 1;
      listLegalMoves(side, 0, 0);
      EXPECT_EQ(legalStepCount(), 0) << info.cliName << " " << fen << ": " << describe(listedSteps());
      EXPECT_EQ(LegalMoveList[0], ListEnd);
      EXPECT_EQ(CaptureIsForced, 0);
    }
  }
  useVariant(VariantCzech);
  loadPosition("W:Wa1:Bb8.");
  listLegalMoves(White, 1, 27);  // nobody on c3
  EXPECT_EQ(CaptureIsForced, 0);
  EXPECT_EQ(LegalMoveList[0], ListEnd);
}

// Random crowded positions, with many kings so that long captures and the majority rule are
// exercised, in every variant and style, for both sides and for every piece alone: the board
// must come back untouched and every listed step must leave from a piece of the side.
TEST_F(RefereeTest, LeavesTheBoardAsItFoundIt) {
  std::mt19937 random(2026);
  const int32_t codes[] = {WhiteMan, WhiteKing, BlackMan, BlackKing};
  int capturesSeen = 0;
  int longestList = 0;
  for (int round = 0; round < 2000; ++round) {
    emptyBoard();
    int density = 15 + static_cast<int>(random() % 35);
    for (int cell = FirstSquare; cell <= LastSquare; ++cell)
      if (isPlayable(cell) && static_cast<int>(random() % 100) < density)
        GameBoard[cell] = codes[random() % 4];
    int32_t before[BoardCells];
    std::copy(std::begin(GameBoard), std::end(GameBoard), before);
    const VariantInfo& info = VariantTable[round % VariantCount];
    useVariant(info.code);
    Style = round % 2 ? StyleAnti : StyleNormal;
    for (int side : {White, Black}) {
      listLegalMoves(side, 0, 0);
      capturesSeen += CaptureIsForced;
      longestList = std::max(longestList, legalStepCount());
      for (const Step& step : listedSteps()) {
        int32_t piece = GameBoard[step.from];
        EXPECT_TRUE(side == White ? isWhitePiece(piece) : isBlackPiece(piece)) << info.cliName;
        EXPECT_EQ(GameBoard[step.to], Empty) << info.cliName;
      }
      for (int cell = FirstSquare; cell <= LastSquare; ++cell)
        if (isPlayable(cell)) listLegalMoves(side, 1, cell);
      for (int cell = 0; cell < BoardCells; ++cell)
        ASSERT_EQ(GameBoard[cell], before[cell]) << info.cliName << " round " << round << " cell " << cell;
    }
  }
  EXPECT_GT(capturesSeen, 100);
  EXPECT_GT(longestList, 10);
}

}  // namespace
