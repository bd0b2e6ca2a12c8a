// The engine's capture rules: when a man or a king can jump, where a king may land, when a jump
// carries ContinuesMark, and the majority filter with its counting make. Owns the majority state
// and the root's jumped-piece list; the jump routines below are inlined into the generators.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/engine_board.h"
#include "rules/variants.h"

namespace tavrin {

constexpr int32_t PieceValueInSequence = 100000;  // per piece taken, in SequenceValue
// A sequence takes each enemy piece at most once; the list keeps room to spare.
constexpr int JumpedListSize = 64;

extern int32_t SequenceValue;   // value of the capture sequence made so far under filterMajority
extern int ProbeDepth;          // nesting depth of filterMajority, 0 at its top level
extern int32_t JumpedCells[JumpedListSize];  // the root's jumped-piece list
extern int32_t JumpedCodes[JumpedListSize];
extern int JumpedCount;

// Keeps, in the newest list (captures of side, generated with singlePiece and cell), only the
// moves that begin a capture sequence of the greatest value, and returns that value. The caller
// sets ProbeDepth to 0 first.
int32_t filterMajority(int side, int singlePiece, int cell);

// Makes one jump like makeMove (without the score) on the root's jumped-piece list and adds the
// value of the piece it takes to SequenceValue.
void makeJumpCounting(int from, int to, int isCapture, int continues);

// Clears the majority state and the root's jumped-piece list.
void resetCaptureRules();

// ---- The jump routines shared by the generators (hot path, inlined) ----

// The generators read the rule flags of the current variant where they need them.
using EngineRules = RuleFlags;

inline const EngineRules& loadEngineRules() { return RuleSet; }

// Codes and directions of one side. left and right are the man's forward steps.
template <int Side>
struct SideCodes;
template <>
struct SideCodes<White> {
  static constexpr int32_t man = WhiteMan, king = WhiteKing, oppMan = BlackMan, oppKing = BlackKing;
  static constexpr int32_t oppMask = 4;
  static constexpr int left = 7, right = 9;
  static constexpr bool onLastRow(int cell) { return cell > 65; }
};
template <>
struct SideCodes<Black> {
  static constexpr int32_t man = BlackMan, king = BlackKing, oppMan = WhiteMan, oppKing = WhiteKing;
  static constexpr int32_t oppMask = 1;
  static constexpr int left = -7, right = -9;
  static constexpr bool onLastRow(int cell) { return cell < 16; }
};

constexpr int KingDirections[4] = {7, 9, -7, -9};

// Writes moves into the list being built. The first capture drops the steps written so far.
struct ListWriter {
  uint32_t* start;
  uint32_t* write;
  bool captureFound;
  bool stepFound;

