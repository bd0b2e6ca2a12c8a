// tavrin-cli engine and match as processes: a scripted protocol session and its answers, and
// matches against engines that break the rules, die or hang.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cli_run.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A file in a fresh temporary folder, made executable when asked.
std::string writeFile(const std::string& name, const std::string& text, bool executable) {
  static std::string folder;
  if (folder.empty()) {
    char pattern[] = "/tmp/tavrin-cli-test-XXXXXX";
    folder = mkdtemp(pattern);
  }
  const std::string path = folder + "/" + name;
  std::ofstream(path) << text;
  if (executable) chmod(path.c_str(), 0755);
  return path;
}

// Runs tavrin-cli engine with the commands as its input.
std::vector<std::string> runEngine(const std::string& name, const std::string& commands,
                                   const std::string& options = "") {
  const std::string input = writeFile(name, commands, false);
  return linesOf(tavrin::testing::runCliCapturing("engine " + options + " < " + input).out);
}

std::string lineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0) return line;
  return "";
}

int countStarting(const std::vector<std::string>& lines, const std::string& start) {
  int count = 0;
  for (const std::string& line : lines) count += line.rfind(start, 0) == 0;
  return count;
}

// The legal first steps of a position as "from-to" texts, from tavrin-cli moves.
std::vector<std::string> legalSteps(const std::string& variant, const std::string& fen) {
  std::vector<std::string> steps;
  for (const std::string& line : linesOf(
           tavrin::testing::runCliCapturing("moves --variant " + variant + " --fen '" + fen + "'").out))
    if (line.size() >= 5 && line[2] == ' ') steps.push_back(line.substr(0, 2) + "-" + line.substr(3, 2));
  return steps;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  for (const std::string& entry : list)
    if (entry == item) return true;
  return false;
}

// Russian after c3-d4, Black to move.
const char* AfterC3D4 = "B:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,d4,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8.";

TEST(EngineProtocolTest, AnswersASearchWithItsLinesInfoAndALegalMove) {
  const auto lines = runEngine("search.txt",
                               "hello\nvariant russian\nposition start moves c3-d4\n"
                               "go depth 4\nisready\nquit\n");
  EXPECT_EQ(lineStarting(lines, "hellook"), "hellook");
  EXPECT_EQ(lineStarting(lines, "readyok"), "readyok");
  EXPECT_NE(lineStarting(lines, "[d:2] [s:"), "");
  EXPECT_NE(lineStarting(lines, "[d:4] [s:"), "");
  EXPECT_EQ(lineStarting(lines, "info depth 4 score ").empty(), false);
  const std::string best = lineStarting(lines, "bestmove ");
  ASSERT_GE(best.size(), 14u);
  EXPECT_TRUE(contains(legalSteps("russian", AfterC3D4), best.substr(9, 5))) << best;
  EXPECT_EQ(lineStarting(lines, "error"), "");
}

TEST(EngineProtocolTest, RefusedInputKeepsTheGameAndSaysWhy) {
  const auto lines = runEngine("refused.txt",
                               "variant russian\nposition start moves c3-d4\n"
                               "position start moves c3-d4 h6-g5 e3-e4\n"
                               "position fen W:Wz9:Bb8.\nvariant chess\ngo\ngo depth 1\n"
                               "frobnicate\ngo depth 2\n");
  EXPECT_EQ(countStarting(lines, "error "), 6);
  const std::string best = lineStarting(lines, "bestmove ");
  ASSERT_GE(best.size(), 14u);
  EXPECT_TRUE(contains(legalSteps("russian", AfterC3D4), best.substr(9, 5))) << best;
}

TEST(EngineProtocolTest, StopAndPonderhitEndTheSearchWithAMove) {
  const struct {
    const char* name;
    const char* commands;
    const char* info;
  } cases[] = {
      {"stop.txt", "position start moves c3-d4\ngo infinite\nstop\n", "info depth "},
      {"ponder.txt", "position start moves c3-d4\ngo ponder depth 3\nponderhit\n", "info depth 3 "},
      {"eof.txt", "position start moves c3-d4\ngo ponder infinite\n", "info depth "},
  };
  for (const auto& c : cases) {
    const auto lines = runEngine(c.name, c.commands, "--variant russian");
    EXPECT_NE(lineStarting(lines, c.info), "") << c.name;
    const std::string best = lineStarting(lines, "bestmove ");
    ASSERT_GE(best.size(), 14u) << c.name;
    EXPECT_TRUE(contains(legalSteps("russian", AfterC3D4), best.substr(9, 5))) << c.name << best;
  }
}

