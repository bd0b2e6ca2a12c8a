// The record of the game: take-back and forward, the half-played capture, the counted replay the
// records use, and the draw rules that compare the position with the record.
#include "game/position_history.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "ui/move_animation.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

const char* const CaptureOfThree = "W:Wa1,g1:Bb2,d4,f6,h8.";

// Move Back in the middle of a capture goes back to the start of the turn and cuts the record,
// so the half-played turn is gone and cannot be brought back by Forward.
TEST_F(GameTest, TakeBackInTheMiddleOfACaptureDiscardsTheHalfPlayedTurn) {
  setUpPosition(VariantCzech, StyleNormal, CaptureOfThree);
  EXPECT_FALSE(play("g1-h2")) << "a capture is forced";
  MoveFrom = NoSquare;
  ASSERT_TRUE(enterStep("a1", "c3"));
  ASSERT_TRUE(enterStep("c3", "e5"));
  ASSERT_TRUE(ContinuationPending);
  moveBack(StepOneTurn);
  continueGame(window);
  EXPECT_EQ(position(), CaptureOfThree);
  EXPECT_EQ(HistoryLength, 0);
  EXPECT_EQ(HistoryEnd, 0);
  EXPECT_FALSE(ContinuationPending);
  EXPECT_EQ(PendingRemovals.count, 0);
  EXPECT_EQ(CurrentMoveText[0], '\0');
  moveForward(StepOneTurn);
  continueGame(window);
  EXPECT_EQ(position(), CaptureOfThree) << "nothing to go forward to";
  ASSERT_TRUE(play("a1xc3xe5xg7"));
  EXPECT_EQ(position(), "B:Wg1,g7:Bh8.");
}

// The same in the middle of a recorded game: the record keeps the turns before the capture, and
// the game goes on as recorded afterwards.
TEST_F(GameTest, TakeBackOfAHalfCaptureKeepsTheEarlierTurns) {
  newGame(VariantCzech);
  std::vector<std::string> moves = movesOf(
      "1. c3-d4 d6-c5 2. b2-c3 f6-g5 3. g3-f4 e7-d6 4. a1-b2 g5-h4 5. f2-g3 h4xf2 6. e1xg3 f8-e7 "
      "7. f4-e5 d6xf4 8. g3xe5 e7-f6 9. c3-b4 f6-g5 10. b4xd6 g7-f6 11. e5xg7");
  ASSERT_TRUE(playAll(moves));
  std::string before = position();
  ASSERT_TRUE(enterStep("c7", "e5"));
  ASSERT_TRUE(ContinuationPending);
  moveBack(StepOneTurn);
  continueGame(window);
  EXPECT_EQ(position(), before);
  EXPECT_EQ(HistoryLength, 21 * HistoryEntryBytes);
  EXPECT_EQ(HistoryEnd, HistoryLength);
  ASSERT_TRUE(playAll({"c7xe5xc3xe1", "h2-g3", "e1xh4"}));
  EXPECT_EQ(HistoryLength, 24 * HistoryEntryBytes);
}

// Move Back at the end of a finished game and Forward again return to the final position; the
// result is not shown a second time.
TEST_F(GameTest, TakeBackAtTheEndAndForwardReturnsToTheFinalPosition) {
  setUpPosition(VariantSlovak, StyleNormal, "B:Wa7:BKc7,h8.");
  ASSERT_TRUE(play("c7-b8"));
  ASSERT_TRUE(gameOver());
  std::string final = position();
  for (int round = 0; round < 2; ++round) {
    moveBack(StepOneTurn);
    continueGame(window);
    EXPECT_EQ(position(), "B:Wa7:BKc7,h8.");
    EXPECT_FALSE(gameOver());
    EXPECT_EQ(HistoryLength, 0);
    EXPECT_EQ(HistoryEnd, HistoryEntryBytes);
    moveForward(StepOneTurn);
    continueGame(window);
    EXPECT_EQ(position(), final);
    EXPECT_TRUE(gameOver());
    EXPECT_EQ(HistoryLength, HistoryEntryBytes);
  }
  EXPECT_EQ(shownTexts(), std::vector<std::string>{"Draw !!!"});
}

