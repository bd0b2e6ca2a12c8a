// Runs the built tavrin-cli perft and checks what it prints and how it exits.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"

namespace {

using PerftRun = tavrin::testing::CliOutput;

PerftRun runPerft(const std::string& arguments) {
  return tavrin::testing::runCliCapturing("perft " + arguments);
}

TEST(PerftCommandTest, PrintsEveryDepthAndTheSpeed) {
  PerftRun run = runPerft("--variant english --depth 4");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("perft 1: 7\nperft 2: 49\nperft 3: 302\nperft 4: 1469\n", 0), 0u)
      << run.out;
  EXPECT_NE(run.out.find("\nnodes per second: "), std::string::npos);
}

TEST(PerftCommandTest, DivideNamesEachCompleteTurn) {
  // The man on c3 takes d4 and goes on over d6 and b6, or over f6.
  PerftRun run = runPerft("--variant russian --fen 'W:WKa1,c3:Bd4,f6,b6,d6.' --depth 2 --divide");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("perft 1: 2\nperft 2: 6\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\nc3xe5xc7xa5: 2\nc3xe5xg7: 4\n"), std::string::npos) << run.out;
  PerftRun steps = runPerft("--variant czech --depth 1 --divide");
  EXPECT_NE(steps.out.find("\na3-b4: 1\nc3-b4: 1\nc3-d4: 1\n"), std::string::npos) << steps.out;
}

TEST(PerftCommandTest, FlyingKingStopsCountOnePerCell) {
  // The king on a1 takes c3 and may stop on d4, e5, f6, g7 or h8.
  PerftRun run = runPerft("--variant russian --fen 'W:WKa1:Bc3.' --depth 1 --divide");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("perft 1: 5\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\na1xd4: 1\na1xe5: 1\na1xf6: 1\na1xg7: 1\na1xh8: 1\n"),
            std::string::npos)
      << run.out;
}

TEST(PerftCommandTest, RefusesBadInput) {
  for (const char* arguments : {"--variant english", "--variant english --depth 0",
                                "--variant klingon --depth 2", "--depth 2"}) {
    PerftRun run = runPerft(arguments);
    EXPECT_NE(run.status, 0) << arguments;
    EXPECT_NE(run.status, -1) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
  }
}

}  // namespace
