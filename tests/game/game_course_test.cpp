// The course of a game played through enterSquare and continueGame: recorded games, captures
// entered jump by jump, promotion during a capture, the removal of jumped pieces, the end of the
// game and its messages, and the computer's turn.
#include "game/game_course.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// Games of a Czech team championship (2008), their move text as recorded, every capture
// written out square by square. Kings capture over long distances and up to five pieces.
struct RecordedGame {
  const char* name;
  int plies;
  const char* result;  // the message when the game ended on the board, else ""
  const char* moves;
};

const RecordedGame CzechGames[] = {
    {"Mraz-Kareta", 46, "",
     "1. c3-d4 d6-c5 2. b2-c3 f6-g5 3. g3-f4 e7-d6 4. a1-b2 g5-h4 5. f2-g3 h4xf2 6. e1xg3 f8-e7 "
     "7. f4-e5 d6xf4 8. g3xe5 e7-f6 9. c3-b4 f6-g5 10. b4xd6 g7-f6 11. e5xg7 c7xe5xc3xe1 "
     "12. h2-g3 e1xh4 13. g7-f8 g5-f4 14. e3xg5 h4xf6xa1 15. a3-b4 a1-e5 16. b4-a5 e5-c7 "
     "17. f8-a3 h6-g5 18. c1-d2 g5-f4 19. g1-h2 h8-g7 20. a3-b4 d8-e7 21. b4xf8xh6xe3 c7-d8 "
     "22. a5xc7 d8xb6xf2 23. d2-c3 a7-b6 0-1"},
    {"Sysel-Bajusz", 85, "Winner: White",
     "1. c3-b4 f6-e5 2. b2-c3 g7-f6 3. a1-b2 h8-g7 4. b4-a5 d6-c5 5. e3-f4 e7-d6 6. c3-b4 d8-e7 "
     "7. d2-e3 c5-d4 8. e3xc5 b6xd4 9. f2-e3 d4xf2 10. g1xe3 a7-b6 11. b2-c3 b6-c5 12. g3-h4 "
     "e5xg3 13. h2xf4 f6-e5 14. h4-g5 e5xg3 15. c3-d4 h6xf4xd2 16. d4xb6xd8 g3-h2 17. d8xf6xh8 "
     "f8-g7 18. h8xe5xc7 b8xd6 19. c1xe3 h2-g1 20. e3-f4 g1-a7 21. f4-g5 a7-b8 22. g5-h6 d6-c5 "
     "23. b4xd6 b8xe5 24. a5-b6 e5-f6 25. b6-c7 f6-h8 26. c7-b8 h8-a1 27. a3-b4 a1-h8 "
     "28. b4-c5 h8-a1 29. c5-d6 a1-b2 30. d6-e7 b2-h8 31. e7-f8 h8-a1 32. f8-d6 a1-b2 "
     "33. e1-f2 b2-a1 34. f2-e3 a1-h8 35. e3-f4 h8-f6 36. b8-a7 f6-h8 37. f4-g5 h8-b2 "
     "38. a7-b8 b2-a3 39. d6-e5 a3-e7 40. e5-f6 e7-c5 41. h6-g7 c5-f8 42. f6-e5 f8xh6xf4xd6 "
     "43. b8xe5 1-0"},
    {"Bajusz-Zeleny", 59, "Winner: White",
     "1. c3-d4 f6-e5 2. d4xf6 g7xe5 3. b2-c3 b6-c5 4. a1-b2 a7-b6 5. g3-f4 e5xg3 6. h2xf4 b6-a5 "
     "7. e3-d4 c5xe3 8. f2xd4 e7-f6 9. e1-f2 d6-e5 10. f4xd6 c7xe5 11. a3-b4 h6-g5 12. d2-e3 "
     "g5-h4 13. b2-a3 h8-g7 14. g1-h2 g7-h6 15. d4-c5 f6-g5 16. c5-b6 e5-f4 17. c1-d2 f8-e7 "
     "18. b4-c5 b8-a7 19. c3-d4 a5-b4 20. d4-e5 b4-c3 21. d2xb4 f4xd2 22. c5-d6 e7xc5 "
     "23. b4xd6 a7xc5 24. e5-f6 g5-f4 25. f6-g7 d2-c1 26. g7-h8 c1-d2 27. f2-g3 h4xf2 "
     "28. d6-e7 d8xf6 29. h8xe5xg3xe1xb4xe7 h6-g5 30. e7xh4 1-0"},
    {"Snejdr-Bolban", 24, "",
     "1. g3-f4 b6-c5 2. c3-b4 f6-e5 3. b2-c3 e5xg3 4. h2xf4 g7-f6 5. c3-d4 h8-g7 6. d4xb6 a7xc5 "
     "7. e3-d4 c5xe3 8. f2xd4 f6-g5 9. b4-a5 g5xe3 10. d2xf4 g7-f6 11. c1-d2 f6-e5 12. d4xf6 "
     "e7xg5xe3xc1 0-1"},
};

