// The node functions of the alpha-beta search and the repetition test against the game record.
#include "search/node_search.h"

#include <cassert>
#include <cstring>

#include "engine/bound_table.h"
#include "engine/engine_board.h"
#include "engine/evaluation.h"
#include "engine/hash_table.h"
#include "engine/capture_rules.h"
#include "engine/make_move.h"
#include "engine/move_generators.h"
#include "engine/move_ordering.h"
#include "engine/tuned_evaluation.h"
#include "rules/game_position.h"
#include "rules/variants.h"
#include "search/search_inputs.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

constexpr int RecordBytes = 66;  // one record of the position history

// Pre-promotion cells of the Anti leaf score (the edge cells of those rows do not count).
constexpr uint32_t WhitePrePromotionBits = (1u << 25) | (1u << 26) | (1u << 27);  // 59, 61, 63
constexpr uint32_t BlackPrePromotionBits = (1u << 4) | (1u << 5) | (1u << 6);     // 18, 20, 22

// Modern engine: lists of steps are sorted by history where HistoryMinDepth plies are left,
// and the bound table is used where TableMinDepth are left.
constexpr int HistoryMinDepth = 2;
constexpr int TableMinDepth = 1;

// Modern engine: late quiet moves are searched one ply shallower where ReductionMinDepth plies
// are left, from the ReductionFirstMove-th move of the list (0 is the first); two plies
// shallower from DeepReductionDepth plies and the DeepReductionFirstMove-th move.
constexpr int ReductionMinDepth = 3;
constexpr int ReductionFirstMove = 3;
constexpr int DeepReductionDepth = 6;
constexpr int DeepReductionFirstMove = 6;

// Modern engine, Normal style: a null-window node of steps with at most StaticCutMaxDepth plies
// below its own (0: the node's moves are followed by the look-ahead) fails without a search when
// its static score beats the window by StaticCutMarginStep points per ply of full width, times
// the man weight (a man is 80 points times it). Measured by head-to-head matches: 20 pays, 40
// at two plies below does not.
constexpr int StaticCutMaxDepth = 3;
constexpr int32_t StaticCutMarginStep = 20;

// ---------------------------------------------------------------------------------------------
// Module state

uint8_t SearchDepth = '3';
int SearchPly = 0;
int PvRow = 0;
int32_t Alpha = 0;
int32_t Beta = ScoreTop;
int FollowPv = 0;
int64_t NodeCount = 0;
int64_t NodeEntries = 0;
PvEntry PvTable[PvRows][PvRows];
int32_t KillerFirstFrom[KillerPlies];
int32_t KillerFirstTo[KillerPlies];
int32_t KillerSecondFrom[KillerPlies];
int32_t KillerSecondTo[KillerPlies];
int32_t HistoryScores[2][BoardCells][BoardCells];
int32_t JumpedStack[JumpedStackSize];
int JumpedStackTop = 0;
JumpedList MaxNodeJumped;
JumpedList MinNodeJumped;
const uint8_t* RepetitionHistory = nullptr;
int RepetitionHistoryLength = 0;
int RepetitionPondering = 0;

// ---------------------------------------------------------------------------------------------
// Functions

namespace {

inline int popCount(uint32_t bits) { return __builtin_popcount(bits); }

inline bool sideHasPieces(int side) {
  return side == White ? (WhiteMen | WhiteKings) != 0 : (BlackMen | BlackKings) != 0;
}

// The Slovak rule: a side without a move that still has pieces draws.
inline bool blockedSideDraws(int side) { return Variant == VariantSlovak && sideHasPieces(side); }

// Room for one more level on every stack the node uses: its list, the undo records of a long
// capture chain and the majority filter's nested lists.
inline bool stacksNearlyFull() {
  return MoveStackTop > MoveStackSize - 40 * MaxListWords || UndoTop > UndoStackSize - 400;
}

// The Anti-style leaf score from the point of view of the engine's side.
int32_t antiLeafScore(int engineSide) {
  const int32_t menTimesTen = MaterialCount[CountWhiteMen] + MaterialCount[CountBlackMen];
  const int32_t kingBalance = engineSide == White
                                  ? MaterialCount[CountWhiteKings] - MaterialCount[CountBlackKings]
                                  : MaterialCount[CountBlackKings] - MaterialCount[CountWhiteKings];
  const int whiteNear = popCount(WhiteMen & WhitePrePromotionBits);
  const int blackNear = popCount(BlackMen & BlackPrePromotionBits);
  const int ownNear = engineSide == White ? whiteNear : blackNear;
  const int otherNear = engineSide == White ? blackNear : whiteNear;
  return ScoreZero + (menTimesTen - 120) * kingBalance - 10 * ownNear + 10 * otherNear;
}

// The score of a position reached at the deepest level, where no further search is made.
template <bool Anti, EngineKind Kind>
int32_t lastLevelScore(int engineSide, int mover) {
  NodeCount += 1;
  if constexpr (Anti) return antiLeafScore(engineSide);
  if constexpr (Kind == EngineKind::Modern) return modernLeafScore(engineSide, mover, -1);
  return engineSide == White ? ScoreZero + IncrementalScore : ScoreZero - IncrementalScore;
}

// A move matches a killer when its from (with or without the continuing mark) and its to agree.
inline bool matchesKiller(uint32_t from, uint32_t to, int32_t killerFrom, int32_t killerTo) {
  return (int32_t(from) == killerFrom || int32_t(from) == killerFrom + ContinuesMark) &&
         int32_t(to) == killerTo;
}

}  // namespace