  void put(uint32_t from, uint32_t to) {
    write[0] = from;
    write[1] = to;
    write += 2;
  }
  void beginCapture() {
    if (!captureFound) {
      write = start;
      captureFound = true;
    }
    stepFound = true;
  }
};

// A man of Side may take the piece v: any enemy piece, or only an enemy man under
// menCannotCaptureKings.
template <int Side>
inline bool manMayTake(const EngineRules& rules, int32_t v) {
  using C = SideCodes<Side>;
  return rules.menCannotCaptureKings ? v == C::oppMan : (v & C::oppMask) != 0;
}

// A man of Side on b can jump in direction d: the next cell holds a piece it may take and the
// one beyond is empty.
template <int Side>
inline bool manCanJump(const EngineRules& rules, int b, int d) {
  return manMayTake<Side>(rules, EngineBoard[b + d]) && EngineBoard[b + 2 * d] == Empty;
}

// The continuation test of a man jumping in direction d onto b, run before the jump is made.
template <int Side>
inline bool manJumpContinues(const EngineRules& rules, int b, int d) {
  using C = SideCodes<Side>;
  const int32_t* board = EngineBoard;
  if (!C::onLastRow(b)) {
    if (manCanJump<Side>(rules, b, C::left) || manCanJump<Side>(rules, b, C::right)) return true;
    return rules.menCaptureBackwards &&
           (manCanJump<Side>(rules, b, -C::left) || manCanJump<Side>(rules, b, -C::right));
  }
  if (!rules.continueAfterPromotion) return false;
  // From the last row the only new line is the other backward diagonal.
  int e = d == C::left ? -C::right : -C::left;
  int x = b + e;
  if (!rules.shortKings && !rules.passThroughAsMan)
    while (board[x] == Empty) x += e;
  return (board[x] & C::oppMask) != 0 && board[x + e] == Empty;
}

// Records the jump of the man on a in direction d (the caller has checked the jumped piece and
// the empty landing cell), with ContinuesMark when the capture must go on.
template <int Side>
inline void recordManJump(ListWriter& list, const EngineRules& rules, int a, int d) {
  int b = a + 2 * d;
  bool continues = manJumpContinues<Side>(rules, b, d);
  list.beginCapture();
  list.put(uint32_t(continues ? a + ContinuesMark : a), uint32_t(b));
}

// Tries the jump of the man on a over a + d.
template <int Side>
inline void tryManJump(ListWriter& list, const EngineRules& rules, int a, int d) {
  if (manCanJump<Side>(rules, a, d)) recordManJump<Side>(list, rules, a, d);
}

// The cells a flying king sees along each direction (+7, +9, -7, -9), and the cell one step on,
// as bitboards per bit. Index 32 stands for "no piece on the line" and holds nothing.
struct KingLines {
  std::array<std::array<uint32_t, 33>, 4> ray{};
  std::array<std::array<uint32_t, 33>, 4> step{};
};

constexpr KingLines makeKingLines() {
  KingLines lines;
  for (int d = 0; d < 4; ++d)
    for (int bit = 0; bit < 32; ++bit) {
      const int cell = BitCell[bit], direction = KingDirections[d];
      if (isPlayable(cell + direction)) lines.step[d][bit] = CellBit[cell + direction];
      for (int x = cell + direction; isPlayable(x); x += direction) lines.ray[d][bit] |= CellBit[x];
    }
  return lines;
}

inline constexpr KingLines FlyingKingLines = makeKingLines();

// The bit of the first piece of occupied on the line from bit king in direction (an index of
// KingDirections), or 32. Bits rise with the cell, so the nearest piece is the lowest bit along
// +7 and +9, the highest along the other two.
inline int firstPieceOnLine(int direction, int king, uint32_t occupied) {
  const uint32_t pieces = FlyingKingLines.ray[direction][king] & occupied;
  if (direction < 2) return std::countr_zero(pieces);
  return pieces == 0 ? 32 : 31 - std::countl_zero(pieces);
}

// The bit of the enemy piece a flying king on bit king can take along direction, or -1: the
// first piece of its line is an enemy with a free cell behind it (exact when the board holds no
// jumped piece).
inline int takeableOnLine(int direction, int king, uint32_t enemies, uint32_t free) {
  const int first = firstPieceOnLine(direction, king, ~free);
  const bool takeable = ((enemies >> (first & 31)) & 1) != 0 &&
                        (FlyingKingLines.step[direction][first] & free) != 0;
  return takeable ? first : -1;
}

// The king that jumps from k over x in direction d and lands on L can capture again: in the
// three directions other than -d, and under capturedRemovedAtOnce also back along its own line
// (k and x will be empty once the jump is made).
template <int Side>
inline bool kingJumpContinues(const EngineRules& rules, int k, int x, int d, int L) {
  using C = SideCodes<Side>;
  const int32_t* board = EngineBoard;
  for (int e : KingDirections) {
    if (e == -d) continue;
    int y = L + e;
    if (!rules.shortKings)
      while (board[y] == Empty) y += e;
    if ((board[y] & C::oppMask) != 0 && board[y + e] == Empty) return true;
  }
  if (rules.capturedRemovedAtOnce && !rules.shortKings) {
    int y = L - d;
    while (board[y] == Empty || y == k || y == x) y -= d;
    return (board[y] & C::oppMask) != 0 && board[y - d] == Empty;
  }
  return false;
}

// The index of direction d in KingDirections.
constexpr int directionIndex(int d) { return d == 7 ? 0 : d == 9 ? 1 : d == -7 ? 2 : 3; }

// kingJumpContinues for a flying king at the start of its turn, when the bitboards show every
// piece: the first piece of each line is looked up instead of walked to.
template <int Side>
inline bool flyingKingJumpContinues(const EngineRules& rules, int k, int x, int d, int L) {
  const uint32_t enemies = Side == White ? BlackMen | BlackKings : WhiteMen | WhiteKings;
  const uint32_t free = ~(WhiteMen | WhiteKings | BlackMen | BlackKings);
  const int landing = std::countr_zero(CellBit[L]);
  const int back = directionIndex(-d);
  for (int direction = 0; direction < 4; ++direction)
    if (direction != back && takeableOnLine(direction, landing, enemies, free) >= 0) return true;
  if (rules.capturedRemovedAtOnce) {
    const uint32_t passed = CellBit[k] | CellBit[x];
    return takeableOnLine(back, landing, enemies, free | passed) >= 0;
  }
  return false;
}

// Records the capture of the king on k over x in direction d (the caller has checked that x
// holds an enemy piece with an empty cell behind it). Per captured piece the list keeps every
// landing cell when none leads on, else only those that do, nearest first. TurnStart: no jumped
// piece stands on the board, so a flying king's lines can be read from the bitboards.
template <int Side, bool TurnStart = false>
inline void recordKingCapture(ListWriter& list, const EngineRules& rules, int k, int x, int d) {
  list.beginCapture();
  uint32_t* directionStart = list.write;
  bool continuing = false;
  int L = x + d;
  for (;;) {
    const bool continues = TurnStart && !rules.shortKings
                               ? flyingKingJumpContinues<Side>(rules, k, x, d, L)
                               : kingJumpContinues<Side>(rules, k, x, d, L);
    if (continues) {
      if (!continuing) {
        list.write = directionStart;
        continuing = true;
      }
      list.put(uint32_t(k + ContinuesMark), uint32_t(L));
    } else if (!continuing) {
      list.put(uint32_t(k), uint32_t(L));
    }
    if (rules.shortKings || rules.kingStopsBehind) break;
    L += d;
    if (EngineBoard[L] != Empty) break;
  }
}

// Records every capture of the king on k, directions +7, +9, -7, -9.
template <int Side>
inline void recordKingCaptures(ListWriter& list, const EngineRules& rules, int k) {
  using C = SideCodes<Side>;
  const int32_t* board = EngineBoard;
  for (int d : KingDirections) {
    int x = k + d;
    if (!rules.shortKings)
      while (board[x] == Empty) x += d;
    if ((board[x] & C::oppMask) != 0 && board[x + d] == Empty)
      recordKingCapture<Side>(list, rules, k, x, d);
  }
}

}  // namespace tavrin
