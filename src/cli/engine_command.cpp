// tavrin-cli engine: the engine behind a line protocol on standard input and output, for
// matches and for other programs. The search runs on a thread of its own so that stop and
// ponderhit are heard while it thinks; the hash table and the game's record stay from one
// move of a game to the next.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/move_path.h"
#include "cli/search_setup.h"
#include "engine/hash_table.h"
#include "game/clocks.h"
#include "game/play_modes.h"
#include "game/position_history.h"
#include "game/thinking_thread.h"
#include "search/analysis_output.h"
#include "search/node_search.h"
#include "search/root_search.h"

namespace tavrin {

namespace {

constexpr int MinimumDepth = 2;
constexpr int MaximumDepth = LastIterationDepth - 49;
constexpr int32_t UnlimitedTime = 1 << 30;
constexpr int PonderWaitMs = 5;

// What a go command asks for.
struct GoRequest {
  int depth = -1;        // plies, or -1
  int32_t budgetMs = NoMoveBudget;
  int64_t nodes = -1;    // nodes of the search, or -1
  bool ponder = false;
  bool limited() const { return depth > 0 || budgetMs != NoMoveBudget || nodes > 0; }
};

// The game the engine has been given: where it started and the moves played since.
struct GameStart {
  CliOptions options;     // variant, style and FEN
  std::vector<std::string> moves;
  bool valid = false;
};

std::mutex OutputLock;
GameStart CurrentGame;
std::thread SearchThread;
bool SearchIsLimited = false;  // the running search has a depth or a time per move
int LastLineDepth = 0;
int32_t LastLineScore = 0;

void printLine(const std::string& text) {
  std::lock_guard<std::mutex> lock(OutputLock);
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void printError(const std::string& text) { printLine("error " + text); }

// The analysis lines as analyse prints them, and the depth and score of the newest one.
void printAnalysisLine(const AnalysisLine& line) {
  LastLineDepth = SearchDepth - 49;
  LastLineScore = RootBestScore;
  printLine(std::string(line.header) + "\n" + line.moveLine);
}

bool sameStart(const CliOptions& a, const CliOptions& b) {
  return a.variant == b.variant && a.style == b.style && a.hasFen == b.hasFen &&
         (!a.hasFen || a.fen == b.fen);
}

// Sets up start and plays moves on it. A game that goes on from the position the engine holds
// (same start, the moves so far followed by new ones) only plays the new moves, so the hash
// table keeps what it learnt; any other game starts afresh.
bool setUpGame(const CliOptions& start, const std::vector<std::string>& moves, std::string& error) {
  size_t played = 0;
  const bool continues = CurrentGame.valid && sameStart(start, CurrentGame.options) &&
                         CurrentGame.moves.size() <= moves.size();
  if (continues) {
    while (played < CurrentGame.moves.size() && CurrentGame.moves[played] == moves[played])
      ++played;
  }
  if (!continues || played != CurrentGame.moves.size()) {
    CurrentGame.valid = false;
    if (!setUpCliPosition(start, error)) return false;
    CurrentGame.options = start;
    CurrentGame.moves.clear();
    CurrentGame.valid = true;
    played = 0;
  }
  for (; played < moves.size(); ++played) {
    if (!playMovePath(moves[played], error)) return false;
    CurrentGame.moves.push_back(moves[played]);
  }
  return true;
}

// position (start | fen F) [moves M ...]
void handlePosition(std::istringstream& words) {
  CliOptions start = CurrentGame.options;
  start.hasFen = false;
  start.fen.clear();
  std::string word;
  words >> word;
  if (word == "fen") {
    if (!(words >> start.fen)) return printError("position fen needs a position");
    start.hasFen = true;
  } else if (word != "start") {
    return printError("position needs start or fen");
  }
  std::vector<std::string> moves;
  if (words >> word) {
    if (word != "moves") return printError("unexpected '" + word + "' in position");
    while (words >> word) moves.push_back(lowerCaseTurn(word));
  }
  if (!start.variant) return printError("no variant given");
  const GameStart kept = CurrentGame;
  std::string error;
  if (setUpGame(start, moves, error)) return;
  printError(error);
  // The game the engine held before stays its position.
  std::string ignored;
  CurrentGame.valid = false;
  if (kept.valid) setUpGame(kept.options, kept.moves, ignored);
}

bool readNumber(std::istringstream& words, int& value) {
  std::string text;
  if (!(words >> text) || text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// A number of at least 1 (a time or a count of a go), written to value only when it reads.
template <typename Number>
bool readPositiveNumber(std::istringstream& words, Number& value) {
  int read = 0;
  if (!readNumber(words, read) || read < 1) return false;
  value = read;
  return true;
}

// go [ponder] (depth N | movetime MS | infinite), or go nodes N [depth N]
bool readGoRequest(std::istringstream& words, GoRequest& request, std::string& error) {
  bool limited = false;
  std::string word;
  while (words >> word) {
    if (word == "ponder") {
      request.ponder = true;
    } else if (word == "infinite") {
      limited = true;
    } else if (word == "depth") {
      if (!readNumber(words, request.depth) || request.depth < MinimumDepth ||
          request.depth > MaximumDepth) {
        error = "depth must be " + std::to_string(MinimumDepth) + " to " +
                std::to_string(MaximumDepth);
        return false;
      }
      limited = true;
    } else if (word == "movetime") {
      if (!readPositiveNumber(words, request.budgetMs)) {
        error = "movetime needs milliseconds, at least 1";
        return false;
      }
      limited = true;
    } else if (word == "nodes") {
      if (!readPositiveNumber(words, request.nodes)) {
        error = "nodes needs a count, at least 1";
        return false;
      }
      limited = true;
    } else {
      error = "unexpected '" + word + "' in go";
      return false;
    }
  }
  if (!limited) error = "go needs depth N, movetime MS, nodes N or infinite";
  if (limited && request.nodes > 0 && (request.ponder || request.budgetMs != NoMoveBudget)) {
    error = "go nodes goes with depth only";
    return false;
  }
  return limited;
}

// The search of one go command, on the search thread, from the root list handleGo made. A pondering search that has ended on
// its own (its depth reached) holds its answer until ponderhit or stop.
void searchPosition(GoRequest request) {
  if (RootMoves[0] == uint32_t(ListEnd)) {
    EngineState = EngineIdle;
    return printLine("bestmove none");
  }
  {
    std::lock_guard lock(AnalysisLinesLock);
    AnalysisLineCount = 0;
    PonderLineCount = 0;
  }
  LastLineDepth = 0;
  LastLineScore = 0;
  ComputerMove[0] = ListEnd;
  ExpectedReply.valid = 0;
  DepthLimit = request.depth > 0 ? uint8_t(request.depth + 49) : LastIterationDepth;
  TimeLimit = request.budgetMs == NoMoveBudget ? UnlimitedTime : request.budgetMs / 1000;
  TimeUsed = 0;
  startMoveClock(request.budgetMs);
  LastListIsCapture = RootListIsCapture;
  NodeEntries = 0;
  NodeBudget = request.nodes > 0 ? request.nodes : NoNodeBudget;
  runDeepeningLoop(SideToMove, PositionHistory, HistoryLength);
  NodeBudget = NoNodeBudget;
  while (EngineState == EnginePondering && !StopSearch)
    std::this_thread::sleep_for(std::chrono::milliseconds(PonderWaitMs));
  std::string info = "info depth " + std::to_string(LastLineDepth);
  if (LastLineDepth > 0) info += " score " + std::to_string(LastLineScore);
  info += " nodes " + std::to_string(NodeEntries) + " time " + std::to_string(moveTimeUsedMs());
  printLine(info);
  std::string best = "bestmove " + computerMoveText();
  if (ExpectedReply.valid)
    best += " ponder " + squareName(ExpectedReply.from) + "-" + squareName(ExpectedReply.to);
  EngineState = EngineIdle;
  StopSearch = 0;
  printLine(best);
}

bool searching() { return SearchThread.joinable(); }

void finishSearch() {
  if (!SearchThread.joinable()) return;
  StopSearch = 1;
  SearchThread.join();
  StopSearch = 0;
}

// At the end: a search with a depth or a time per move gives its answer first; an infinite or
// pondering one is stopped.
void endSession() {
  if (SearchThread.joinable() && SearchIsLimited && EngineState != EnginePondering)
    SearchThread.join();
  finishSearch();
}

void handleGo(std::istringstream& words) {
  GoRequest request;
  std::string error;
  if (!readGoRequest(words, request, error)) return printError(error);
  if (!CurrentGame.valid) return printError("no position given");
  if (searching()) SearchThread.join();  // a finished search that was not yet collected
  StopSearch = 0;
  SearchIsLimited = request.limited();
  // The root list comes from the game position; the state is set before the thread runs, so
  // that a ponderhit read right after this go finds the search pondering.
  EngineState = EngineThinking;
  listRootMoves(SideToMove);
  if (request.ponder) EngineState = EnginePondering;
  SearchThread = std::thread(searchPosition, request);
}

void handleVariant(std::istringstream& words) {
  std::string name, style;
  words >> name >> style;
  CliOptions options = CurrentGame.options;
  options.variant = findVariantByName(name.c_str());
  if (!options.variant) return printError("unknown variant '" + name + "'");
  if (style.empty() || style == "normal") options.style = StyleNormal;
  else if (style == "anti") options.style = StyleAnti;
  else return printError("unknown style '" + style + "' (normal or anti)");
  options.hasFen = false;
  std::string error;
  CurrentGame.valid = false;
  CurrentGame.options = options;
  if (!setUpGame(options, {}, error)) printError(error);
}

// One command line; false when the engine is to end.
bool handleCommand(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  if (!(words >> command)) return true;
  if (command == "quit") return false;
  if (command == "isready") {
    printLine("readyok");
    return true;
  }
  if (command == "stop") {
    finishSearch();
    return true;
  }
  if (command == "ponderhit") {
    int32_t pondering = EnginePondering;
    EngineState.compare_exchange_strong(pondering, EngineThinking);
    return true;
  }
  // Everything else waits for a search that may still run: it is stopped first.
  if (command == "hello") {
    printLine("id name tavrin-cli engine");
    printLine("hellook");
  } else if (command == "go") {
    if (searching() && EngineState != EngineIdle) return printError("already searching"), true;
    handleGo(words);
  } else if (command == "position") {
    finishSearch();
    handlePosition(words);
  } else if (command == "variant") {
    finishSearch();
    handleVariant(words);
  } else if (command == "newgame") {
    finishSearch();
    CurrentGame.valid = false;
    if (HashTable != nullptr) clearHashTable();
    std::string error;
    if (CurrentGame.options.variant && !setUpGame(CurrentGame.options, {}, error))
      printError(error);
  } else {
    printError("unknown command '" + command + "'");
  }
  return true;
}

}  // namespace

int runEngineCommand(int argc, char** argv) {
  CliOptions options;
  std::string error;
  if (!parseCliOptions(argc, argv, 0, options, error)) {
    std::fprintf(stderr, "tavrin-cli engine: %s\n", error.c_str());
    return 2;
  }
  if (!options.arguments.empty()) {
    std::fprintf(stderr, "tavrin-cli engine: unexpected argument '%s'\n",
                 options.arguments.front().c_str());
    return 2;
  }
  prepareCliSearch();
  EngineState = EngineIdle;
  CurrentGame.options = options;
  if (options.variant && !setUpGame(options, {}, error)) {
    std::fprintf(stderr, "tavrin-cli engine: %s\n", error.c_str());
    return 2;
  }
  selectCliEngine(options);
  SearchOutput = SearchObserver{};
  SearchOutput.searchLine = printAnalysisLine;
  for (std::string line; std::getline(std::cin, line);)
    if (!handleCommand(line)) break;
  endSession();
  SearchOutput.searchLine = nullptr;
  return 0;
}

}  // namespace tavrin