void swapMatchingMoveToFront(int32_t killerFrom, int32_t killerTo) {
  const int start = int(listStart());
  for (int i = start; MoveStack[i] != uint32_t(ListEnd); i += 2) {
    if (!matchesKiller(MoveStack[i], MoveStack[i + 1], killerFrom, killerTo)) continue;
    if (i != start) {
      std::swap(MoveStack[i], MoveStack[start]);
      std::swap(MoveStack[i + 1], MoveStack[start + 1]);
    }
    return;
  }
}

namespace {

inline void makeNodeMove(bool anti, int from, int to, JumpedList& list, int isCapture,
                         int continues) {
  if (anti)
    makeMoveAnti(from, to, list.cells, list.codes, list.count, isCapture, continues);
  else
    makeMove(from, to, list.cells, list.codes, list.count, isCapture, continues);
}

inline void unmakeNodeMove(bool anti) {
  if (anti)
    unmakeMoveAnti();
  else
    unmakeMove();
}

// The hash key of the position the step at index leads to, from the key of the position before
// it and the bitboards (a man reaching its last row is crowned): the probe of the child uses it,
// and the node fetches the child's entries with it one move ahead.
uint32_t stepChildKey(uint32_t key, int index) {
  const uint32_t from = MoveStack[index], to = MoveStack[index + 1];
  TAVRIN_CHECK(from < uint32_t(BoardCells) && to < uint32_t(BoardCells));
  const int32_t piece = EngineBoard[from];
  const uint32_t bits = CellBit[from] | CellBit[to];
  const bool white = piece == WhiteMan || piece == WhiteKing;
  const int men = white ? KeyWhiteMen : KeyBlackMen, kings = white ? KeyWhiteKings : KeyBlackKings;
  const uint32_t menBefore = white ? WhiteMen : BlackMen, kingsBefore = white ? WhiteKings : BlackKings;
  if (make_move_detail::reachesLastRow(piece, int(to)))
    return hashKeyToggled(hashKeyToggled(key, men, menBefore, CellBit[from]), kings, kingsBefore,
                          CellBit[to]);
  if (piece == WhiteKing || piece == BlackKing) return hashKeyToggled(key, kings, kingsBefore, bits);
  return hashKeyToggled(key, men, menBefore, bits);
}

// The pieces jumped in a turn leave the board while the other side searches: their cells and
// codes go onto JumpedStack, followed by their count, and come back from it afterwards. Inlined
// into the node functions, where most turns take nothing and only the count is written.
inline void passJumpedPieces(const int32_t* cells, const int32_t* codes, int count) {
  TAVRIN_CHECK(JumpedStackTop + 2 * count + 1 <= JumpedStackSize);
  for (int k = 0; k < count; ++k) {
    JumpedStack[JumpedStackTop++] = cells[k];
    JumpedStack[JumpedStackTop++] = codes[k];
    EngineBoard[cells[k]] = Empty;
  }
  JumpedStack[JumpedStackTop++] = count;
}

inline void takeBackJumpedPieces(int32_t* cells, int32_t* codes, int& count) {
  count = JumpedStack[--JumpedStackTop];
  JumpedStackTop -= 2 * count;
  for (int k = 0; k < count; ++k) {
    cells[k] = JumpedStack[JumpedStackTop + 2 * k];
    codes[k] = JumpedStack[JumpedStackTop + 2 * k + 1];
    EngineBoard[cells[k]] = codes[k];
  }
}

inline void passTurn(JumpedList& list) { passJumpedPieces(list.cells, list.codes, list.count); }
inline void resumeTurn(JumpedList& list) { takeBackJumpedPieces(list.cells, list.codes, list.count); }

template <bool Maximising, bool Anti, EngineKind Kind>
int32_t searchNode(int side, int continuing, int cell);

// The child search of the other side once this side's turn is over: the pieces it jumped leave
// the board meanwhile, and the other kind of node starts with an empty jumped list.
template <bool Maximising, bool Anti, EngineKind Kind>
int32_t searchOtherSide(int other, int ply) {
  JumpedList& childList = Maximising ? MinNodeJumped : MaxNodeJumped;
  childList.count = 0;
  SearchPly = ply + 1;
  const int32_t value = searchNode<!Maximising, Anti, Kind>(other, 0, 0);
  SearchPly = ply;
  return value;
}

// An interior child: a bound stored for this position in this search stands in for the search
// when it cannot beat the node's entry bound; a search that does not beat it is stored.
template <bool Maximising, bool Anti, EngineKind Kind>
int32_t searchInteriorChild(int other, int ply, bool useHash, int32_t entryAlpha,
                            int32_t entryBeta, const uint32_t* knownKey) {
  JumpedList& ownList = Maximising ? MaxNodeJumped : MinNodeJumped;
  const uint32_t key = !useHash ? 0 : knownKey != nullptr ? *knownKey : hashKey();
  assert(!useHash || key == hashKey());
  if (useHash) {
    const int32_t stored = hashProbe(ply, key);
    if (stored != HashMiss && (Maximising ? stored <= entryAlpha : stored >= entryBeta))
      return stored;
  }
  passTurn(ownList);
  const int32_t value = searchOtherSide<Maximising, Anti, Kind>(other, ply);
  resumeTurn(ownList);
  if (useHash && (Maximising ? value <= entryAlpha : value >= entryBeta)) hashStore(ply, key, value);
  return value;
}

// At the horizon and beyond: the other side's captures are searched on (the child takes the
// forcing list as its own); a quiet position is scored, and its line ends with the move the
// other side would make there, or with "no move".
template <bool Maximising, bool Anti, EngineKind Kind>
int32_t lookAhead(int other, int ply, int row, int engineSide) {
  constexpr bool EngineNode = Maximising != Anti;
  JumpedList& ownList = Maximising ? MaxNodeJumped : MinNodeJumped;
  int32_t value;
  passTurn(ownList);
  generateForcing(other);
  if (LastListIsCapture) {
    value = searchOtherSide<Maximising, Anti, Kind>(other, ply);
  } else {
    const int forcing = int(listStart());
    FollowPv = 0;
    if (MoveStack[forcing] == uint32_t(ListEnd)) {
      value = blockedSideDraws(other) ? ScoreZero : (EngineNode ? 19254 - ply : ply + 1);
      PvTable[row + 1][row + 1] = {0, 0, other, 0};
    } else {
      NodeCount += 1;
      if constexpr (Anti)
        value = antiLeafScore(engineSide);
      else if constexpr (Kind == EngineKind::Modern)
        value = modernLeafScore(engineSide, other, forcing);
      else
        value = evaluateLeaf(engineSide, forcing);
      PvTable[row + 1][row + 1] = {int32_t(MoveStack[forcing]), int32_t(MoveStack[forcing + 1]),
                                   other, 0};
    }
    MoveStackTop = forcing;
  }
  resumeTurn(ownList);
  return value;
}

inline bool isMateScore(int32_t score) { return score > ScoreWinLimit || score < ScoreLossLimit; }

// The child search with a null window on the node's open side: it only has to show that the move
// is no better than the moves before it. With a reduction the child's depth is lowered meanwhile
// (the bound table keys its entries by depth, so none of them passes for a full-depth result).
template <bool Maximising, bool Anti>
int32_t searchNullWindowChild(int other, int ply, int reduction) {
  int32_t& closedSide = Maximising ? Beta : Alpha;
  const int32_t savedBound = closedSide;
  closedSide = Maximising ? Alpha + 1 : Beta - 1;
  SearchDepth = uint8_t(SearchDepth - reduction);
  const int32_t value = searchInteriorChild<Maximising, Anti, EngineKind::Modern>(
      other, ply, false, Alpha, Beta, nullptr);
  SearchDepth = uint8_t(SearchDepth + reduction);
  closedSide = savedBound;
  return value;
}

// The search of an interior child by the Modern engine: a move after the first is tried with a
// null window first, and searched again with the whole window when it lands inside it. A late
// quiet move is tried shallower first; when that beats the window or claims a forced result it
// is searched again at full depth, so a reduced search never decides a score that counts.
template <bool Maximising, bool Anti>
int32_t searchModernChild(int other, int ply, bool nullWindow, int reduction) {
  constexpr EngineKind Kind = EngineKind::Modern;
  if (!nullWindow || Beta - Alpha <= 1) {
    if (reduction > 0) {
      SearchDepth = uint8_t(SearchDepth - reduction);
      const int32_t reduced =
          searchInteriorChild<Maximising, Anti, Kind>(other, ply, false, Alpha, Beta, nullptr);
      SearchDepth = uint8_t(SearchDepth + reduction);
      const bool beats = Maximising ? reduced > Alpha : reduced < Beta;
      if (!beats && !isMateScore(reduced)) return reduced;
      if (StopSearch.load(std::memory_order_relaxed)) return reduced;
    }
    return searchInteriorChild<Maximising, Anti, Kind>(other, ply, false, Alpha, Beta, nullptr);
  }
  int32_t value;
  if (reduction > 0) {
    value = searchNullWindowChild<Maximising, Anti>(other, ply, reduction);
    const bool beats = Maximising ? value > Alpha : value < Beta;
    if (!beats && !isMateScore(value)) return value;
    if (StopSearch.load(std::memory_order_relaxed)) return value;
  }
  value = searchNullWindowChild<Maximising, Anti>(other, ply, 0);
  const bool insideWindow = value > Alpha && value < Beta;
  if (insideWindow && !StopSearch.load(std::memory_order_relaxed))
    value = searchInteriorChild<Maximising, Anti, Kind>(other, ply, false, Alpha, Beta, nullptr);
  return value;
}

// How many plies shallower the Modern engine first searches the quiet move at list position
// moveNumber of a node with depthLeft plies below it.
inline int lateMoveReduction(int moveNumber, int depthLeft) {
  if (depthLeft < ReductionMinDepth || moveNumber < ReductionFirstMove) return 0;
  return depthLeft >= DeepReductionDepth && moveNumber >= DeepReductionFirstMove ? 2 : 1;
}

// A reduction is not tried near forced results, nor for a move that crowns a man, is a killer
// of the ply, or leaves the other side a capture (the exchange it starts is searched in full).
template <bool Maximising>
bool reductionAllowed(int ply, int from, int to, bool crowns, int other) {
  const int32_t closedSide = Maximising ? Alpha : Beta;
  if (closedSide <= ScoreLossLimit || closedSide >= ScoreWinLimit || crowns) return false;
  if (matchesKiller(uint32_t(from), uint32_t(to), KillerFirstFrom[ply], KillerFirstTo[ply]) ||
      matchesKiller(uint32_t(from), uint32_t(to), KillerSecondFrom[ply], KillerSecondTo[ply]))
    return false;
  return countStepsIfNoCapture(other) >= 0;
}

// Mate scores count plies from the root; the bound table holds them counted from the node.
inline int32_t scoreForTable(int32_t score, int ply) {
  if (score > ScoreWinLimit) return score + ply;
  if (score < ScoreLossLimit) return score - ply;
  return score;
}

inline int32_t scoreFromTable(int32_t stored, int ply) {
  if (stored > ScoreWinLimit) return stored - ply;
  if (stored < ScoreLossLimit) return stored + ply;
  return stored;
}

// A stored result at least as deep as the node's that lies outside the window answers for the
// node's search (never while the previous line is followed: its moves must be searched again).
inline bool tableAnswers(const BoundEntry* entry, int depthLeft, int ply, int32_t& score) {
  if (entry == nullptr || FollowPv || ply < 2 || entry->depth < depthLeft) return false;
  score = scoreFromTable(entry->score, ply);
  const unsigned bound = entry->sideBound & 3u;
  return ((bound & BoundLower) != 0 && score >= Beta) ||
         ((bound & BoundUpper) != 0 && score <= Alpha);
}

// What a finished node's best score says about the position: a cutoff gives a bound on the
// node's own side, a score at or beyond the window at entry a bound on that side.
template <bool Maximising>
uint8_t boundOfResult(int32_t best, bool cutoff, int32_t entryAlpha, int32_t entryBeta) {
  if (cutoff) return Maximising ? BoundLower : BoundUpper;
  if (best <= entryAlpha) return BoundUpper;
  if (best >= entryBeta) return BoundLower;
  return BoundExact;
}

// Sorts the newest list, a list of steps, by its history scores, highest first (a stable
// insertion sort: lists are short).
void orderByHistory(int side, int start) {
  const int32_t (*scores)[BoardCells] = HistoryScores[side - 1];
  for (int i = start + 2; MoveStack[i] != uint32_t(ListEnd); i += 2) {
    const uint32_t from = MoveStack[i], to = MoveStack[i + 1];
    assert(from < uint32_t(BoardCells) && to < uint32_t(BoardCells));
    const int32_t score = scores[from][to];
    int k = i;
    while (k > start && scores[MoveStack[k - 2]][MoveStack[k - 1]] < score) {
      MoveStack[k] = MoveStack[k - 2];
      MoveStack[k + 1] = MoveStack[k - 1];
      k -= 2;
    }
    MoveStack[k] = from;
    MoveStack[k + 1] = to;
  }
}

// Moves (from, to) of the newest list to its front, the moves before it one place back.
void bringMoveToFront(uint32_t from, uint32_t to, int start) {
  for (int i = start; MoveStack[i] != uint32_t(ListEnd); i += 2) {
    if (MoveStack[i] != from || MoveStack[i + 1] != to) continue;
    for (int k = i; k > start; k -= 2) {
      MoveStack[k] = MoveStack[k - 2];
      MoveStack[k + 1] = MoveStack[k - 1];
    }
    MoveStack[start] = from;
    MoveStack[start + 1] = to;
    return;
  }
}

// A quiet move that caused a cutoff with depth plies left gains in the history order.
constexpr int32_t HistoryCap = 1 << 24;
void rememberHistory(int side, int from, int to, int depth) {
  int32_t& score = HistoryScores[side - 1][from][to];
  score += depth * depth + 1;
  if (score > HistoryCap) ageHistoryScores();
}

// The killers of the ply go to the front of the list (Anti style keeps one).
template <bool Anti>
void orderByKillers(int ply) {
  if constexpr (Anti)
    swapMatchingMoveToFront(KillerFirstFrom[ply], KillerFirstTo[ply]);
  else
    promoteKillers(uint32_t(KillerFirstFrom[ply]), uint32_t(KillerFirstTo[ply]),
                   uint32_t(KillerSecondFrom[ply]), uint32_t(KillerSecondTo[ply]));
}

// A move that caused a cutoff becomes the ply's first killer: in Normal style a step only, the
// old first killer becoming the second; in Anti style any move outside a multi-jump.
template <bool Anti>
void rememberKiller(int ply, int from, int to, int isCapture, int continuing) {
  if constexpr (Anti) {
    if (continuing) return;
  } else {
    if (isCapture || (KillerFirstFrom[ply] == from && KillerFirstTo[ply] == to)) return;
    KillerSecondFrom[ply] = KillerFirstFrom[ply];
    KillerSecondTo[ply] = KillerFirstTo[ply];
  }
  KillerFirstFrom[ply] = from;
  KillerFirstTo[ply] = to;
}

// Neither side of the window lies within reach of a forced result.
inline bool windowFarFromForcedResults() {
  return Alpha > ScoreZero - EvalScoreLimit && Beta < ScoreZero + EvalScoreLimit;
}

// Modern engine, Normal style: the score a shallow null-window node of steps fails with before
// its search, or 0 when it has to be searched. The static score (the leaf score of the position
// with the side to move) must beat the window by a margin that grows with the plies below, and
// the side that just moved must have no capture pending: a shot against the side to move is
// never cut away on a static score.
template <bool Maximising>
int32_t staticCutScore(int engineSide, int side, int other, int depthLeft) {
  if (depthLeft > StaticCutMaxDepth || Beta - Alpha > 1 || !windowFarFromForcedResults())
    return 0;
  if (countStepsIfNoCapture(other) < 0) return 0;
  const int32_t margin = ManWeight * StaticCutMarginStep * (depthLeft + 1);
  const int32_t staticScore = modernLeafScore(engineSide, side, -1);
  if (Maximising) return staticScore - margin >= Beta ? staticScore - margin : 0;
  return staticScore + margin <= Alpha ? staticScore + margin : 0;
}

// The node procedure shared by the four node functions of each engine. Maximising nodes raise
// Alpha and minimising ones lower Beta; the engine's own nodes are the maximising ones in Normal
// style and the minimising ones in Anti style.
template <bool Maximising, bool Anti, EngineKind Kind>
int32_t searchNode(int side, int continuing, int cell) {
  constexpr bool EngineNode = Maximising != Anti;
  constexpr bool Modern = Kind == EngineKind::Modern;
  JumpedList& ownList = Maximising ? MaxNodeJumped : MinNodeJumped;
  const int ply = SearchPly;
  const int other = otherSide(side);
  const int engineSide = EngineNode ? side : other;

  NodeEntries += 1;
  if (NodeEntries >= NodeBudget) StopSearch.store(1, std::memory_order_relaxed);
  PvRow += 1;
  const int row = PvRow;
  const int32_t entryAlpha = Alpha;
  const int32_t entryBeta = Beta;
  const int32_t initialBest = Maximising ? ply : ScoreTop - ply;
  int32_t best = initialBest;
  const bool lastLevel = row >= LastNodeLevel || stacksNearlyFull();

  if (FollowPv) {
    KillerFirstFrom[ply] = PvTable[0][row].from;
    KillerFirstTo[ply] = PvTable[0][row].to;
  }

  // Moves: past the horizon the parent's look-ahead left this node's capture list on the stack.
  const int r = ply - (int(SearchDepth) - 50);
  int isCapture;
  // Modern engine: the node's entry of the bound table is fetched while its moves are listed.
  if (Modern && r < 0 && !continuing) prefetchBoundTable(side);
  if (r < 1 || continuing) {
    generateMoves(side, continuing, cell);
    isCapture = LastListIsCapture;
  } else {
    LastListIsCapture = 1;
    isCapture = 1;
  }
  const int start = int(listStart());
  bool extended = false;
  int horizonDistance = r;

  if (MoveStack[start] == uint32_t(ListEnd)) {
    FollowPv = 0;
    PvTable[row][row] = {0, 0, side, 0};
    if (blockedSideDraws(side)) best = ScoreZero;
  } else {
    if constexpr (Anti) {
      // Few men: every capture position deepens the search by one ply.
      if (isCapture && (MaterialCount[CountWhiteMen] <= 40 || MaterialCount[CountBlackMen] <= 40)) {
        SearchDepth += 1;
        extended = true;
        horizonDistance = r - 1;
      }
    }
    if (isCapture && RuleSet.majorityCapture && MoveStack[start + 2] != uint32_t(ListEnd)) {
      ProbeDepth = 0;
      filterMajority(side, continuing, cell);
    }
    const int depthLeft = -horizonDistance;  // plies of full width below this node
    const bool useHash = !Modern && r < 0 && ply < HashPlyLimit && HashEnabled;
    // Modern engine: a stored result deep enough answers for the node, and so may the static
    // score, both before the moves are ordered; otherwise the stored best move goes first,
    // unless the previous line is being followed.
    const bool useTable = Modern && !continuing && depthLeft >= TableMinDepth && !lastLevel &&
                          BoundTable != nullptr;
    const BoundEntry* known = useTable ? probeBoundTable(side) : nullptr;
    if (useTable) {
      int32_t knownScore;
      if (tableAnswers(known, depthLeft, ply, knownScore)) {
        if (extended) SearchDepth -= 1;
        PvRow -= 1;
        MoveStackTop = int(listStart());
        return knownScore;
      }
    }
    if constexpr (Modern && !Anti) {
      if (!isCapture && !continuing && !FollowPv && !lastLevel && ply >= 2 && depthLeft >= 0) {
        const int32_t cutScore = staticCutScore<Maximising>(engineSide, side, other, depthLeft);
        if (cutScore != 0) {
          PvRow -= 1;
          MoveStackTop = start;
          return cutScore;
        }
      }
    }
    if constexpr (Modern) {
      if (!isCapture && depthLeft >= HistoryMinDepth) orderByHistory(side, start);
    }
    if (!isCapture || FollowPv) orderByKillers<Anti>(ply);
    if (known != nullptr && known->from != 0 && !FollowPv)
      bringMoveToFront(known->from, known->to, start);
    bool cutoff = false;
    uint32_t bestFrom = uint32_t(ListEnd), bestTo = 0;

    // The interior children of steps probe the table: their entries are fetched one move ahead.
    const bool prefetchChildren = useHash && !isCapture;
    const uint32_t nodeKey = prefetchChildren ? hashKey() : 0;
    uint32_t nextChildKey = prefetchChildren ? stepChildKey(nodeKey, start) : 0;
    if (prefetchChildren) prefetchHashEntries(ply, nextChildKey);
    for (int i = start; MoveStack[i] != uint32_t(ListEnd); i += 2) {
      const uint32_t childKey = nextChildKey;
      if (prefetchChildren && MoveStack[i + 2] != uint32_t(ListEnd)) {
        nextChildKey = stepChildKey(nodeKey, i + 2);
        prefetchHashEntries(ply, nextChildKey);
      }
      const int continues = MoveStack[i] > uint32_t(ContinuesMark);
      const int from = int(MoveStack[i]) - (continues ? ContinuesMark : 0);
      const int to = int(MoveStack[i + 1]);
      int32_t value;
      int reduction = 0;
      if constexpr (Modern) {
        if (!isCapture && horizonDistance < 0) reduction = lateMoveReduction((i - start) / 2, depthLeft);
      }
      const bool crowns = reduction > 0 && make_move_detail::reachesLastRow(EngineBoard[from], to);

      makeNodeMove(Anti, from, to, ownList, isCapture, continues);
      if (reduction > 0 && !reductionAllowed<Maximising>(ply, from, to, crowns, other))
        reduction = 0;
      int draw = 0;
      if (!lastLevel && !continues && !EngineNode && ply == 1 && !isCapture &&
          isKing(EngineBoard[to]) && WhiteKings != 0 && BlackKings != 0)
        draw = checkDrawByRepetition(2);
      if (lastLevel) {
        value = lastLevelScore<Anti, Kind>(engineSide, other);
      } else if (continues) {
        value = searchNode<Maximising, Anti, Kind>(side, 1, to);
      } else if (draw != 0) {
        value = ScoreZero;
        if (Maximising ? best < ScoreZero : best > ScoreZero)
          PvTable[row + 1][row + 1] = {draw, 0, other, 0};
      } else if (horizonDistance < 0) {
        const uint32_t* knownKey = prefetchChildren ? &childKey : nullptr;
        if constexpr (Modern)
          value = searchModernChild<Maximising, Anti>(other, ply, i != start, reduction);
        else
          value = searchInteriorChild<Maximising, Anti, Kind>(other, ply, useHash, entryAlpha,
                                                              entryBeta, knownKey);
      } else {
        value = lookAhead<Maximising, Anti, Kind>(other, ply, row, engineSide);
      }

      if (Maximising ? value > Alpha : value < Beta) (Maximising ? Alpha : Beta) = value;
      if (Maximising ? value > best : value < best) {
        best = value;
        bestFrom = MoveStack[i];
        bestTo = MoveStack[i + 1];
        if (lastLevel)
          PvTable[row][row] = {from, to, side, 0};  // the line ends inside the table
        else
          recordPvMove(row, from, to, side);
      }
      unmakeNodeMove(Anti);
      if (ownList.count != 0) ownList.count -= 1;

      if (Maximising ? value >= Beta : value <= Alpha) {
        rememberKiller<Anti>(ply, from, to, isCapture, continuing);
        if constexpr (Modern) {
          if (!isCapture) rememberHistory(side, from, to, depthLeft);
        }
        cutoff = true;
        break;
      }
      if (StopSearch.load(std::memory_order_relaxed)) break;
      if (Anti && !Maximising && best < ScoreLossLimit) {
        cutoff = true;
        break;
      }
    }
    // A node next to the root holds a repetition draw only on this path: its move is kept, its
    // score answers for no other node.
    if (useTable && bestFrom != uint32_t(ListEnd) && !StopSearch.load(std::memory_order_relaxed))
      storeBoundTable(side, scoreForTable(best, ply), ply >= 2 ? depthLeft : 0,
                      boundOfResult<Maximising>(best, cutoff, entryAlpha, entryBeta), bestFrom,
                      bestTo);
  }

  if (extended) SearchDepth -= 1;
  PvRow -= 1;
  if (Maximising)
    Alpha = entryAlpha;
  else
    Beta = entryBeta;
  MoveStackTop = int(listStart());
  // Anti style: a side left without a move has won.
  if (Anti && best == initialBest) best = ScoreTop - best;
  return best;
}

}  // namespace

