// The deepening loop, one iteration of the root search with its window checks and re-searches,
// and the continuation of a root multi-jump.
#include "search/root_search.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "engine/bound_table.h"
#include "engine/capture_rules.h"
#include "engine/evaluation.h"
#include "engine/hash_table.h"
#include "engine/make_move.h"
#include "engine/move_generators.h"
#include "engine/move_ordering.h"
#include "rules/variants.h"
#include "search/analysis_output.h"
#include "search/node_search.h"
#include "search/search_inputs.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

constexpr int ClearedPvRows = 60;
constexpr int32_t NormalHalfWindow = 7;
constexpr int32_t WideHalfWindow = 20;
constexpr int32_t AntiHalfWindow = 11;
constexpr int32_t ScoreDropMargin = 8;
constexpr int PonderHoldPauseMs = 10;
constexpr int HardStopPollMs = 2;
// The hard stop comes this much before twice the budget (a tenth of the budget when that is
// less), so that the move is answered by then: the search still has to unwind and the answer
// to reach the caller.
constexpr int32_t HardStopAnswerMs = 20;

// ---------------------------------------------------------------------------------------------
// Module state

uint32_t RootMoves[RootMoveWords] = {uint32_t(ListEnd)};
int32_t RootScores[RootMoveWords];
int32_t RootBestScore = 0;
int32_t PreviousScore = 0;
int WideWindow = 0;
std::atomic<int32_t> LastSearchScore{0};
std::atomic<int32_t> ComputerMove[ComputerMoveWords];
ReplyStep ExpectedReply;
uint8_t DepthLimit = LastIterationDepth;

namespace {
int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
std::atomic<int64_t> MoveClockStart{0};
}  // namespace

int64_t (*MoveClock)() = steadyMilliseconds;
std::atomic<int32_t> MoveBudgetMs{NoMoveBudget};

// ---------------------------------------------------------------------------------------------
// Functions

void startMoveClock(int32_t budgetMs) {
  MoveClockStart = MoveClock();
  MoveBudgetMs = budgetMs;
}

int32_t moveTimeUsedMs() {
  const int64_t used = MoveClock() - MoveClockStart;
  return int32_t(std::clamp<int64_t>(used, 0, INT32_MAX));
}

namespace {

// The time rules, in milliseconds of the move's clock: the root stops after a root move once
// the budget is spent, and a new iteration starts only while less than the budget less its
// reserve is used. Only a search that has a budget has time rules.
bool moveBudgetSpent() {
  const int32_t budget = MoveBudgetMs;
  return budget != NoMoveBudget && moveTimeUsedMs() >= budget;
}

bool timeLeftForIteration(int32_t reserve) {
  const int32_t budget = MoveBudgetMs;
  return budget == NoMoveBudget || moveTimeUsedMs() < budget - reserve;
}

// While the computer thinks its own move, the search is stopped just before twice its budget
// has passed, whatever node it is in. A thread beside the search looks at the clock every few
// milliseconds until the deepening loop ends.
int64_t hardStopMs(int32_t budget) {
  return 2 * int64_t(budget) - std::min(HardStopAnswerMs, budget / 10);
}

class HardStopGuard {
 public:
  HardStopGuard() {
    if (MoveBudgetMs != NoMoveBudget) thread_ = std::thread([this] { watch(); });
  }
  ~HardStopGuard() {
    finished_ = true;
    if (thread_.joinable()) thread_.join();
  }
  HardStopGuard(const HardStopGuard&) = delete;
  HardStopGuard& operator=(const HardStopGuard&) = delete;

 private:
  void watch() {
    while (!finished_) {
      const int32_t budget = MoveBudgetMs;
      if (EngineState == EngineThinking && budget != NoMoveBudget &&
          int64_t(moveTimeUsedMs()) >= hardStopMs(budget))
        StopSearch = 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(HardStopPollMs));
    }
  }

  std::atomic<bool> finished_{false};
  std::thread thread_;
};

bool antiStyle() { return Style == StyleAnti; }

void makeRootMove(int from, int to, int isCapture, int continues) {
  if (antiStyle())
    makeMoveAnti(from, to, JumpedCells, JumpedCodes, JumpedCount, isCapture, continues);
  else
    makeMove(from, to, JumpedCells, JumpedCodes, JumpedCount, isCapture, continues);
}

