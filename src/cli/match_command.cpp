// tavrin-cli match: two engine commands play each other over an opening set, each opening twice
// with the colours swapped, several games at a time. Every move passes the referee; a game ends
// by the rules, by the move cap (drawn), when both engines have agreed on a forced win for some
// moves, or when an engine fails (a move too late, an illegal move, a crash: it loses).
#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/engine_process.h"
#include "cli/game_records.h"
#include "cli/match_referee.h"
#include "cli/match_stats.h"
#include "rules/variants.h"

namespace tavrin {

namespace {

constexpr int HandshakeTimeoutMs = 10000;
constexpr int DepthMoveTimeoutMs = 120000;
constexpr double SprtAlpha = 0.05;
constexpr double SprtBeta = 0.05;

struct MatchOptions {
  std::string engineA, engineB;
  const VariantInfo* variant = nullptr;
  int style = StyleNormal;
  int games = 100;
  int32_t moveMs = 1000;
  int depth = -1;
  int nodes = -1;
  int concurrency = 1;
  std::string openingsPath;
  bool sprt = false;
  double elo0 = 0, elo1 = 0;
  int moveTimeoutMs = -1;  // -1: from the time per move
  std::string gamesOutPath;  // every finished game is appended to it (game_records.h)
  RefereeLimits limits;
};

bool readWhole(const char* text, int& value, int least) {
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || number < least || number > 100000000)
    return false;
  value = int(number);
  return true;
}

bool readDecimal(const char* text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  return errno == 0 && end != text && *end == '\0' && std::isfinite(value);
}

bool parseMatchOptions(int argc, char** argv, MatchOptions& options, std::string& error) {
  for (int i = 0; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      error = "option " + option + " needs a value";
      return false;
    }
    const char* value = argv[++i];
    bool good = true;
    double seconds = 0;
    if (option == "--engine-a") options.engineA = value;
    else if (option == "--engine-b") options.engineB = value;
    else if (option == "--variant") good = (options.variant = findVariantByName(value)) != nullptr;
    else if (option == "--style") {
      good = std::strcmp(value, "normal") == 0 || std::strcmp(value, "anti") == 0;
      options.style = std::strcmp(value, "anti") == 0 ? StyleAnti : StyleNormal;
    } else if (option == "--games") good = readWhole(value, options.games, 1);
    else if (option == "--seconds") {
      good = readDecimal(value, seconds) && seconds >= 0.001 && seconds <= 100000;
      options.moveMs = int32_t(std::lround(seconds * 1000));
    } else if (option == "--depth") good = readWhole(value, options.depth, 2);
    else if (option == "--nodes") good = readWhole(value, options.nodes, 1);
    else if (option == "--concurrency") good = readWhole(value, options.concurrency, 1);
    else if (option == "--openings") options.openingsPath = value;
    else if (option == "--games-out") options.gamesOutPath = value;
    else if (option == "--move-timeout") good = readWhole(value, options.moveTimeoutMs, 1);
    else if (option == "--max-moves") good = readWhole(value, options.limits.maxPlies, 1);
    else if (option == "--adjudicate") good = readWhole(value, options.limits.agreedMoves, 1);
    else if (option == "--sprt") {
      const char* comma = std::strchr(value, ',');
      good = comma != nullptr;
      if (good) {
        const std::string first(value, comma);
        good = readDecimal(first.c_str(), options.elo0) && readDecimal(comma + 1, options.elo1) &&
               options.elo0 < options.elo1;
      }
      options.sprt = true;
    } else {
      error = "unknown option '" + option + "'";
      return false;
    }
    if (!good) {
      error = "bad value '" + std::string(value) + "' for " + option;
      return false;
    }
  }
  if (options.engineA.empty() || options.engineB.empty()) error = "give --engine-a and --engine-b";
  else if (!options.variant) error = "missing --variant";
  return error.empty();
}

// Reads the opening file: one opening a line, the moves from the starting position; blank lines
// and lines starting with # are skipped. Every opening is played through the referee now, so a
// bad one is reported with its line before any game starts.
bool readOpenings(const std::string& path, std::vector<std::vector<std::string>>& openings,
                  std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read '" + path + "'";
    return false;
  }
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    if (line.size() > MaxEngineLineBytes) {
      error = path + ":" + std::to_string(number) + ": line too long";
      return false;
    }
    std::vector<std::string> moves = splitCommandWords(line);
    if (moves.empty() || moves[0][0] == '#') continue;
    std::string fault;
    if (!checkOpening(moves, fault)) {
      error = path + ":" + std::to_string(number) + ": " + fault;
      return false;
    }
    openings.push_back(moves);
  }
  if (openings.empty()) error = "no opening in '" + path + "'";
  return !openings.empty();
}