// The records' walk: replayToEnd counts the turns to the end, moveBack(StepCounted) returns to
// the position shown before, and a new move after a take-back cuts the old continuation.
TEST_F(GameTest, CountedReplayReturnsToTheShownPosition) {
  newGame(VariantRussian);
  ASSERT_TRUE(playAll({"c3-d4", "f6-e5", "d4xf6", "g7xe5", "b2-c3", "h8-g7"}));
  std::string end = position();
  moveBack(StepOneTurn);
  moveBack(StepOneTurn);
  moveBack(StepOneTurn);
  std::string shown = position();
  EXPECT_EQ(HistoryLength, 3 * HistoryEntryBytes);
  replayToEnd();
  EXPECT_EQ(ReplayCount, 3);
  EXPECT_EQ(position(), end);
  moveBack(StepCounted);
  EXPECT_EQ(position(), shown);
  EXPECT_EQ(HistoryLength, 3 * HistoryEntryBytes);
  EXPECT_EQ(HistoryEnd, 6 * HistoryEntryBytes);
  continueGame(window);
  ASSERT_TRUE(play("e7xg5")) << "the other capture";
  EXPECT_EQ(HistoryEnd, 4 * HistoryEntryBytes);
  moveForward(StepToEnd);
  EXPECT_EQ(HistoryLength, 4 * HistoryEntryBytes);
}

// The records' walk in the middle of a capture (at the end of the record) changes nothing: the
// capture goes on.
TEST_F(GameTest, CountedReplayAtTheEndLeavesACaptureUnderWay) {
  setUpPosition(VariantCzech, StyleNormal, CaptureOfThree);
  ASSERT_TRUE(enterStep("a1", "c3"));
  std::string during = position();
  replayToEnd();
  EXPECT_EQ(ReplayCount, 0);
  moveBack(StepCounted);
  EXPECT_TRUE(ContinuationPending);
  EXPECT_EQ(PendingRemovals.count, 1);
  EXPECT_EQ(position(), during);
  ASSERT_TRUE(play("c3xe5xg7"));
  EXPECT_EQ(position(), "B:Wg1,g7:Bh8.");
}

// Forward never steps onto an entry recorded for the same side to move as the one shown: a
// damaged record stops the walk instead of showing a position with the wrong side to move.
TEST_F(GameTest, ForwardStopsAtADamagedEntry) {
  newGame(VariantCzech);
  ASSERT_TRUE(playAll({"c3-d4", "f6-g5", "g3-f4", "g7-f6"}));
  moveBack(StepToEnd);
  PositionHistory[2 * HistoryEntryBytes] = PositionHistory[HistoryEntryBytes];
  moveForward(StepToEnd);
  EXPECT_EQ(HistoryLength, HistoryEntryBytes);
  EXPECT_EQ(SideToMove, Black);
}

// The draw state is restored from the record on take-back.
TEST_F(GameTest, TakeBackRestoresTheDrawState) {
  setUpPosition(VariantCzech, StyleNormal, "W:WKc1:BKf8.");
  DrawState = DrawDeclined;
  ASSERT_TRUE(play("c1-d2"));
  DrawState = DrawNone;
  ASSERT_TRUE(play("f8-e7"));
  moveBack(StepToEnd);
  EXPECT_EQ(DrawState, DrawDeclined);
  moveForward(StepToEnd);
  EXPECT_EQ(DrawState, DrawNone);
}

// The same position with the same side to move for the third time draws.
TEST_F(GameTest, ThirdRepetitionDraws) {
  setUpPosition(VariantCzech, StyleNormal, "W:WKc1:BKf8.");
  const char* const cycle[] = {"c1-d2", "f8-e7", "d2-c1", "e7-f8"};
  for (int turn = 0; turn < 7; ++turn) {
    ASSERT_TRUE(play(cycle[turn % 4]));
    EXPECT_EQ(DrawState, DrawNone) << "turn " << turn + 1;
  }
  ASSERT_TRUE(play(cycle[3]));
  EXPECT_EQ(DrawState, DrawAgreed);
  EXPECT_TRUE(gameOver());
  EXPECT_EQ(shownTexts(), std::vector<std::string>{"Draw !!!"});
}

// 30 turns in a row of king moves without a capture and without a man moving draw; a man's move
// starts the count again. The two kings walk cycles of 4 and 6 squares, so no position comes a
// third time within the count.
TEST_F(GameTest, ThirtyTurnsOfKingMovesDraw) {
  const char* const whiteCycle[] = {"b2-c3", "c3-d2", "d2-c1", "c1-b2"};
  const char* const blackCycle[] = {"e5-f6", "f6-g7", "g7-f8", "f8-e7", "e7-d6", "d6-e5"};
  struct Case {
    int manMoveTurn;  // -1: none
    int drawAfter;
  };
  for (Case c : {Case{-1, 30}, Case{10, 41}}) {
    SCOPED_TRACE(c.manMoveTurn);
    SetUp();
    setUpPosition(VariantEnglish, StyleNormal, "W:WKb2,h2:BKe5.");
    int white = 0, black = 0;
    for (int turn = 1; turn <= c.drawAfter; ++turn) {
      EXPECT_EQ(DrawState, DrawNone) << "before turn " << turn;
      if (turn % 2 == 1)
        ASSERT_TRUE(play(turn == c.manMoveTurn + 1 ? "h2-g3" : whiteCycle[white++ % 4]));
      else
        ASSERT_TRUE(play(blackCycle[black++ % 6]));
    }
    EXPECT_EQ(DrawState, DrawAgreed);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Draw !!!"});
  }
}