void unmakeRootMove() {
  if (antiStyle())
    unmakeMoveAnti();
  else
    unmakeMove();
}

// The opponent's reply to a root move whose turn is over: the pieces jumped by the root's move
// leave the board for the search and come back afterwards.
int32_t searchReply(int side) {
  saveRootJumpedPieces();
  SearchPly = 1;
  int32_t value;
  if (antiStyle()) {
    MaxNodeJumped.count = 0;
    value = searchMaxAnti(otherSide(side), 0, 0);
  } else {
    MinNodeJumped.count = 0;
    value = searchMin(otherSide(side), 0, 0);
  }
  SearchPly = 0;
  restoreRootJumpedPieces();
  return value;
}

// The first iteration of a search sets up the evaluation, the killers, the PV table and the
// root list; later iterations put the sorted root list back at the bottom of the move stack.
void prepareIteration(int side, int rootHasCapture) {
  if (SearchDepth == FirstIterationDepth) {
    setEvaluationWeights();
    ageHistoryScores();
    std::memset(KillerFirstFrom, 0, sizeof KillerFirstFrom);
    std::memset(KillerFirstTo, 0, sizeof KillerFirstTo);
    std::memset(KillerSecondFrom, 0, sizeof KillerSecondFrom);
    std::memset(KillerSecondTo, 0, sizeof KillerSecondTo);
    if (!antiStyle()) IncrementalScore = evaluateFull(White) - ScoreZero;
    WideWindow = 0;
    rebuildBitboards();
    for (int row = 0; row < ClearedPvRows; ++row) PvTable[row][row] = {0, 0, 0, 0};
    PvRow = 0;
    SearchPly = 0;
    LastListIsCapture = rootHasCapture;
    MoveStackTop = 0;
    generateMoves(side, 0, 0);
    if (LastListIsCapture && RuleSet.majorityCapture && listLength() >= 2) {
      ProbeDepth = 0;
      filterMajority(side, 0, 0);
    }
    copyListToRootMoves();
    FollowPv = 0;
  } else {
    PvRow = 0;
    SearchPly = 0;
    LastListIsCapture = rootHasCapture;
    int words = 0;
    while (RootMoves[words] != uint32_t(ListEnd)) {
      MoveStack[words] = RootMoves[words];
      MoveStack[words + 1] = RootMoves[words + 1];
      words += 2;
    }
    MoveStack[words] = uint32_t(ListEnd);
    MoveStack[words + 1] = 0;
    MoveStackTop = words + 2;
  }
  for (int i = 0; RootMoves[i] != uint32_t(ListEnd); i += 2) RootScores[i] = 0;
}

// The computer's steps of the line in row 0 and the opponent's expected single-step reply.
void publishComputerMove() {
  const PvEntry* line = PvTable[0];
  const int side = line[0].side;
  int words = 0;
  int k = 0;
  if (isSquareCell(line[0].from)) {
    while (k < PvRows && line[k].side == side && words < ComputerMoveWords - 1) {
      ComputerMove[words++] = line[k].from;
      ComputerMove[words++] = line[k].to;
      const bool lastOfLine = line[k].more != 1;
      k += 1;
      if (lastOfLine) break;
    }
  }
  ComputerMove[words] = ListEnd;
  ExpectedReply.valid = 0;
  if (words == 0 || k >= PvRows || line[k - 1].more != 1) return;
  const PvEntry& reply = line[k];
  if (reply.side != otherSide(side) || !isSquareCell(reply.from)) return;
  // A reply that ends the line is the leaf's quiet step; otherwise the turn must pass back.
  const bool singleStep =
      reply.more != 1 || (k + 1 < PvRows && line[k + 1].side == side);
  if (!singleStep) return;
  ExpectedReply.from = reply.from;
  ExpectedReply.to = reply.to;
  ExpectedReply.valid = 1;
}