namespace {

// The node function of the selected engine: one choice per call from the root, none in the tree.
template <bool Maximising, bool Anti>
int32_t searchSelectedEngine(int side, int continuing, int cell) {
  if (SearchEngine.load(std::memory_order_relaxed) == EngineKind::Classic)
    return searchNode<Maximising, Anti, EngineKind::Classic>(side, continuing, cell);
  return searchNode<Maximising, Anti, EngineKind::Modern>(side, continuing, cell);
}

}  // namespace

int32_t searchMax(int side, int continuing, int cell) {
  return searchSelectedEngine<true, false>(side, continuing, cell);
}

int32_t searchMin(int side, int continuing, int cell) {
  return searchSelectedEngine<false, false>(side, continuing, cell);
}

int32_t searchMaxAnti(int side, int continuing, int cell) {
  return searchSelectedEngine<true, true>(side, continuing, cell);
}

int32_t searchMinAnti(int side, int continuing, int cell) {
  return searchSelectedEngine<false, true>(side, continuing, cell);
}

void ageHistoryScores() {
  for (auto& sideScores : HistoryScores)
    for (auto& fromScores : sideScores)
      for (int32_t& score : fromScores) score /= 2;
}

void clearHistoryScores() { std::memset(HistoryScores, 0, sizeof HistoryScores); }