// At 480 entries the game is drawn, whatever the position.
TEST_F(GameTest, FullRecordDraws) {
  setUpPosition(VariantCzech, StyleNormal, "W:WKc1,a1:BKf8,h8.");
  HistoryLength = 479 * HistoryEntryBytes;
  HistoryEnd = HistoryLength;
  ASSERT_TRUE(play("c1-d2"));
  EXPECT_EQ(DrawState, DrawAgreed);
}

}  // namespace

namespace {

// Whether a FEN text lists a piece on the square.
bool listsSquare(const std::string& fen, const std::string& square) {
  for (std::size_t at = fen.find(square); at != std::string::npos; at = fen.find(square, at + 1)) {
    char before = fen[at - 1];
    char after = fen[at + 2];
    if ((before == ',' || before == 'W' || before == 'B' || before == 'K') &&
        (after == ',' || after == ':' || after == '.'))
      return true;
  }
  return false;
}

// Replay: each step shows the next recorded move as it was played (animated by drag steps, with
// the move sound) and leaves the board equal to the recorded position; a capture's pieces stay
// until its last square and then come off, the last jumped first.
TEST_F(GameTest, ReplayShowsEachRecordedMove) {
  newGame(VariantCzech);
  std::vector<std::string> moves = movesOf(
      "1. c3-d4 d6-c5 2. b2-c3 f6-g5 3. g3-f4 e7-d6 4. a1-b2 g5-h4 5. f2-g3 h4xf2 6. e1xg3 f8-e7 "
      "7. f4-e5 d6xf4 8. g3xe5 e7-f6 9. c3-b4 f6-g5 10. b4xd6 g7-f6 11. e5xg7 c7xe5xc3xe1 "
      "12. h2-g3 e1xh4 13. g7-f8 g5-f4 14. e3xg5 h4xf6xa1");
  std::vector<std::string> positions;
  for (const std::string& move : moves) {
    ASSERT_TRUE(play(move));
    positions.push_back(position());
  }
  moveBack(StepToEnd);
  PlayMode = ModeReplay;
  for (std::size_t ply = 0; ply < moves.size(); ++ply) {
    SCOPED_TRACE(moves[ply]);
    Log = WindowLog{};
    replayNextMove(window);
    EXPECT_EQ(position(), positions[ply]);
    EXPECT_EQ(HistoryLength, static_cast<int32_t>(ply + 1) * HistoryEntryBytes);
    EXPECT_EQ(Log.sounds, std::vector<int>{SoundMove});
    ASSERT_FALSE(Log.dragSteps.empty());
    std::string last = squaresOf(moves[ply]).back();
    BoardPoint target = animationPointOf(cellNamed(last));
    EXPECT_EQ(Log.dragSteps.back(), std::make_pair(target.x, target.y));
    if (moves[ply] == "c7xe5xc3xe1") {
      // Three repaints as the man travels, then d2, d4 and d6 go, the last jumped first, and
      // the recorded position is shown.
      const std::vector<std::string>& seen = Log.positionAtRedraw;
      ASSERT_EQ(seen.size(), 7u);
      EXPECT_TRUE(listsSquare(seen[2], "d2") && listsSquare(seen[2], "d4") &&
                  listsSquare(seen[2], "d6"));
      EXPECT_TRUE(!listsSquare(seen[3], "d2") && listsSquare(seen[3], "d4"));
      EXPECT_TRUE(!listsSquare(seen[4], "d4") && listsSquare(seen[4], "d6"));
      EXPECT_FALSE(listsSquare(seen[5], "d6"));
    }
  }
  Log = WindowLog{};
  replayNextMove(window);
  EXPECT_EQ(HistoryLength, static_cast<int32_t>(moves.size()) * HistoryEntryBytes);
  EXPECT_TRUE(Log.sounds.empty()) << "nothing left to replay";
}

// In Thai the jumped pieces leave the board with each jump of the replay too.
TEST_F(GameTest, ThaiReplayTakesPiecesAtOnce) {
  setUpPosition(VariantThai, StyleNormal, "W:Wa1,g1:Bb2,d4,h8.");
  ASSERT_TRUE(play("a1xc3xe5"));
  std::string final = position();
  moveBack(StepOneTurn);
  Log = WindowLog{};
  replayNextMove(window);
  EXPECT_EQ(position(), final);
  ASSERT_FALSE(Log.positionAtRedraw.empty());
  EXPECT_EQ(Log.positionAtRedraw.front(), "W:Wg1,c3:Bd4,h8.") << "b2 gone with the first jump";
}

}  // namespace