// While pondering with a decisive score or at the hold depth, the search waits for the
// opponent's move (or a stop) and lets the observer keep the window's thread answering.
void holdWhilePondering() {
  const int32_t best = RootScores[0];
  if (EngineState != EnginePondering) return;
  if (!(best < ScoreLossLimit || best > ScoreWinLimit || SearchDepth == PonderHoldDepth)) return;
  while (EngineState == EnginePondering && !StopSearch) {
    if (SearchOutput.ponderingIdle != nullptr) SearchOutput.ponderingIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(PonderHoldPauseMs));
  }
}

}  // namespace

void copyListToRootMoves() {
  const int start = int(listStart());
  int words = 0;
  for (int i = start; MoveStack[i] != uint32_t(ListEnd) && words < RootMoveWords - 1; i += 2) {
    RootMoves[words] = MoveStack[i];
    RootMoves[words + 1] = MoveStack[i + 1];
    words += 2;
  }
  RootMoves[words] = uint32_t(ListEnd);
}

namespace {

// What the window check of a root move asks for.
enum class WindowVerdict { Stands, ReSearch };

// The score of the root move just made: its further jumps, a repetition draw, or the
// opponent's reply.
int32_t scoreRootMove(int side, int to, int continues, int rootHasCapture) {
  const bool anti = antiStyle();
  if (continues) return anti ? continueRootCaptureAnti(side, to) : continueRootCapture(side, to);
  int draw = 0;
  if (!rootHasCapture && isKing(EngineBoard[to]) && WhiteKings != 0 && BlackKings != 0)
    draw = checkDrawByRepetition(1);
  if (draw == 0) return searchReply(side);
  if (anti ? Beta > ScoreZero : Alpha < ScoreZero) PvTable[1][1] = {draw, 0, otherSide(side), 0};
  return ScoreZero;
}

// A re-search of the same move with a new window (not when the search is being stopped).
WindowVerdict reSearchUnlessStopped(bool firstMove, bool widen) {
  if (StopSearch) return WindowVerdict::Stands;
  HashStamp += 1;
  if (widen && firstMove) WideWindow = 1;
  FollowPv = 1;
  return WindowVerdict::ReSearch;
}

// Normal style: a better move raises Alpha and becomes the line of row 0; from depth 8 on the
// moves after the first are tried with a null window. Then the window checks: failing low or
// high searches the move again with the window opened on that side.
WindowVerdict checkNormalWindow(int32_t value, int index, int side, int from, int to,
                                int continues, bool& scoreDropped) {
  if (value > Alpha) {
    if (value < Beta) Alpha = value;
    RootBestScore = value;
    recordPvMove(0, from, to, side);
    if (SearchDepth > '7' && value < Beta - 2 && index != 0 && !continues) Beta = Alpha + 1;
  }
  if (RootBestScore == 0) {
    Beta = Alpha + 1;
    Alpha = 0;
    return reSearchUnlessStopped(index == 0, true);
  }
  if (RootBestScore >= Beta) {
    Alpha = Beta - 1;
    Beta = ScoreTop;
    return reSearchUnlessStopped(index == 0, false);
  }
  scoreDropped = scoreDropped && RootBestScore < PreviousScore - ScoreDropMargin;
  return WindowVerdict::Stands;
}

// Anti style mirrors it: a better move is a lower one and lowers Beta.
WindowVerdict checkAntiWindow(int32_t value, int index, int side, int from, int to,
                              int continues, bool& scoreDropped) {
  if (value < Beta) {
    if (value > Alpha) Beta = value;
    RootBestScore = value;
    recordPvMove(0, from, to, side);
    if (SearchDepth > '7' && value > Alpha + 1 && index != 0 && !continues) Alpha = Beta - 1;
  }
  if (RootBestScore == ScoreTop) {
    Alpha = Beta - 1;
    Beta = ScoreTop;
    return reSearchUnlessStopped(index == 0, false);
  }
  if (RootBestScore <= Alpha) {
    Beta = Alpha + 1;
    Alpha = 0;
    return reSearchUnlessStopped(index == 0, false);
  }
  scoreDropped = scoreDropped && RootBestScore > PreviousScore;
  return WindowVerdict::Stands;
}

// The window and the best score at the start of an iteration.
void openIterationWindow() {
  if (SearchDepth < '9') {
    Alpha = 0;
    Beta = ScoreTop;
  }
  if (SearchDepth > FirstIterationDepth) FollowPv = 1;
  if (antiStyle()) {
    countMaterial();
    RootBestScore = ScoreTop;
  } else {
    RootBestScore = 0;
  }
  HashStamp += 1;
}

// After the iteration: the searched moves sorted by score, and the aspiration window of the
// next iteration around this one's best score.
void closeIteration(int lastSearched, int searchedMoves) {
  const bool anti = antiStyle();
  if (searchedMoves >= 2) {
    if (anti)
      sortRootMovesAscending(RootMoves, RootScores, lastSearched);
    else
      sortRootMovesDescending(RootMoves, RootScores, lastSearched);
  }
  PreviousScore = RootBestScore;
  const int32_t halfWindow =
      anti ? AntiHalfWindow : (WideWindow ? WideHalfWindow : NormalHalfWindow);
  Alpha = RootBestScore - halfWindow;
  Beta = RootBestScore + halfWindow;
}

}  // namespace