void recordPvMove(int row, int32_t from, int32_t to, int side) {
  PvEntry* line = PvTable[row];
  line[row] = {from, to, side, 1};
  const PvEntry* next = PvTable[row + 1];
  for (int k = row + 1; k < PvRows; ++k) {
    line[k] = next[k];
    if (next[k].more != 1) return;
  }
  line[PvRows - 1].more = 0;  // a line never runs past the table
}

void saveRootJumpedPieces() { passJumpedPieces(JumpedCells, JumpedCodes, JumpedCount); }

void restoreRootJumpedPieces() { takeBackJumpedPieces(JumpedCells, JumpedCodes, JumpedCount); }

// Walks the record from the newest position back while only kings have moved since, counting a
// repetition of the searched position with the same side to move.
int checkDrawByRepetition(int who) {
  if (RepetitionHistory == nullptr || RepetitionHistoryLength < RecordBytes) return 0;
  const int newestSide = RepetitionHistory[RepetitionHistoryLength - RecordBytes];
  const bool sameAsNewest = (who == 1) != (RepetitionPondering != 0);
  const int requiredSide = sameAsNewest ? newestSide : otherSide(newestSide);
  const int whiteKings = popCount(WhiteKings);
  const int blackKings = popCount(BlackKings);
  const int countLimit = (who == 1 ? 29 : 28) - (RepetitionPondering ? 1 : 0);
  int examined = 0;
  int repetitions = 0;
  for (int offset = RepetitionHistoryLength - RecordBytes; offset >= 0; offset -= RecordBytes) {
    const uint8_t* record = RepetitionHistory + offset;
    bool identical = true;
    int recordWhiteKings = 0;
    int recordBlackKings = 0;
    for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
      if (!isPlayable(cell)) continue;
      const int32_t now = EngineBoard[cell];
      const int then = record[2 + cell - FirstSquare];
      if (then == WhiteKing) recordWhiteKings += 1;
      if (then == BlackKing) recordBlackKings += 1;
      if (now == WhiteMan || now == BlackMan) {
        if (then != now) return 0;
      } else if (then == WhiteMan || then == BlackMan) {
        return 0;
      }
      if (then != now) identical = false;
    }
    if (recordWhiteKings != whiteKings || recordBlackKings != blackKings) return 0;
    examined += 1;
    if (examined >= countLimit) return 2;
    if (record[0] == requiredSide && identical) {
      repetitions += 1;
      if (repetitions == 2) return 1;
    }
  }
  return 0;
}

void resetNodeSearch() {
  SearchDepth = '3';
  SearchPly = 0;
  PvRow = 0;
  Alpha = 0;
  Beta = ScoreTop;
  FollowPv = 0;
  StopSearch = 0;
  NodeCount = 0;
  NodeEntries = 0;
  std::memset(PvTable, 0, sizeof PvTable);
  std::memset(KillerFirstFrom, 0, sizeof KillerFirstFrom);
  std::memset(KillerFirstTo, 0, sizeof KillerFirstTo);
  std::memset(KillerSecondFrom, 0, sizeof KillerSecondFrom);
  std::memset(KillerSecondTo, 0, sizeof KillerSecondTo);
  clearHistoryScores();
  JumpedStackTop = 0;
  MaxNodeJumped.count = 0;
  MinNodeJumped.count = 0;
  RepetitionHistory = nullptr;
  RepetitionHistoryLength = 0;
  RepetitionPondering = 0;
}

}  // namespace tavrin
