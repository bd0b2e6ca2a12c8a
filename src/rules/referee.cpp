// The referee's move generator, the order of simple moves and the majority rule.
#include "rules/referee.h"

#include <algorithm>
#include <cassert>

#include "rules/game_position.h"
#include "rules/variants.h"

namespace tavrin {

namespace {

constexpr int KingDirections[4] = {7, 9, -7, -9};
constexpr int32_t ExtraJumpValue = 100000;
constexpr int32_t KingValueFlat = 5000;
constexpr int32_t KingValueEarly = 5200;
constexpr int MaxLandings = 7;

// The codes a side sees while generating. For men under menCannotCaptureKings the enemy king
// code is replaced by the enemy man code, so enemy kings only block.
struct SideCodes {
  int32_t man;
  int32_t king;
  int32_t enemyMan;
  int32_t enemyKing;
};

// A list being built: pairs written into cells, at most capacity of them.
struct StepBuilder {
  int32_t* cells;
  int capacity;
  int count = 0;
  bool capture = false;
  bool recordFlags = false;  // only the list handed out is reordered
};

}  // namespace

int32_t LegalMoveList[LegalMoveListSize] = {ListEnd};
int CaptureIsForced = 0;

namespace {

// Positions, in LegalMoveList, of the simple moves to be moved to the front.
int FlaggedSteps[MaxListSteps];
int FlaggedCount = 0;
// Values of the first jumps under the majority rule.
int32_t FirstJumpValues[MaxListSteps];
// The stack of working lists of the majority evaluation: level n holds the continuations of
// the jump evaluated at depth n while the levels above are still being walked.
int32_t WorkingLists[MaxSequenceDepth][2 * MaxPieceSteps + 1];

// A cell of GameBoard; anything outside the array reads as a blocking cell.
int32_t at(int cell) { return cell >= 0 && cell < BoardCells ? GameBoard[cell] : Blocked; }

SideCodes kingCodes(int side) {
  if (side == White) return {WhiteMan, WhiteKing, BlackMan, BlackKing};
  return {BlackMan, BlackKing, WhiteMan, WhiteKing};
}

SideCodes manCodes(int side) {
  SideCodes codes = kingCodes(side);
  if (RuleSet.menCannotCaptureKings) codes.enemyKing = codes.enemyMan;
  return codes;
}

bool isEnemy(int32_t code, const SideCodes& codes) {
  return code == codes.enemyMan || code == codes.enemyKing;
}

int promotionRow(int side) { return side == White ? 7 : 0; }
int forwardStep(int side, int which) { return (side == White ? 1 : -1) * (which == 0 ? 7 : 9); }

// A short jump from cell in direction dir: an adjacent enemy piece with an empty square beyond.
bool shortJumpFrom(int cell, int dir, const SideCodes& codes) {
  return isEnemy(at(cell + dir), codes) && at(cell + 2 * dir) == Empty;
}

// A flying jump from cell in direction dir: over empty squares to an enemy piece with an empty
// square beyond it.
bool flyingJumpFrom(int cell, int dir, const SideCodes& codes) {
  int next = cell + dir;
  while (at(next) == Empty) next += dir;
  return isEnemy(at(next), codes) && at(next + dir) == Empty;
}

void addStep(StepBuilder& list, int32_t from, int32_t to) {
  assert(list.count < list.capacity);
  if (list.count >= list.capacity) return;
  list.cells[2 * list.count] = from;
  list.cells[2 * list.count + 1] = to;
  ++list.count;
}

// Simple moves count only while no capture has been found.
void addSimpleMove(StepBuilder& list, int32_t from, int32_t to, bool flagged) {
  if (list.capture) return;
  if (flagged && list.recordFlags && list.count < list.capacity)
    FlaggedSteps[FlaggedCount++] = list.count;
  addStep(list, from, to);
}

// The first capture found drops every simple move listed so far.
void addCapture(StepBuilder& list, int32_t from, int32_t to, bool continues) {
  if (!list.capture) {
    list.capture = true;
    list.count = 0;
    if (list.recordFlags) FlaggedCount = 0;
  }
  addStep(list, continues ? from + ContinuesMark : from, to);
}

// Whether a simple man's move from s by d goes to the front of the list: in Normal style a
// one-for-one exchange (the enemy man takes on t, the own man behind retakes and the enemy
// cannot go on over it); in Anti style a move the enemy man can take at once.
bool isFlaggedManMove(int side, int s, int d, const SideCodes& codes) {
  int t = s + d;
  int e = d == forwardStep(side, 0) ? forwardStep(side, 1) : forwardStep(side, 0);
  int32_t enemyMan = kingCodes(side).enemyMan;
  if (Style == StyleAnti)
    return at(t + d) == enemyMan || (at(t + e) == enemyMan && at(t - e) == Empty);
  return at(t + d) == enemyMan && at(s - d) == codes.man && at(s - 2 * d) != Empty;
}

// Whether a man's jump in direction d landing on t goes on from t.
bool manJumpContinues(int side, int t, int d, const SideCodes& codes) {
  if (rowOf(t) == promotionRow(side)) {
    if (!RuleSet.continueAfterPromotion) return false;
    // A man reaches its last row only by a forward jump; the one way on is the backward
    // direction that does not lead back over the piece just jumped.
    int other = d == forwardStep(side, 0) ? -forwardStep(side, 1) : -forwardStep(side, 0);
    if (RuleSet.passThroughAsMan) return shortJumpFrom(t, other, codes);
    if (RuleSet.shortKings) return shortJumpFrom(t, other, kingCodes(side));
    return flyingJumpFrom(t, other, kingCodes(side));
  }
  for (int which = 0; which < 2; ++which) {
    int forward = forwardStep(side, which);
    if (forward != -d && shortJumpFrom(t, forward, codes)) return true;
    if (RuleSet.menCaptureBackwards && -forward != -d && shortJumpFrom(t, -forward, codes))
      return true;
  }
  return false;
}

void manCapture(StepBuilder& list, int side, int s, int d, const SideCodes& codes) {
  if (shortJumpFrom(s, d, codes))
    addCapture(list, s, s + 2 * d, manJumpContinues(side, s + 2 * d, d, codes));
}

// Men move forwards only; they capture forwards, and backwards under menCaptureBackwards.
void generateManSteps(StepBuilder& list, int side, int s) {
  const SideCodes codes = manCodes(side);
  for (int which = 0; which < 2; ++which) {
    int d = forwardStep(side, which);
    if (at(s + d) == Empty) addSimpleMove(list, s, s + d, isFlaggedManMove(side, s, d, codes));
    manCapture(list, side, s, d, codes);
  }
  if (RuleSet.menCaptureBackwards) {
    manCapture(list, side, s, -forwardStep(side, 0), codes);
    manCapture(list, side, s, -forwardStep(side, 1), codes);
  }
}

// Whether a king that started on s and jumped the piece on captured in direction d, landing on
// landing, can capture again from there. Straight back is tested only when jumped pieces leave
// the board at once; its start and the captured square then count as empty.
bool kingJumpContinues(int s, int captured, int landing, int d, const SideCodes& codes) {
  for (int dir : KingDirections) {
    if (dir == -d) continue;
    bool jump = RuleSet.shortKings ? shortJumpFrom(landing, dir, codes)
                                   : flyingJumpFrom(landing, dir, codes);
    if (jump) return true;
  }
  if (!RuleSet.capturedRemovedAtOnce || RuleSet.shortKings) return false;
  int next = landing - d;
  while (at(next) == Empty || next == s || next == captured) next -= d;
  return isEnemy(at(next), codes) && at(next - d) == Empty;
}

void generateKingSteps(StepBuilder& list, int side, int s) {
  const SideCodes codes = kingCodes(side);
  for (int d : KingDirections) {
    int next = s + d;
    while (at(next) == Empty) {
      addSimpleMove(list, s, next, false);
      next += d;
      if (RuleSet.shortKings) break;
    }
    if (RuleSet.shortKings && next != s + d) continue;  // a short king jumps adjacent pieces only
    if (!isEnemy(at(next), codes) || at(next + d) != Empty) continue;
    int captured = next;
    int landings[MaxLandings];
    bool continues[MaxLandings];
    int landingCount = 0;
    bool anyContinues = false;
    for (int landing = captured + d; at(landing) == Empty && landingCount < MaxLandings;
         landing += d) {
      landings[landingCount] = landing;
      continues[landingCount] = kingJumpContinues(s, captured, landing, d, codes);
      anyContinues = anyContinues || continues[landingCount];
      ++landingCount;
      if (RuleSet.shortKings || RuleSet.kingStopsBehind) break;
    }
    // When some landing squares let the capture go on, only those are legal.
    for (int i = 0; i < landingCount; ++i)
      if (!anyContinues || continues[i]) addCapture(list, s, landings[i], continues[i]);
  }
}

void generatePieceSteps(StepBuilder& list, int side, int cell) {
  int32_t code = at(cell);
  SideCodes codes = kingCodes(side);
  if (code == codes.king) generateKingSteps(list, side, cell);
  else if (code == codes.man) generateManSteps(list, side, cell);
}

// All kings of the side first, then all men, each row by row from the side's promotion row
// backwards, each row from column 0 to 7.
void generateSideSteps(StepBuilder& list, int side) {
  const SideCodes codes = kingCodes(side);
  for (int pass = 0; pass < 2; ++pass) {
    bool kings = pass == 0;
    if (!kings && RuleSet.kingCapturePriority && list.capture) return;
    for (int i = 0; i < 8; ++i) {
      int row = side == White ? 7 - i : i;
      if (!kings && row == promotionRow(side)) continue;
      for (int column = 0; column < 8; ++column) {
        int cell = cellOf(row, column);
        if (!isPlayable(cell)) continue;
        if (kings && GameBoard[cell] == codes.king) generateKingSteps(list, side, cell);
        if (!kings && GameBoard[cell] == codes.man) generateManSteps(list, side, cell);
      }
    }
  }
}

// The flagged simple moves go to the front: the k-th flagged move swaps with the k-th entry.
void moveFlaggedStepsToFront(StepBuilder& list) {
  for (int k = 0; k < FlaggedCount; ++k) {
    int from = FlaggedSteps[k];
    std::swap(list.cells[2 * k], list.cells[2 * from]);
    std::swap(list.cells[2 * k + 1], list.cells[2 * from + 1]);
  }
}

int32_t capturedKingValue(int jumpsBefore) {
  if (RuleSet.qualityRule == 1) return KingValueFlat;
  if (RuleSet.qualityRule == 2) return KingValueEarly - jumpsBefore;
  return 0;
}

// The code of a piece after it lands on to: a man on its promotion row becomes a king, unless
// it goes on capturing as a man under passThroughAsMan.
int32_t codeAfterLanding(int side, int32_t piece, int to, bool continues) {
  if (isKing(piece) || rowOf(to) != promotionRow(side)) return piece;
  if (continues && RuleSet.passThroughAsMan) return piece;
  return kingCodes(side).king;
}

// The value of the rest of a sequence that begins with the jump from -> to, jumpsBefore jumps
// having been made before it: the jump is played on GameBoard (the jumped piece marked, or
// taken off under capturedRemovedAtOnce), the best continuation is evaluated on the working
// list of this level, and the board is put back.
int32_t sequenceValue(int side, int level, int32_t from, int32_t to, bool continues,
                      int jumpsBefore) {
  assert(level < MaxSequenceDepth);
  if (level >= MaxSequenceDepth) return 0;
  int dir = DirectionTable[from][to];
  assert(dir != 0);
  int captured = from + dir;
  while (captured != to && GameBoard[captured] == Empty) captured += dir;
  assert(captured != to);
  const int32_t piece = GameBoard[from];
  const int32_t capturedCode = GameBoard[captured];
  const int32_t landingCode = GameBoard[to];

  int32_t value = jumpsBefore > 0 ? ExtraJumpValue : 0;
  if (isKing(capturedCode)) value += capturedKingValue(jumpsBefore);
  if (!continues) return value;

  GameBoard[from] = Empty;
  GameBoard[captured] = RuleSet.capturedRemovedAtOnce ? Empty : capturedCode * JumpedFactor;
  GameBoard[to] = codeAfterLanding(side, piece, to, continues);

  StepBuilder next{WorkingLists[level], MaxPieceSteps};
  generatePieceSteps(next, side, to);
  int32_t best = 0;
  if (next.capture) {
    for (int i = 0; i < next.count; ++i) {
      int32_t nextFrom = next.cells[2 * i];
      bool nextContinues = nextFrom > ContinuesMark;
      if (nextContinues) nextFrom -= ContinuesMark;
      best = std::max(best, sequenceValue(side, level + 1, nextFrom, next.cells[2 * i + 1],
                                          nextContinues, jumpsBefore + 1));
    }
  }

  GameBoard[to] = landingCode;
  GameBoard[captured] = capturedCode;
  GameBoard[from] = piece;
  return value + best;
}

// Keeps only the first jumps of greatest value, in list order.
void applyMajorityRule(StepBuilder& list, int side) {
  int32_t best = 0;
  for (int i = 0; i < list.count; ++i) {
    int32_t from = list.cells[2 * i];
    bool continues = from > ContinuesMark;
    if (continues) from -= ContinuesMark;
    int32_t value = sequenceValue(side, 0, from, list.cells[2 * i + 1], continues, 0);
    if (RuleSet.preferKingCapturer && isKing(GameBoard[from])) value += 1;
    FirstJumpValues[i] = value;
    best = std::max(best, value);
  }
  int kept = 0;
  for (int i = 0; i < list.count; ++i) {
    if (FirstJumpValues[i] != best) continue;
    list.cells[2 * kept] = list.cells[2 * i];
    list.cells[2 * kept + 1] = list.cells[2 * i + 1];
    ++kept;
  }
  list.count = kept;
}

}  // namespace

void listLegalMoves(int side, int singlePiece, int32_t square) {
  // The majority evaluation walks jumps with DirectionTable; a caller that runs before
  // start-up has built it still gets the right answer.
  if (DirectionTable[FirstSquare][LastSquare] == 0) buildDirectionTable();
  StepBuilder list{LegalMoveList, MaxListSteps};
  list.recordFlags = true;
  FlaggedCount = 0;
  if (singlePiece) {
    if (isPlayable(square)) generatePieceSteps(list, side, square);
  } else {
    generateSideSteps(list, side);
  }
  if (!list.capture) moveFlaggedStepsToFront(list);
  if (list.capture && RuleSet.majorityCapture && list.count >= 2) applyMajorityRule(list, side);
  LegalMoveList[2 * list.count] = ListEnd;
  CaptureIsForced = list.capture ? 1 : 0;
}

int legalStepCount() {
  int count = 0;
  while (count < MaxListSteps && LegalMoveList[2 * count] != ListEnd) ++count;
  return count;
}

void resetReferee() {
  LegalMoveList[0] = ListEnd;
  CaptureIsForced = 0;
}

}  // namespace tavrin
