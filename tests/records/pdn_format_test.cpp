#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "records/game_header.h"
#include "records/pdn_export.h"

using namespace tavrin;

namespace {

std::vector<std::string> splitMoves(const std::string& text) {
  std::vector<std::string> moves;
  std::istringstream in(text);
  std::string token;
  while (in >> token)
    if (token.back() != '.') moves.push_back(token);
  return moves;
}

// A Czech league game as the program wrote it: the line ends fall where the running width
// passes 78, each line keeps the blank after its last move.
TEST(PdnFormatTest, MoveTextWrapsAtTheRunningWidth) {
  const std::string written =
      "1. c3-d4 d6-c5 2. b2-c3 f6-g5 3. a1-b2 g7-f6 4. d4-e5 f6xd4 5. c3xe5 c5-d4 \n"
      "6. e3xc5 b6xd4 7. g3-h4 a7-b6 8. h4xf6 e7xg5 9. h2-g3 b6-c5 10. g3-h4 g5-f4 \n"
      "11. e5-f6 f4-g3 12. d2-c3 f8-g7 13. c3xe5 c7-d6 14. e5xc7 g7xe5 15. h4-g5 \n"
      "h6xf4 16. f2xh4 b8xd6 17. h4-g5 c5-b4 18. a3xc5xe7 d8xf6xh4 19. b2-c3 f4-g3 \n"
      "20. c3-b4 e5-f4 21. b4-a5 g3-h2 22. a5-b6 f4-g3 23. b6-c7 g3-f2 24. g1xe3 \n"
      "h2-g1 25. e3-f4 g1-e3 ";
  EXPECT_EQ(formatPdnMoves(splitMoves(written), false), written);
}

TEST(PdnFormatTest, BlackBeganOpensWithThreeFullStops) {
  std::vector<std::string> moves = {"f6-e5", "c3-d4", "e5xc3"};
  EXPECT_EQ(formatPdnMoves(moves, true), "1. ... f6-e5 2. c3-d4 e5xc3 ");
  EXPECT_EQ(formatPdnMoves({}, false), "* ");
}

TEST(PdnFormatTest, OpeningOfABlackFirstGameIsNotCounted) {
  // 26 moves of 5 characters: without the opening, lines hold the same tokens as above.
  std::vector<std::string> moves(26, "a1-b2");
  std::string text = formatPdnMoves(moves, true);
  size_t firstBreak = text.find('\n');
  ASSERT_NE(firstBreak, std::string::npos);
  // "1. ... " (7) + 13 second-mover and first-mover tokens reaching width 78 before the break.
  std::string firstLine = text.substr(0, firstBreak);
  int width = static_cast<int>(firstLine.size()) - 7;
  EXPECT_LE(width, PdnLineWidth);
  EXPECT_GT(width + 9, PdnLineWidth) << firstLine;
}

TEST(PdnFormatTest, HeaderFieldChecks) {
  struct DateCase {
    const char* text;
    bool valid;
  };
  const DateCase dates[] = {
      {"2024.05.17", true}, {"2024.5.17", true}, {"2024.05.7", true}, {"1999.5.7", true},
      {"17.05.2024", false}, {"3024.05.17", false}, {"2024.05.17x", false}, {"2024.05", false},
      {"2024.123.1", false}, {"", false}, {"24.5.17", false},
  };
  for (const DateCase& c : dates) EXPECT_EQ(isValidPdnDate(c.text), c.valid) << c.text;

  EXPECT_EQ(clockTextSeconds("12:34"), 12 * 60 + 34);
  EXPECT_EQ(clockTextSeconds("99:59"), 5999);
  EXPECT_EQ(clockTextSeconds("12:64"), -1);
  EXPECT_EQ(clockTextSeconds("1:34"), -1);
  EXPECT_EQ(clockTextSeconds("754"), -1);

  EXPECT_TRUE(isWholeNumberIn("999", 1, 999));
  EXPECT_FALSE(isWholeNumberIn("1000", 1, 999));
  EXPECT_FALSE(isWholeNumberIn("0", 1, 999));
  EXPECT_FALSE(isWholeNumberIn("3a", 1, 999));
  EXPECT_FALSE(isWholeNumberIn("99999999999999999999", 1, 9999));

  for (const char* result : {"*", "1-0", "0-1", "1/2-1/2"}) EXPECT_TRUE(isResultText(result));
  for (const char* other : {"", "1/2", "draw", "1-0 "}) EXPECT_FALSE(isResultText(other));
}

TEST(PdnFormatTest, TagLinesInTheirOrder) {
  GameHeaderFields header{};
  std::snprintf(header.event, sizeof header.event, "Club night");
  std::snprintf(header.date, sizeof header.date, "17.5.2024");  // day first: replaced by today
  std::snprintf(header.round, sizeof header.round, "1000");     // out of range: left out
  std::snprintf(header.whiteElo, sizeof header.whiteElo, "2100");
  std::snprintf(header.whiteClock, sizeof header.whiteClock, "01:30");
  std::snprintf(header.result, sizeof header.result, "won");  // not a result: computed one
  PdnGameFacts facts;
  facts.moves = {"c3-d4", "f6-e5"};
  facts.fen = "W:Wa1:Bh8.";
  facts.whiteClockSeconds = 7;
  facts.blackClockSeconds = 8;
  facts.defaultPlyCount = 2;
  facts.computedResult = "1-0";
  facts.gameType = "29,W,8,8,A0,0";
  facts.comment = "{Czech_Checkers}";
  facts.today = "2026.12.18";
  EXPECT_EQ(formatPdnGame(header, facts),
            "[Event \"Club night\"]\n"
            "[Date \"2026.12.18\"]\n"
            "[GameType \"29,W,8,8,A0,0\"] {Czech_Checkers}\n"
            "[White \"Bily\"]\n"
            "[Black \"Cerny\"]\n"
            "[WhiteElo \"2100\"]\n"
            "[WhiteClock \"90\"]\n"
            "[BlackClock \"8\"]\n"
            "[PlyCount \"2\"]\n"
            "[Result \"1-0\"]\n"
            "[FEN \"W:Wa1:Bh8.\"]\n"
            "\n"
            "1. c3-d4 f6-e5 1-0\n\n\n");
  facts.withPlayerNames = false;
  EXPECT_EQ(formatPdnGame(header, facts).find("[White \""), std::string::npos);
}

}  // namespace