// A search by node count ends just past its count and answers the same every time; it does not
// go with pondering or a time.
TEST(EngineProtocolTest, NodeCountSearchEndsAtItsCountWithTheSameAnswer) {
  std::vector<std::string> answers;
  for (int run = 0; run < 2; ++run) {
    const auto lines = runEngine("nodes.txt", "position start moves c3-d4\ngo nodes 20000\n",
                                 "--variant russian");
    const std::string info = lineStarting(lines, "info depth ");
    const size_t at = info.find(" nodes ");
    ASSERT_NE(at, std::string::npos) << info;
    const long long nodes = std::stoll(info.substr(at + 7));
    EXPECT_GE(nodes, 20000);
    EXPECT_LT(nodes, 20100);
    const std::string best = lineStarting(lines, "bestmove ");
    ASSERT_GE(best.size(), 14u);
    EXPECT_TRUE(contains(legalSteps("russian", AfterC3D4), best.substr(9, 5))) << best;
    answers.push_back(info.substr(0, info.find(" time ")) + " " + best);
  }
  EXPECT_EQ(answers[0], answers[1]);
  const auto refused = runEngine("nodes-refused.txt",
                                 "go ponder nodes 100\ngo nodes 100 movetime 50\ngo nodes 0\n",
                                 "--variant russian");
  EXPECT_EQ(countStarting(refused, "error "), 3);
  EXPECT_EQ(lineStarting(refused, "bestmove "), "");
}

// A stand-in engine that greets and then does what reply says to every go.
std::string fakeEngine(const std::string& name, const std::string& reply) {
  return writeFile(name,
                   "#!/bin/sh\nwhile read line; do\n  case \"$line\" in\n"
                   "    hello) echo hellook ;;\n    go*) " + reply + " ;;\n    quit) exit 0 ;;\n"
                   "  esac\ndone\n",
                   true);
}

TEST(MatchCommandTest, AnEngineThatBreaksTheRulesDiesOrHangsLosesEveryGame) {
  const std::string engine = std::string(TAVRIN_CLI_PATH) + " engine";
  const struct {
    const char* name;
    const char* reply;
    const char* reason;
  } cases[] = {
      {"illegal.sh", "echo 'bestmove a1-h8'", "illegal move a1-h8 by "},
      {"nonsense.sh", "echo 'bestmove ~~~~'", "illegal move ~~~~ by "},
      {"crash.sh", "exit 3", "no move in time (or the engine ended) by "},
      {"hang.sh", "sleep 3", "no move in time (or the engine ended) by "},
  };
  for (const auto& c : cases) {
    const std::string bad = fakeEngine(c.name, c.reply);
    const auto run = tavrin::testing::runCliCapturing(
        "match --engine-a '" + bad + "' --engine-b '" + engine +
        "' --variant russian --games 2 --depth 2 --move-timeout 500");
    ASSERT_EQ(run.status, 0) << c.name;
    const auto lines = linesOf(run.out);
    EXPECT_EQ(lineStarting(lines, "games 2:"), "games 2: A wins 0, draws 0, B wins 2") << c.name;
    EXPECT_EQ(countStarting(lines, "game "), 2) << c.name;
    for (const std::string& line : lines)
      if (line.rfind("game ", 0) == 0) {
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
      }
  }
}

// The real engine with every score it reports replaced: a stand-in that sees what it is told.
std::string engineReporting(const std::string& name, const char* score) {
  return writeFile(name,
                   "#!/bin/sh\n'" + std::string(TAVRIN_CLI_PATH) +
                       "' engine | sed -u 's/ score [0-9]* / score " + score + " /'\n",
                   true);
}

