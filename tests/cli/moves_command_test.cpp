// Runs the built tavrin-cli and checks what it prints and how it exits.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"

namespace {

using CliRun = tavrin::testing::CliOutput;

CliRun runCli(const std::string& arguments) { return tavrin::testing::runCliCapturing(arguments); }

TEST(MovesCommandTest, PrintsTheRefereesListInOrder) {
  CliRun german = runCli("moves --variant german --fen 'W:WKa1,f2:Bc3,e3.'");
  EXPECT_EQ(german.status, 0);
  EXPECT_EQ(german.out,
            "referee:\na1 d4\na1 e5\na1 f6\na1 g7\na1 h8\nf2 d4\ncapture forced: 1\n"
            "engine:\na1xd4\na1xe5\na1xf6\na1xg7\na1xh8\nf2xd4\n");
  CliRun czech = runCli("moves --variant 63 --fen 'W:WKa1,f2:Bc3,e3.'");
  EXPECT_EQ(czech.status, 0);
  EXPECT_EQ(czech.out,
            "referee:\na1 d4\na1 e5\na1 f6\na1 g7\na1 h8\ncapture forced: 1\n"
            "engine:\na1xd4\na1xe5\na1xf6\na1xg7\na1xh8\n");
}

TEST(MovesCommandTest, MarksContinuingJumps) {
  // The man on c3 takes d4 and can go on over f6.
  CliRun run = runCli("moves --variant russian --fen 'W:Wc3:Bd4,f6.'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "referee:\nc3 e5 +\ncapture forced: 1\nengine:\nc3xe5xg7\n");
}

TEST(MovesCommandTest, AManOnItsLastRowIsTakenAsAKing) {
  CliRun run = runCli("moves --variant german --fen 'W:Wb8:Bh2.'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "referee:\nb8 c7\nb8 d6\nb8 e5\nb8 f4\nb8 g3\nb8 a7\ncapture forced: 0\n"
            "engine:\nb8-c7\nb8-d6\nb8-e5\nb8-f4\nb8-g3\nb8-a7\n");
}

TEST(MovesCommandTest, StartingPositionWithItsSideToMove) {
  CliRun english = runCli("moves --variant english");
  EXPECT_EQ(english.status, 0);
  EXPECT_EQ(english.out,
            "referee:\nb6 c5\nb6 a5\nd6 e5\nd6 c5\nf6 g5\nf6 e5\nh6 g5\ncapture forced: 0\n"
            "engine:\nb6-c5\nb6-a5\nd6-e5\nd6-c5\nf6-g5\nf6-e5\nh6-g5\n");
  CliRun anti = runCli("moves --variant czech --style anti");
  EXPECT_EQ(anti.status, 0);
  EXPECT_EQ(anti.out.rfind("referee:\n", 0), 0u);
  EXPECT_NE(anti.out.find("capture forced: 0\n"), std::string::npos);
}

TEST(MovesCommandTest, RefusesBadInputWithoutOutput) {
  const char* const bad[] = {
      "moves --variant klingon",
      "moves --variant czech --style sideways",
      "moves --variant czech --fen 'W:Wb1:Bb8.'",
      "moves --variant czech --fen ''",
      "moves --variant czech --fen",
      "moves --fen 'W:Wa1:Bb8.'",
      "moves --variant czech --colour red",
      "frobnicate",
  };
  for (const char* arguments : bad) {
    CliRun run = runCli(arguments);
    EXPECT_NE(run.status, 0) << arguments;
    EXPECT_NE(run.status, -1) << arguments;  // an exit, not a crash
    EXPECT_EQ(run.out, "") << arguments;
  }
}

}  // namespace