int searchRoot(int side, int rootHasCapture) {
  const bool anti = antiStyle();
  prepareIteration(side, rootHasCapture);
  openIterationWindow();
  bool scoreDropped = true;
  int lastSearched = -2;
  int searchedMoves = 0;

  for (int i = 0; RootMoves[i] != uint32_t(ListEnd); i += 2) {
    LastListIsCapture = rootHasCapture;
    const int continues = RootMoves[i] > uint32_t(ContinuesMark);
    const int from = int(RootMoves[i]) - (continues ? ContinuesMark : 0);
    const int to = int(RootMoves[i + 1]);
    makeRootMove(from, to, rootHasCapture, continues);
    bool reSearched = false;
    bool dropped = false;
    for (;;) {
      const int32_t value = scoreRootMove(side, to, continues, rootHasCapture);
      RootScores[i] = value;
      if (StopSearch) {
        // The interrupted move counts only when it is the first or a re-search.
        if (reSearched || i == 0)
          RootScores[i] = RootBestScore;
        else
          dropped = true;
        break;
      }
      const WindowVerdict verdict =
          anti ? checkAntiWindow(value, i, side, from, to, continues, scoreDropped)
               : checkNormalWindow(value, i, side, from, to, continues, scoreDropped);
      if (verdict == WindowVerdict::Stands) break;
      reSearched = true;
    }
    unmakeRootMove();
    if (JumpedCount != 0) JumpedCount -= 1;
    if (!dropped) {
      lastSearched = i;
      searchedMoves += 1;
    }
    if (EngineState == EngineThinking && moveBudgetSpent() && !scoreDropped) break;
    if (StopSearch) break;
  }

  closeIteration(lastSearched, searchedMoves);
  holdWhilePondering();
  if (EngineState == EngineThinking) publishComputerMove();
  if (RootBestScore >= 1 && RootBestScore <= ScoreTop - 1) showSearchLine(RootBestScore);
  LastSearchScore = RootBestScore;
  return lastSearched;
}

namespace {

// Lists the further jumps of the root piece on cell, filtered by the majority rule, with the
// principal variation's jump first while it is followed; returns where the list starts.
int listRootContinuations(int side, int cell, int row) {
  generateContinuation(side, cell);
  if (RuleSet.majorityCapture && listLength() >= 2) {
    ProbeDepth = 0;
    filterMajority(side, 1, cell);
  }
  const int start = int(listStart());
  if (FollowPv) swapMatchingMoveToFront(PvTable[0][row].from, PvTable[0][row].to);
  return start;
}

}  // namespace

// Scores the continuations of a root multi-jump: all of them, without a cutoff.
int32_t continueRootCapture(int side, int cell) {
  PvRow += 1;
  const int row = PvRow;
  const int32_t entryAlpha = Alpha;
  int32_t best = SearchPly;
  const int start = listRootContinuations(side, cell, row);
  for (int i = start; MoveStack[i] != uint32_t(ListEnd); i += 2) {
    const int continues = MoveStack[i] > uint32_t(ContinuesMark);
    const int from = int(MoveStack[i]) - (continues ? ContinuesMark : 0);
    const int to = int(MoveStack[i + 1]);
    makeMove(from, to, JumpedCells, JumpedCodes, JumpedCount, 1, continues);
    const int32_t value = continues ? continueRootCapture(side, to) : searchReply(side);
    if (value > Alpha) Alpha = value;
    if (value > best) {
      best = value;
      recordPvMove(row, from, to, side);
    }
    if (JumpedCount != 0) JumpedCount -= 1;
    unmakeMove();
    if (StopSearch) break;
  }
  PvRow -= 1;
  Alpha = entryAlpha;
  popList();
  return best;
}