class RecordedGameTest : public GameTest, public ::testing::WithParamInterface<RecordedGame> {};

// Every recorded move is accepted square by square, one record entry per move; a game that ended
// on the board (the loser left without a move) shows its winner once; taking the whole game back
// and going forward again returns to the final position.
TEST_P(RecordedGameTest, EveryMoveIsAcceptedAndTheRecordReplays) {
  const RecordedGame& game = GetParam();
  newGame(VariantCzech);
  std::vector<std::string> moves = movesOf(game.moves);
  ASSERT_EQ(static_cast<int>(moves.size()), game.plies);
  ASSERT_TRUE(playAll(moves));
  std::vector<std::string> result;
  if (*game.result) result.push_back(game.result);
  EXPECT_EQ(shownTexts(), result);
  EXPECT_EQ(gameOver(), !result.empty());
  EXPECT_EQ(HistoryLength, game.plies * HistoryEntryBytes);
  EXPECT_EQ(HistoryEnd, HistoryLength);
  EXPECT_EQ(SideToMove, game.plies % 2 ? Black : White);
  EXPECT_EQ(PositionHistory[0], Black) << "White began";
  std::string final = position();
  moveBack(StepToEnd);
  continueGame(window);
  EXPECT_EQ(HistoryLength, 0);
  EXPECT_EQ(position(), "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8.");
  moveForward(StepToEnd);
  continueGame(window);
  EXPECT_EQ(position(), final);
  EXPECT_EQ(shownTexts(), result) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(Czech, RecordedGameTest, ::testing::ValuesIn(CzechGames),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

// A capture of three pieces is entered as three steps: after each of the first two only the
// jumping piece may move, the jumped pieces stay on the board marked until the turn ends, and
// the other side moves only after the last jump.
TEST_F(GameTest, MultiJumpIsEnteredJumpByJumpWithMarkedPiecesUntilTheEnd) {
  setUpPosition(VariantCzech, StyleNormal, "W:Wa1,g1:Bb2,d4,f6,h8.");
  ASSERT_TRUE(CaptureIsForced);
  ASSERT_TRUE(enterStep("a1", "c3"));
  EXPECT_EQ(SideToMove, White);
  EXPECT_TRUE(ContinuationPending);
  EXPECT_EQ(cell("b2"), BlackMan * JumpedFactor);
  // The landing square of the next jump was shown with the marker, then restored.
  ASSERT_GE(Log.targetsAtRedraw.size(), 2u);
  EXPECT_EQ(Log.targetsAtRedraw[Log.targetsAtRedraw.size() - 2], std::vector<int>{cellNamed("e5")});
  EXPECT_TRUE(Log.targetsAtRedraw.back().empty());
  EXPECT_EQ(cell("e5"), Empty);
  EXPECT_EQ(enterSquare(squareNamed("g1")), SquareRefused) << "only the jumping man may move";
  ASSERT_TRUE(enterStep("c3", "e5"));
  EXPECT_EQ(cell("b2"), BlackMan * JumpedFactor);
  EXPECT_EQ(cell("d4"), BlackMan * JumpedFactor);
  EXPECT_EQ(HistoryLength, HistoryEntryBytes) << "one entry for the whole turn";
  Log = WindowLog{};
  ASSERT_TRUE(enterStep("e5", "g7"));
  EXPECT_EQ(SideToMove, Black);
  EXPECT_FALSE(ContinuationPending);
  EXPECT_EQ(position(), "B:Wg1,g7:Bh8.");
  EXPECT_EQ(PendingRemovals.count, 0);
  // Taken off one at a time, the last jumped first.
  const int b2 = cellNamed("b2"), d4 = cellNamed("d4"), f6 = cellNamed("f6");
  EXPECT_EQ(Log.markedAtRedraw, (std::vector<std::vector<int>>{{b2, d4, f6}, {b2, d4}, {b2}, {}}));
}

// The landing squares of the next jump flash for up to 400 ms after each jump that goes on
// (virtual clock); the jumped pieces then come off with 160 ms between two of them.
TEST_F(GameTest, PausesOfACaptureRunOnThePlatformClock) {
  setUpPosition(VariantCzech, StyleNormal, "W:Wa1,g1:Bb2,d4,f6,h8.");
  std::int64_t start = virtualMicroseconds();
  ASSERT_TRUE(enterStep("a1", "c3"));
  EXPECT_EQ(virtualMicroseconds() - start, 400000);
  start = virtualMicroseconds();
  ASSERT_TRUE(enterStep("c3", "e5"));
  ASSERT_TRUE(enterStep("e5", "g7"));
  EXPECT_EQ(virtualMicroseconds() - start, 400000 + 2 * 160000);
}

// Input waiting in the queue cuts the pauses short: no virtual time passes.
TEST_F(GameTest, WaitingInputEndsThePauses) {
  setUpPosition(VariantCzech, StyleNormal, "W:Wa1,g1:Bb2,d4,f6,h8.");
  pressKey(window, KeySpace);
  std::int64_t start = virtualMicroseconds();
  ASSERT_TRUE(playAll({"a1xc3xe5xg7"}));
  EXPECT_EQ(virtualMicroseconds() - start, 0);
  EXPECT_EQ(position(), "B:Wg1,g7:Bh8.");
}

// Under capturedRemovedAtOnce (Thai) a jumped piece leaves the board with the jump itself.
TEST_F(GameTest, ThaiPiecesLeaveTheBoardAtOnce) {
  setUpPosition(VariantThai, StyleNormal, "W:Wa1,g1:Bb2,d4,h8.");
  ASSERT_TRUE(enterStep("a1", "c3"));
  ASSERT_TRUE(ContinuationPending);
  EXPECT_EQ(cell("b2"), Empty);
  std::int64_t start = virtualMicroseconds();
  ASSERT_TRUE(enterStep("c3", "e5"));
  EXPECT_EQ(cell("d4"), Empty);
  EXPECT_EQ(position(), "B:Wg1,e5:Bh8.");
  EXPECT_EQ(virtualMicroseconds() - start, 0) << "nothing left to take off one by one";
}

// A man capturing onto the last row with another capture available from there: Czech promotes
// and ends the turn; Russian goes on capturing as a king; Brazilian goes on as a man and is
// promoted only where the capture ends.
TEST_F(GameTest, PromotionDuringACapture) {
  struct Case {
    int variant;
    bool goesOn;
    int32_t codeOnLastRow;
    const char* final;
  };
  const Case cases[] = {
      {VariantCzech, false, WhiteKing, "B:Wa1,Kf8:Ba7,g7."},
      {VariantRussian, true, WhiteKing, "B:Wa1,Kh6:Ba7."},
      {VariantBrazilian, true, WhiteMan, "B:Wa1,h6:Ba7."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(findVariant(c.variant)->cliName);
    SetUp();
    setUpPosition(c.variant, StyleNormal, "W:Wa1,d6:Ba7,e7,g7.");
    ASSERT_TRUE(enterStep("d6", "f8"));
    EXPECT_EQ(cell("f8"), c.codeOnLastRow);
    EXPECT_EQ(PromotionEndsTurn != 0, c.variant == VariantCzech);
    EXPECT_EQ(ContinuationPending != 0, c.goesOn);
    EXPECT_EQ(SideToMove, c.goesOn ? White : Black);
    if (c.goesOn) {
      ASSERT_TRUE(enterStep("f8", "h6"));
    }
    EXPECT_EQ(position(), c.final);
  }
}

// Pieces of a side on the board, and how many of them are kings.
struct Material {
  int pieces = 0;
  int kings = 0;
};

Material materialOf(int side) {
  Material material;
  for (int c = FirstSquare; c <= LastSquare; ++c) {
    int32_t code = GameBoard[c];
    if (!(side == White ? isWhitePiece(code) : isBlackPiece(code))) continue;
    ++material.pieces;
    if (isKing(code)) ++material.kings;
  }
  return material;
}

struct Tally {
  int multiJumps = 0;
  int promotions = 0;
};

class RandomGameTest : public GameTest {
 protected:
  // Plays one turn, every step picked from EntryMoveList by the generator and entered square by
  // square. After the turn no marked piece is left, the mover lost nothing and the other side
  // lost one piece per jump.
  void playRandomTurn(uint32_t& seed, Tally& tally) {
    int mover = SideToMove;
    Material moverBefore = materialOf(mover);
    Material otherBefore = materialOf(otherSide(mover));
    bool capture = CaptureIsForced;
    int jumps = 0;
    do {
      int count = 0;
      while (EntryMoveList[2 * count] != ListEnd) ++count;
      ASSERT_GT(count, 0);
      seed = seed * 1103515245u + 12345u;
      int pick = static_cast<int>((seed >> 16) % count);
      int32_t from = EntryMoveList[2 * pick] % ContinuesMark;
      int32_t to = EntryMoveList[2 * pick + 1];
      ASSERT_EQ(enterSquare(from - SquareNumberOffset), SquareAccepted);
      ASSERT_EQ(enterSquare(to - SquareNumberOffset), SquareAccepted);
      continueGame(window);
      ASSERT_LE(++jumps, 12);
    } while (ContinuationPending);
    for (int c = FirstSquare; c <= LastSquare; ++c)
      ASSERT_LE(GameBoard[c], Blocked) << "marked piece left on cell " << c;
    EXPECT_EQ(materialOf(mover).pieces, moverBefore.pieces);
    EXPECT_EQ(materialOf(otherSide(mover)).pieces, otherBefore.pieces - (capture ? jumps : 0));
    if (!gameOver()) {
      EXPECT_EQ(SideToMove, otherSide(mover));
    }
    if (jumps > 1) ++tally.multiJumps;
    if (materialOf(mover).kings > moverBefore.kings) ++tally.promotions;
  }

  // The end: the side to move has no step (or the game is drawn), and the result is shown once,
  // as the rules of the variant and style say.
  void expectResultShownOnce(int variant, int style) {
    listLegalMoves(SideToMove, 0, 0);
    bool blocked = legalStepCount() == 0;
    bool drawn = DrawState == DrawAgreed ||
                 (variant == VariantSlovak && blocked && sideHasPieces(SideToMove));
    ASSERT_TRUE(drawn || blocked);
    int winner = style == StyleAnti ? SideToMove : otherSide(SideToMove);
    std::string expected = drawn ? "Draw !!!" : winner == White ? "Winner: White" : "Winner: Black";
    ASSERT_EQ(shownTexts(), std::vector<std::string>{expected});
    EXPECT_EQ(ShownMessageBoxes[0].caption, "Tavrin 9");
    EXPECT_EQ(ShownMessageBoxes[0].kind, MessageBoxKind::Information);
    continueGame(window);
    continueGame(window);
    EXPECT_EQ(ShownMessageBoxes.size(), 1u) << "the result is shown once";
    EXPECT_EQ(enterSquare(squareNamed("c3")), SquareRefused);
    EXPECT_EQ(ClocksPaused, 1);
  }
};

// Real games for every variant and style, three each, every step picked by a fixed
// pseudo-random sequence from the list the entry checks against, played to the end.
TEST_F(RandomGameTest, EveryVariantAndStylePlaysToItsResult) {
  Tally tally;
  for (const VariantInfo& info : VariantTable) {
    for (int style : {StyleNormal, StyleAnti}) {
      for (uint32_t game = 0; game < 3; ++game) {
        SCOPED_TRACE(std::string(info.cliName) + (style == StyleAnti ? " anti " : " ") +
                     std::to_string(game));
        SetUp();
        newGame(info.code, style);
        uint32_t seed = static_cast<uint32_t>(info.code * 97 + style) + 7919u * game;
        for (int turn = 0; turn < 600 && !gameOver(); ++turn) {
          ASSERT_NO_FATAL_FAILURE(playRandomTurn(seed, tally));
        }
        ASSERT_TRUE(gameOver());
        ASSERT_NO_FATAL_FAILURE(expectResultShownOnce(info.code, style));
      }
    }
  }
  EXPECT_GT(tally.multiJumps, 0);
  EXPECT_GT(tally.promotions, 0);
}

// A side with pieces but no legal move: a draw in Slovakian, a loss in Czech, a win in Anti.
TEST_F(GameTest, BlockedSideResult) {
  struct Case {
    int variant;
    int style;
    const char* message;
    uint8_t blocked;
  };
  const Case cases[] = {
      {VariantSlovak, StyleNormal, "Draw !!!", BlockedWithPieces},
      {VariantCzech, StyleNormal, "Winner: Black", BlockedWithPieces},
      {VariantCzech, StyleAnti, "Winner: White", BlockedWithPieces},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetUp();
    setUpPosition(c.variant, c.style, "B:Wa7:BKc7,h8.");
    ASSERT_TRUE(play("c7-b8"));
    EXPECT_TRUE(gameOver());
    EXPECT_EQ(BlockedSideHasPieces, c.blocked);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Log.sounds, std::vector<int>{SoundGameEnd});
    continueGame(window);
    EXPECT_EQ(ShownMessageBoxes.size(), 1u);
  }
}

// The side that loses its last piece has nothing on the board: BlockedSideHasPieces stays 0.
TEST_F(GameTest, LastPieceTakenEndsTheGame) {
  setUpPosition(VariantRussian, StyleNormal, "W:Wc3:Bd4.");
  ASSERT_TRUE(play("c3xe5"));
  EXPECT_EQ(BlockedSideHasPieces, 0);
  EXPECT_EQ(shownTexts(), std::vector<std::string>{"Winner: White"});
}

// A draw agreed on the computer's offer ends the game at the next continueGame; the Czech
// texts come from the same slots.
TEST_F(GameTest, AcceptedDrawOfferEndsTheGameDrawn) {
  installLanguageTexts(TableCzech, 1250);
  setUpPosition(VariantCzech, StyleNormal, "W:WKa1,Kc1:BKh8,Kf8.");
  ASSERT_TRUE(wantsDrawOffer());
  EXPECT_EQ(DrawState, DrawProposed);
  askDrawOffer(window);
  EXPECT_EQ(DrawState, DrawAgreed);
  continueGame(window);
  EXPECT_TRUE(gameOver());
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Nabízím ti remízu !", "Remíza !!!"}));
  EXPECT_EQ(ShownMessageBoxes[0].kind, MessageBoxKind::Question);
}

TEST_F(GameTest, DeclinedDrawOfferKeepsTheGameGoing) {
  setHeadlessResponder({[](const ShownMessageBox&) { return MessageBoxAnswer::No; }, {}, {}});
  setUpPosition(VariantCzech, StyleNormal, "W:WKa1,Kc1:BKh8,Kf8.");
  ASSERT_TRUE(wantsDrawOffer());
  askDrawOffer(window);
  EXPECT_EQ(DrawState, DrawDeclined);
  EXPECT_EQ(ClocksPaused, 0);
  continueGame(window);
  EXPECT_FALSE(gameOver());
}

// Which material makes the computer offer a draw.
TEST_F(GameTest, DrawOfferTest) {
  struct Case {
    int variant;
    int style;
    const char* fen;
    bool offers;
  };
  const Case cases[] = {
      {VariantCzech, StyleNormal, "W:WKa1,c1:BKh8,f8.", true},        // 2 against 2, kings both
      {VariantCzech, StyleNormal, "W:WKa1,c1,e1:BKh8,f8.", true},     // 3 against 2, one king each
      {VariantCzech, StyleNormal, "W:WKa1,Kc1,e1:BKh8,f8.", false},   // 3 against 2, kings differ
      {VariantCzech, StyleNormal, "W:Wa1,c1:BKh8,f8.", false},        // White has no king
      {VariantCzech, StyleNormal, "W:WKa1,c1,e1:BKh8,f8,d8.", false}, // 3 against 3
      {VariantCzech, StyleAnti, "W:WKa1,c1:BKh8,f8.", false},
      {VariantEnglish, StyleNormal, "W:WKa1,c1:BKh8,f8.", false},     // short kings
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    SetUp();
    setUpPosition(c.variant, c.style, c.fen);
    EXPECT_EQ(wantsDrawOffer(), c.offers);
    EXPECT_EQ(DrawState, c.offers ? DrawProposed : DrawNone);
  }
}

// No result while the end report is suppressed (after a load or a new game), while closing, or
// (for the winner) in Setup mode.
TEST_F(GameTest, EndReportIsHeldBack) {
  setUpPosition(VariantRussian, StyleNormal, "W:Wc3:Bd4.");
  ASSERT_TRUE(enterSquare(squareNamed("c3")) == SquareAccepted &&
              enterSquare(squareNamed("e5")) == SquareAccepted);
  SuppressEndReport = EndReportSuppressed;
  continueGame(window);
  EXPECT_TRUE(gameOver());
  EXPECT_TRUE(ShownMessageBoxes.empty());
  SuppressEndReport = 0;
  Closing = 1;
  continueGame(window);
  EXPECT_TRUE(ShownMessageBoxes.empty());
  Closing = 0;
  PlayMode = ModeSetup;
  continueGame(window);
  EXPECT_TRUE(ShownMessageBoxes.empty());
  PlayMode = ModePlayerPlayer;
  continueGame(window);
  EXPECT_EQ(shownTexts(), std::vector<std::string>{"Winner: White"});
}

// In Player-Computer mode the computer is asked to move after the human's complete turn only:
// not after the first jump of a capture.
TEST_F(GameTest, ComputerMovesAfterTheHumansCompleteTurn) {
  PlayMode = ModePlayerComputer;
  setUpPosition(VariantCzech, StyleNormal, "W:Wa1,g1:Bb2,d4,h8.");
  ASSERT_TRUE(enterStep("a1", "c3"));
  EXPECT_EQ(Log.startThinking, 0);
  EXPECT_EQ(ComputerToMove, 0);
  StopSearch = 1;
  ASSERT_TRUE(enterStep("c3", "e5"));
  EXPECT_EQ(Log.startThinking, 1);
  EXPECT_EQ(ComputerToMove, 1);
  EXPECT_EQ(StopSearch, 0);
  EXPECT_TRUE(Log.sounds.empty()) << "the human's move makes no sound";
}

// The computer's capture path: all jumps applied in one applyStep, each animated by drag steps
// and paused, with the move sound, the pieces taken off at the end and the path cleared.
TEST_F(GameTest, ComputerCapturePathIsPlayedJumpByJump) {
  setUpPosition(VariantCzech, StyleNormal, "W:Wa1,g1:Bb2,d4,f6,h8.");
  ComputerToMove = 1;
  const int32_t path[] = {cellNamed("a1"), cellNamed("c3"), cellNamed("c3"), cellNamed("e5"),
                          cellNamed("e5"), cellNamed("g7"), ListEnd};
  for (int i = 0; i < 7; ++i) ComputerMove[i] = path[i];
  MoveFrom = cellNamed("a1") + ContinuesMark;
  MoveTo = cellNamed("c3");
  std::int64_t start = virtualMicroseconds();
  applyStep(window, 1);
  ComputerToMove = 0;
  EXPECT_EQ(position(), "B:Wg1,g7:Bh8.");
  EXPECT_EQ(Log.sounds, std::vector<int>{SoundMove});
  ASSERT_FALSE(Log.dragSteps.empty());
  EXPECT_EQ(Log.dragSteps.front(), std::make_pair(45, 45 + 75 * 7)) << "lifted on a1";
  EXPECT_EQ(Log.dragSteps.back(), std::make_pair(45 + 75 * 6, 45 + 75)) << "ends on g7";
  EXPECT_GE(virtualMicroseconds() - start, 3 * (160000 + 100000) + 2 * 160000);
  EXPECT_EQ(ComputerMove[2], ListEnd);
  EXPECT_EQ(HistoryLength, HistoryEntryBytes);
  EXPECT_EQ(ContinuationPending, 0);
}

// Tournament mode: the first step locks the rules, the time and Move Back.
TEST_F(GameTest, FirstTournamentStepLocksTheRules) {
  newGame(VariantCzech);
  PlayMode = ModeTournament;
  ASSERT_TRUE(play("c3-d4"));
  EXPECT_EQ(TournamentLock, 1);
  for (int item : {CmdMakeMove, CmdMoveBack, CmdAnti, CmdVariantRussian, CmdBeginsBlack, CmdOpen,
                   CmdImportPdn, CmdTime5, CmdInfinite})
    EXPECT_FALSE(itemEnabled(item)) << item;
  EXPECT_TRUE(itemEnabled(CmdPermanentBrain));
  EXPECT_TRUE(itemEnabled(CmdAnalysis));
  EXPECT_TRUE(itemEnabled(CmdReverseBoard));
  startNewGame();
  EXPECT_EQ(TournamentLock, 0);
}

TEST_F(GameTest, MoveBackIsEnabledOnceTheRecordHoldsAMove) {
  newGame(VariantCzech);
  EXPECT_FALSE(itemEnabled(CmdMoveBack));
  ASSERT_TRUE(play("c3-d4"));
  EXPECT_TRUE(itemEnabled(CmdMoveBack));
  moveBack(StepOneTurn);
  continueGame(window);
  EXPECT_FALSE(itemEnabled(CmdMoveBack));
}

}  // namespace