// The shared progress of the match: the next game to hand out, the tally, and the stop.
struct MatchProgress {
  std::mutex lock;
  int nextGame = 0;
  int finishedGames = 0;
  MatchTally tally;
  std::vector<int> pairPoints;  // A's half points per opening pair, -1 until both games end
  std::vector<int> pairGames;
  std::vector<int> moveMs[2];  // of A and of B
  bool stopped = false;
  bool failed = false;
  std::string failure;
  std::FILE* gamesOut = nullptr;  // --games-out, written under the lock
};

const char* resultText(GameResult result) {
  switch (result) {
    case GameResult::WhiteWins: return "1-0";
    case GameResult::BlackWins: return "0-1";
    default: return "1/2-1/2";
  }
}

void recordGame(const MatchOptions& options, MatchProgress& progress, int game,
                const PlayedGame& played) {
  std::lock_guard<std::mutex> guard(progress.lock);
  const bool aWhite = game % 2 == 0;
  int aHalfPoints = 1;
  if (played.result == GameResult::WhiteWins) aHalfPoints = aWhite ? 2 : 0;
  if (played.result == GameResult::BlackWins) aHalfPoints = aWhite ? 0 : 2;
  if (aHalfPoints == 2) progress.tally.wins += 1;
  else if (aHalfPoints == 1) progress.tally.draws += 1;
  else progress.tally.losses += 1;
  const size_t pair = size_t(game / 2);
  progress.pairPoints[pair] += aHalfPoints;
  if (++progress.pairGames[pair] == 2) progress.tally.pairs[size_t(progress.pairPoints[pair])] += 1;
  progress.finishedGames += 1;
  for (int engine = 0; engine < 2; ++engine) {
    const std::vector<int>& times = (engine == 0) == aWhite ? played.whiteMoveMs : played.blackMoveMs;
    progress.moveMs[engine].insert(progress.moveMs[engine].end(), times.begin(), times.end());
  }
  if (progress.gamesOut != nullptr) {
    const std::string line = gameRecordLine(resultText(played.result), played.moves) + "\n";
    std::fwrite(line.data(), 1, line.size(), progress.gamesOut);
    std::fflush(progress.gamesOut);
  }
  std::printf("game %d: opening %d, A %s: %s %s, %d plies (W %d D %d L %d)\n", game + 1,
              int(pair) + 1, aWhite ? "white" : "black", resultText(played.result),
              played.reason.c_str(), played.plies, progress.tally.wins, progress.tally.draws,
              progress.tally.losses);
  std::fflush(stdout);
  if (options.sprt) {
    const SprtState test =
        sequentialTest(progress.tally, options.elo0, options.elo1, SprtAlpha, SprtBeta);
    if (test.verdict != SprtVerdict::Continue) progress.stopped = true;
  }
}

// One worker: its own pair of engines, games taken from the shared counter until none is left.
void runWorker(const MatchOptions& options, const std::vector<std::vector<std::string>>& openings,
               MatchProgress& progress) {
  MatchEngine engines[2];
  engines[0].command = options.engineA;
  engines[1].command = options.engineB;
  for (;;) {
    int game;
    {
      std::lock_guard<std::mutex> guard(progress.lock);
      if (progress.stopped || progress.nextGame >= options.games) break;
      game = progress.nextGame++;
    }
    const std::vector<std::string>& opening = openings[size_t(game / 2) % openings.size()];
    const bool aWhite = game % 2 == 0;
    MatchEngine& white = aWhite ? engines[0] : engines[1];
    MatchEngine& black = aWhite ? engines[1] : engines[0];
    std::string error;
    for (MatchEngine* engine : {&white, &black}) {
      if (engine->process.running() || startMatchEngine(*engine, options.limits, error)) continue;
      std::lock_guard<std::mutex> guard(progress.lock);
      progress.failed = true;
      progress.stopped = true;
      progress.failure = error;
      return;
    }
    const PlayedGame played = playRefereedGame(opening, white, black, options.limits);
    recordGame(options, progress, game, played);
  }
  for (MatchEngine& engine : engines) {
    if (engine.process.running()) engine.process.sendLine("quit");
    engine.process.stop();
  }
}

void printElo(const char* model, const EloEstimate& estimate) {
  if (estimate.valid)
    std::printf("elo %+.1f, 95%% interval [%+.1f, %+.1f] (%s, score %.3f)\n", estimate.elo,
                estimate.lower, estimate.upper, model, estimate.score);
  else
    std::printf("elo unknown (%s, score %.3f)\n", model, estimate.score);
}

