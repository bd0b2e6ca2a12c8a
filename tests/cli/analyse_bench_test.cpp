// Runs tavrin-cli analyse and bench and checks what they print and how they exit.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"

namespace {

struct CliRun {
  std::vector<std::string> lines;
  int status;
};

// Runs tavrin-cli with arguments (already quoted for the shell) and splits what it prints
// into lines; standard error is dropped.
CliRun runCli(const std::string& arguments) {
  tavrin::testing::CliOutput output = tavrin::testing::runCliCapturing(arguments);
  CliRun run{{}, output.status};
  std::istringstream stream(output.out);
  for (std::string line; std::getline(stream, line);) run.lines.push_back(line);
  return run;
}

TEST(AnalyseCommandTest, PrintsEveryIterationThenTheMoveAndScore) {
  CliRun run = runCli("analyse --variant czech --depth 4");
  ASSERT_EQ(run.status, 0);
  // Three iterations (depths 2, 3, 4), each a header and a move line, then the result.
  ASSERT_EQ(run.lines.size(), 8u);
  EXPECT_EQ(run.lines[0].rfind("[d:2] [s:", 0), 0u);
  EXPECT_EQ(run.lines[2].rfind("[d:3] [s:", 0), 0u);
  EXPECT_EQ(run.lines[4].rfind("[d:4] [s:", 0), 0u);
  // Depth 4: at least four full plies and the leaf's move, five characters each.
  EXPECT_GE(run.lines[5].size(), 25u) << run.lines[5];
  EXPECT_EQ(run.lines[5].size() % 5, 0u) << run.lines[5];
  EXPECT_EQ(run.lines[6].rfind("bestmove ", 0), 0u);
  EXPECT_EQ(run.lines[6].substr(9), run.lines[5].substr(0, 2) + "-" + run.lines[5].substr(2, 2));
  EXPECT_EQ(run.lines[7].rfind("score ", 0), 0u);
}

TEST(AnalyseCommandTest, CaptureIsWrittenAsItsPathAndWinEndsTheSearch) {
  CliRun run = runCli("analyse --variant russian --fen 'W:Wc3:Bd4,f6.' --depth 10");
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[0], "[d:2] [s:9126] ");
  EXPECT_EQ(run.lines[1], "c3e5 e5g7 NULL");
  EXPECT_EQ(run.lines[2], "bestmove c3xe5xg7");
  EXPECT_EQ(run.lines[3], "score 19254");
}

TEST(AnalyseCommandTest, SecondsRunsOnTheOneSecondTick) {
  CliRun run = runCli("analyse --variant english --seconds 1");
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[run.lines.size() - 2].rfind("bestmove ", 0), 0u);
}

TEST(AnalyseCommandTest, RefusesBadOptions) {
  for (const char* arguments :
       {"analyse --variant czech", "analyse --variant czech --depth 3 --seconds 2",
        "analyse --variant czech --depth 1", "analyse --variant czech --depth 51",
        "analyse --depth 3", "analyse --variant czech --fen 'W:Wz9.' --depth 3",
        "analyse --variant czech --seconds 0"}) {
    EXPECT_EQ(runCli(arguments).status, 2) << arguments;
  }
}

TEST(AnalyseCommandTest, SideWithoutMoveGivesNoMove) {
  CliRun run = runCli("analyse --variant russian --fen 'B:Wb2,c1:Ba3.' --depth 3");
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0], "bestmove none");
}

TEST(BenchCommandTest, PrintsEveryPositionAndTheTotals) {
  CliRun run = runCli("bench --depth 3");
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.lines.size(), 19u);
  const size_t positions = run.lines.size() - 3;
  EXPECT_GE(positions, 16u);
  long long sum = 0;
  for (size_t i = 0; i < positions; ++i) {
    const std::string& line = run.lines[i];
    const size_t at = line.find("nodes ");
    ASSERT_NE(at, std::string::npos) << line;
    sum += std::stoll(line.substr(at + 6));
  }
  EXPECT_EQ(run.lines[positions], "Nodes searched: " + std::to_string(sum));
  EXPECT_EQ(run.lines[positions + 2].rfind("Nodes/second: ", 0), 0u);
  // The same run gives the same count: the total is the search's signature.
  EXPECT_EQ(runCli("bench --depth 3").lines[positions], run.lines[positions]);
  EXPECT_EQ(runCli("bench --depth 3 --variant czech").status, 2);
}

// --classic searches with the Classic engine: at the same depth, against the default engine
// scoring with the same evaluation (--classic-eval), the same moves and scores in every position,
// more nodes in total, and its bench total is the signature of earlier versions.
TEST(BenchCommandTest, ClassicFindsTheSameMovesWithMoreNodes) {
  const CliRun modern = runCli("bench --depth 9 --classic-eval");
  const CliRun classic = runCli("bench --depth 9 --classic");
  ASSERT_EQ(modern.status, 0);
  ASSERT_EQ(classic.status, 0);
  ASSERT_EQ(modern.lines.size(), classic.lines.size());
  const size_t positions = modern.lines.size() - 3;
  const auto withoutCounts = [](const std::string& line) {
    return line.substr(0, line.find("nodes ")) + line.substr(line.find(", move "));
  };
  for (size_t i = 0; i < positions; ++i)
    EXPECT_EQ(withoutCounts(modern.lines[i]), withoutCounts(classic.lines[i]));
  const auto total = [&](const CliRun& run) {
    return std::stoll(run.lines[positions].substr(std::string("Nodes searched: ").size()));
  };
  EXPECT_LT(total(modern), total(classic));
  EXPECT_EQ(runCli("analyse --variant czech --depth 3 --classic").status, 0);
}

// The node totals of the fixed benchmark equal the signatures kept in bench_signature.txt
// (lines "ARGUMENTS: NODES"): a change of a search that nobody meant shows here.
TEST(BenchCommandTest, NodeTotalsEqualTheSignaturesKeptInTheRepository) {
  std::ifstream file(TAVRIN_BENCH_SIGNATURE_FILE);
  ASSERT_TRUE(file) << TAVRIN_BENCH_SIGNATURE_FILE;
  int signatures = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.rfind(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    const std::string arguments = line.substr(0, colon);
    SCOPED_TRACE("tavrin-cli " + arguments);
    const CliRun run = runCli(arguments);
    ASSERT_EQ(run.status, 0);
    std::string total;
    for (const std::string& output : run.lines)
      if (output.rfind("Nodes searched: ", 0) == 0) total = output.substr(16);
    EXPECT_EQ(total, line.substr(colon + 2));
    signatures += 1;
  }
  EXPECT_GT(signatures, 0);
}

}  // namespace