int32_t continueRootCaptureAnti(int side, int cell) {
  PvRow += 1;
  const int row = PvRow;
  const int32_t entryBeta = Beta;
  const int32_t initialBest = ScoreTop - SearchPly;
  int32_t best = initialBest;
  const int start = listRootContinuations(side, cell, row);
  for (int i = start; MoveStack[i] != uint32_t(ListEnd); i += 2) {
    const int continues = MoveStack[i] > uint32_t(ContinuesMark);
    const int from = int(MoveStack[i]) - (continues ? ContinuesMark : 0);
    const int to = int(MoveStack[i + 1]);
    makeMoveAnti(from, to, JumpedCells, JumpedCodes, JumpedCount, 1, continues);
    const int32_t value = continues ? continueRootCaptureAnti(side, to) : searchReply(side);
    if (value < Beta) Beta = value;
    if (value < best) {
      best = value;
      recordPvMove(row, from, to, side);
    }
    if (JumpedCount != 0) JumpedCount -= 1;
    unmakeMoveAnti();
    if (StopSearch) break;
  }
  PvRow -= 1;
  Beta = entryBeta;
  popList();
  if (best == initialBest) best = SearchPly;
  return best;
}

namespace {

// The Modern engine's bound table and history scores hold what was learnt under one set of
// rules: a search under others (the variant or the style changed during the game) starts them
// afresh.
void keepBoundTableForRules() {
  const uint32_t rules = 1 + uint32_t(Variant) * 2 + uint32_t(Style == StyleAnti);
  if (BoundTableRules != rules) {
    clearBoundTable();
    clearHistoryScores();
  }
  BoundTableRules = rules;
  BoundGeneration += 1;  // the table prefers this search's entries
}

}  // namespace

void runDeepeningLoop(int side, const uint8_t* history, int historyLength) {
  NodeCount = 0;
  if (RootMoves[0] == uint32_t(ListEnd)) return;
  const int rootHasCapture = LastListIsCapture;
  if (rootHasCapture && RootMoves[2] == uint32_t(ListEnd) && RootMoves[0] < uint32_t(ContinuesMark)) {
    TimeLimit = TimeLimit / 4;
    if (MoveBudgetMs != NoMoveBudget) MoveBudgetMs = MoveBudgetMs / 4;
  }
  const int32_t reserve = MoveBudgetMs == NoMoveBudget ? 0 : MoveBudgetMs / 5;
  HardStopGuard guard;
  RepetitionHistory = history;
  RepetitionHistoryLength = historyLength;
  RepetitionPondering = EngineState != EngineThinking;
  keepBoundTableForRules();
  for (SearchDepth = FirstIterationDepth;; ++SearchDepth) {
    searchRoot(side, rootHasCapture);
    if (StopSearch || LastSearchScore > ScoreWinLimit || LastSearchScore < ScoreLossLimit) break;
    if (SearchDepth >= DepthLimit) break;
    if (timeLeftForIteration(reserve)) continue;
    if (EngineState == EnginePondering) continue;
    break;
  }
  MoveStackTop = 0;
}

void resetRootSearch() {
  RootMoves[0] = uint32_t(ListEnd);
  std::memset(RootScores, 0, sizeof RootScores);
  RootBestScore = 0;
  PreviousScore = 0;
  WideWindow = 0;
  LastSearchScore = 0;
  for (auto& word : ComputerMove) word = 0;
  ComputerMove[0] = ListEnd;
  ExpectedReply.from = NoSquare;
  ExpectedReply.to = NoSquare;
  ExpectedReply.valid = 0;
  DepthLimit = LastIterationDepth;
  MoveBudgetMs = NoMoveBudget;
}

}  // namespace tavrin