// A wins only when both engines see it: A's scores must say it wins its moves, B's that it
// loses its own; engines that each see their own win play on.
TEST(MatchCommandTest, BothEnginesSeeingTheSameWinEndTheGame) {
  const struct {
    const char* scoreA;
    const char* scoreB;
    const char* summary;
    const char* reason;
  } cases[] = {
      {"19254", "1000", "games 2: A wins 2, draws 0, B wins 0", "adjudicated"},
      {"19254", "19254", "games 2: A wins 0, draws 2, B wins 0", "move cap"},
      {"10128", "1000", "games 2: A wins 0, draws 2, B wins 0", "move cap"},
  };
  int row = 0;
  for (const auto& c : cases) {
    ++row;
    const std::string a = engineReporting("a" + std::to_string(row) + ".sh", c.scoreA);
    const std::string b = engineReporting("b" + std::to_string(row) + ".sh", c.scoreB);
    const auto run = tavrin::testing::runCliCapturing(
        "match --engine-a '" + a + "' --engine-b '" + b +
        "' --variant russian --games 2 --depth 2 --max-moves 24 --adjudicate 3");
    ASSERT_EQ(run.status, 0) << row;
    const auto lines = linesOf(run.out);
    EXPECT_EQ(lineStarting(lines, "games 2:"), c.summary) << row;
    for (const std::string& line : lines)
      if (line.rfind("game ", 0) == 0) {
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
      }
  }
}

TEST(MatchCommandTest, PlaysRefereedGamesOverTheOpeningsWithTheColoursSwapped) {
  const std::string engine = std::string(TAVRIN_CLI_PATH) + " engine";
  const std::string openings =
      writeFile("openings.txt", "# two openings\nc3-d4 f6-e5\n\ne3-f4 d6-c5 f4-g5\n", false);
  const auto run = tavrin::testing::runCliCapturing(
      "match --engine-a '" + engine + "' --engine-b '" + engine +
      "' --variant russian --games 4 --depth 3 --concurrency 2 --max-moves 40 --openings " +
      openings);
  ASSERT_EQ(run.status, 0);
  const auto lines = linesOf(run.out);
  EXPECT_EQ(countStarting(lines, "game "), 4);
  for (const char* expected : {"opening 1, A white", "opening 1, A black", "opening 2, A white",
                               "opening 2, A black"}) {
    int found = 0;
    for (const std::string& line : lines) found += line.find(expected) != std::string::npos;
    EXPECT_EQ(found, 1) << expected;
  }
  EXPECT_EQ(lineStarting(lines, "games 4: ").empty(), false);
  EXPECT_EQ(lineStarting(lines, "elo ").empty(), false);
  EXPECT_EQ(lineStarting(lines, "note: "), "");  // every game had an opening pair of its own
}

// At a fixed depth an opening pair played a second time gives the same two games again; the
// summary says how many of the games can differ.
TEST(MatchCommandTest, FixedDepthMatchSaysWhenOpeningsComeRoundAgain) {
  const std::string engine = std::string(TAVRIN_CLI_PATH) + " engine";
  const std::string openings = writeFile("one-opening.txt", "c3-d4 f6-e5\n", false);
  const auto run = tavrin::testing::runCliCapturing(
      "match --engine-a '" + engine + "' --engine-b '" + engine +
      "' --variant russian --games 6 --depth 2 --concurrency 2 --max-moves 20 --openings " +
      openings);
  ASSERT_EQ(run.status, 0);
  const std::string note = lineStarting(linesOf(run.out), "note: ");
  EXPECT_NE(note.find("only the first 2 of 6 games"), std::string::npos) << note;
}

TEST(MatchCommandTest, RefusesBadOpeningsAndEnginesThatCannotStart) {
  const std::string engine = std::string(TAVRIN_CLI_PATH) + " engine";
  const std::string badOpenings = writeFile("bad-openings.txt", "c3-d4\nc3-d4 c3-d4\n", false);
  const std::string common = " --variant russian --games 2 --depth 2";
  EXPECT_EQ(tavrin::testing::runCliCapturing("match --engine-a '" + engine + "' --engine-b '" +
                                             engine + "'" + common + " --openings " + badOpenings)
                .status,
            2);
  EXPECT_EQ(tavrin::testing::runCliCapturing("match --engine-a /nonexistent/engine --engine-b '" +
                                             engine + "'" + common)
                .status,
            1);
  EXPECT_EQ(tavrin::testing::runCliCapturing("match --engine-a x --variant russian").status, 2);
  EXPECT_EQ(tavrin::testing::runCliCapturing("match --engine-a x --engine-b y --variant russian "
                                             "--sprt 10,5")
                .status,
            2);
}

}  // namespace