// The spread of an engine's answer times: what the time rules give a move in practice.
void printMoveTimes(const char* engine, std::vector<int> times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  auto at = [&times](double share) { return times[size_t(share * double(times.size() - 1))]; };
  std::printf("move times of %s: %zu moves, median %d ms, 90%% %d ms, 99%% %d ms, max %d ms\n",
              engine, times.size(), at(0.5), at(0.9), at(0.99), times.back());
}

// With a fixed depth or node count the engines play the same game again for an opening pair
// that comes round a second time, so only the first pairs are independent games and the
// interval over all of them is too narrow.
void warnOfRepeatedGames(const MatchOptions& options, size_t openings, int games) {
  const bool repeatable = options.depth > 0 || options.nodes > 0;
  const size_t distinct = 2 * openings;
  if (!repeatable || size_t(games) <= distinct) return;
  std::printf("note: only the first %zu of %d games can differ: at a fixed depth or node count an "
              "opening played again replays its games, so the interval is too narrow\n",
              distinct, games);
}

void printSummary(const MatchOptions& options, const MatchProgress& progress) {
  const MatchTally& tally = progress.tally;
  const int games = tally.wins + tally.draws + tally.losses;
  std::printf("games %d: A wins %d, draws %d, B wins %d\n", games, tally.wins, tally.draws,
              tally.losses);
  int pairs = 0;
  for (int count : tally.pairs) pairs += count;
  // Pairs of games on one opening are the sounder sample; with fewer than two, the games alone.
  if (pairs >= 2) printElo("pentanomial", pentanomialElo(tally));
  printElo("trinomial", trinomialElo(tally));
  printMoveTimes("A", progress.moveMs[0]);
  printMoveTimes("B", progress.moveMs[1]);
  if (options.sprt) {
    const SprtState test =
        sequentialTest(tally, options.elo0, options.elo1, SprtAlpha, SprtBeta);
    const char* verdict = test.verdict == SprtVerdict::AcceptH1   ? "H1 accepted"
                          : test.verdict == SprtVerdict::AcceptH0 ? "H0 accepted"
                                                                  : "no decision";
    std::printf("sprt elo0 %g elo1 %g: llr %.3f [%.3f, %.3f], %s\n", options.elo0, options.elo1,
                test.llr, test.lowerBound, test.upperBound, verdict);
  }
}

}  // namespace

int runMatchCommand(int argc, char** argv) {
  MatchOptions options;
  std::string error;
  if (!parseMatchOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "tavrin-cli match: %s\n", error.c_str());
    return 2;
  }
  setUpMatchVariant(options.variant, options.style);
  std::vector<std::vector<std::string>> openings;
  if (options.openingsPath.empty()) openings.push_back({});
  else if (!readOpenings(options.openingsPath, openings, error)) {
    std::fprintf(stderr, "tavrin-cli match: %s\n", error.c_str());
    return 2;
  }
  options.limits.go = options.nodes > 0   ? "go nodes " + std::to_string(options.nodes)
                      : options.depth > 0 ? "go depth " + std::to_string(options.depth)
                                          : "go movetime " + std::to_string(options.moveMs);
  options.limits.moveTimeoutMs =
      options.moveTimeoutMs > 0                  ? options.moveTimeoutMs
      : options.depth > 0 || options.nodes > 0 ? DepthMoveTimeoutMs
                                : 3 * options.moveMs + 2000;
  options.limits.handshakeTimeoutMs = HandshakeTimeoutMs;
  std::signal(SIGPIPE, SIG_IGN);  // an engine that dies is seen by its pipe, not by a signal

  MatchProgress progress;
  if (!options.gamesOutPath.empty()) {
    progress.gamesOut = std::fopen(options.gamesOutPath.c_str(), "a");
    if (progress.gamesOut == nullptr) {
      std::fprintf(stderr, "tavrin-cli match: cannot write '%s': %s\n",
                   options.gamesOutPath.c_str(), std::strerror(errno));
      return 2;
    }
  }
  progress.pairPoints.assign(size_t(options.games + 1) / 2, 0);
  progress.pairGames.assign(size_t(options.games + 1) / 2, 0);
  const int workers = std::min(options.concurrency, options.games);
  std::vector<std::thread> threads;
  for (int k = 0; k < workers; ++k)
    threads.emplace_back(runWorker, std::cref(options), std::cref(openings), std::ref(progress));
  for (std::thread& thread : threads) thread.join();
  if (progress.gamesOut != nullptr) std::fclose(progress.gamesOut);
  if (progress.failed) {
    std::fprintf(stderr, "tavrin-cli match: %s\n", progress.failure.c_str());
    return 1;
  }
  printSummary(options, progress);
  warnOfRepeatedGames(options, openings.size(), options.games);
  return 0;
}

}  // namespace tavrin
