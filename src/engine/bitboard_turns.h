// Counting the complete turns of a side from four bitboards alone: its steps when it has no
// capture, its jumps when none of them can go on. Owns no state; the generators' bulk count and
// perft's last two turns use it at the start of a turn, when no jumped piece stands on the board
// and the bitboards show every piece.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/capture_rules.h"
#include "engine/engine_board.h"

namespace tavrin {

constexpr uint32_t EvenRows = 0x0F0F0F0Fu, OddRows = 0xF0F0F0F0u;
constexpr uint32_t WhiteMenRows = 0x0FFFFFFFu;  // a white man is never looked for on row 7
constexpr uint32_t BlackMenRows = 0xFFFFFFF0u;  // a black man never on row 0
constexpr uint32_t WhiteCrownRow = 0xF0000000u, BlackCrownRow = 0x0000000Fu;
constexpr int NeedsGenerator = -1;  // the count of a position the bitboards cannot settle

// The four bitboards of one position, in the order of the undo record.
struct PieceBitboards {
  uint32_t whiteMen;
  uint32_t whiteKings;
  uint32_t blackMen;
  uint32_t blackKings;
};

inline PieceBitboards currentBitboards() { return {WhiteMen, WhiteKings, BlackMen, BlackKings}; }

inline void setCurrentBitboards(const PieceBitboards& b) {
  WhiteMen = b.whiteMen;
  WhiteKings = b.whiteKings;
  BlackMen = b.blackMen;
  BlackKings = b.blackKings;
}

// Bitboard shifts of every piece one diagonal step: up is towards row 7 (cell +7 and +9), down
// towards row 0. Bits that would leave the board or wrap around an edge are dropped.
inline uint32_t upSeven(uint32_t x) { return ((x & 0x0E0E0E0Eu) << 3) | ((x & OddRows) << 4); }
inline uint32_t upNine(uint32_t x) { return ((x & EvenRows) << 4) | ((x & 0x70707070u) << 5); }
inline uint32_t downSeven(uint32_t x) { return ((x & EvenRows) >> 4) | ((x & 0x70707070u) >> 3); }
inline uint32_t downNine(uint32_t x) { return ((x & 0x0E0E0E0Eu) >> 5) | ((x & OddRows) >> 4); }

// Whether some man of Side might capture. Jumped pieces are not on the bitboards, so they count
// as empty here: in the middle of a turn the answer may be a false yes, never a false no.
template <int Side>
inline bool menMightCapture(const EngineRules& rules, const PieceBitboards& b) {
  uint32_t men = Side == White ? b.whiteMen : b.blackMen;
  uint32_t takeable = Side == White ? b.blackMen : b.whiteMen;
  if (!rules.menCannotCaptureKings) takeable |= Side == White ? b.blackKings : b.whiteKings;
  uint32_t free = ~(b.whiteMen | b.whiteKings | b.blackMen | b.blackKings);
  uint32_t forward, backward;
  if (Side == White) {
    forward = upSeven(upSeven(men) & takeable) | upNine(upNine(men) & takeable);
    backward = downSeven(downSeven(men) & takeable) | downNine(downNine(men) & takeable);
  } else {
    forward = downSeven(downSeven(men) & takeable) | downNine(downNine(men) & takeable);
    backward = upSeven(upSeven(men) & takeable) | upNine(upNine(men) & takeable);
  }
  if (rules.menCaptureBackwards) forward |= backward;
  return (forward & free) != 0;
}

// The steps of flying kings along one direction (Shift), all kings at once: the rays of two
// kings never share a cell, so adding up each layer's cells counts every step once. Sets
// *capture when some ray ends on an enemy piece with a free cell behind it.
template <uint32_t (*Shift)(uint32_t)>
inline int flyingKingSteps(uint32_t kings, uint32_t enemies, uint32_t free, bool* capture) {
  int count = 0;
  uint32_t reach = kings;
  for (uint32_t ray = Shift(kings) & free; ray != 0; ray = Shift(ray) & free) {
    count += std::popcount(ray);
    reach |= ray;
  }
  if ((Shift(Shift(reach) & enemies) & free) != 0) *capture = true;
  return count;
}

// The number of moves generateMoves(Side, 0, 0) lists for the position b when Side has no
// capture there, or NeedsGenerator when it has one.
template <int Side>
inline int countStepsOnBitboards(const EngineRules& rules, const PieceBitboards& b) {
  if (menMightCapture<Side>(rules, b)) return NeedsGenerator;
  uint32_t free = ~(b.whiteMen | b.whiteKings | b.blackMen | b.blackKings);
  uint32_t men = Side == White ? b.whiteMen & WhiteMenRows : b.blackMen & BlackMenRows;
  uint32_t kings = Side == White ? b.whiteKings : b.blackKings;
  int count = Side == White
                  ? std::popcount(upSeven(men) & free) + std::popcount(upNine(men) & free)
                  : std::popcount(downSeven(men) & free) + std::popcount(downNine(men) & free);
  if (kings == 0) return count;
  uint32_t enemies = Side == White ? b.blackMen | b.blackKings : b.whiteMen | b.whiteKings;
  if (rules.shortKings) {
    uint32_t jumps = upSeven(upSeven(kings) & enemies) | upNine(upNine(kings) & enemies) |
                     downSeven(downSeven(kings) & enemies) | downNine(downNine(kings) & enemies);
    if ((jumps & free) != 0) return NeedsGenerator;
    return count + std::popcount(upSeven(kings) & free) + std::popcount(upNine(kings) & free) +
           std::popcount(downSeven(kings) & free) + std::popcount(downNine(kings) & free);
  }
  bool capture = false;
  count += flyingKingSteps<upSeven>(kings, enemies, free, &capture);
  count += flyingKingSteps<upNine>(kings, enemies, free, &capture);
  count += flyingKingSteps<downSeven>(kings, enemies, free, &capture);
  count += flyingKingSteps<downNine>(kings, enemies, free, &capture);
  return capture ? NeedsGenerator : count;
}

// The four directions of a side: 0 and 1 its men's forward steps (left, right), 2 and 3 the
// backward ones, n ^ 2 the opposite of n. White: +7, +9, -7, -9; Black: -7, -9, +7, +9.
template <int Side, int Dir>
inline uint32_t along(uint32_t x) {
  constexpr bool up = (Side == White) == (Dir < 2);
  if constexpr (Dir % 2 == 0) return up ? upSeven(x) : downSeven(x);
  else return up ? upNine(x) : downNine(x);
}
template <int Side, int Dir>
inline uint32_t back(uint32_t x) { return along<Side, Dir ^ 2>(x); }

// along<Side, Dir> as a value, for code that visits the directions in turn.
template <int Side, int Dir>
struct Along {
  uint32_t operator()(uint32_t x) const { return along<Side, Dir>(x); }
  uint32_t back(uint32_t x) const { return tavrin::back<Side, Dir>(x); }
};

// The cells of pieces that can jump along Dir over a takeable piece; ahead holds the cells
// whose neighbour along Dir is free.
template <int Side, int Dir>
inline uint32_t jumpers(uint32_t pieces, uint32_t takeable, uint32_t ahead) {
  return pieces & back<Side, Dir>(takeable & ahead);
}

// The landing cells of the jumps along Dir of the pieces that can make one.
template <int Side, int Dir>
inline uint32_t landings(uint32_t jumping) { return along<Side, Dir>(along<Side, Dir>(jumping)); }

// Under the majority rule, the jumps of Side in the position b when each ends the turn: a
// man's or a short king's single jump whose continuation test (made, like the generator's,
// before the jump, on the position as it stands) finds nothing. The complete turns are then the
// generator's list after the king priority and the majority filter, counted from the four kinds
// of jump (a man or a king takes a man or a king). NeedsGenerator for a jump that may go on, or
// a man crowned by a jump where the capture may continue as a king. ahead[n]: cells whose
// neighbour along direction n is free.
template <int Side>
inline int countSingleJumps(const EngineRules& rules, const PieceBitboards& b, uint32_t men,
                            uint32_t kings, const uint32_t ahead[4]) {
  uint32_t enemyKings = Side == White ? b.blackKings : b.whiteKings;
  uint32_t enemies = enemyKings | (Side == White ? b.blackMen : b.whiteMen);
  uint32_t manTakeable = rules.menCannotCaptureKings ? enemies & ~enemyKings : enemies;
  bool backwards = rules.menCaptureBackwards;

  uint32_t m0 = jumpers<Side, 0>(men, manTakeable, ahead[0]);
  uint32_t m1 = jumpers<Side, 1>(men, manTakeable, ahead[1]);
  uint32_t m2 = backwards ? jumpers<Side, 2>(men, manTakeable, ahead[2]) : 0;
  uint32_t m3 = backwards ? jumpers<Side, 3>(men, manTakeable, ahead[3]) : 0;
  uint32_t manLandings = landings<Side, 0>(m0) | landings<Side, 1>(m1) | landings<Side, 2>(m2) |
                         landings<Side, 3>(m3);
  constexpr uint32_t crownRow = Side == White ? WhiteCrownRow : BlackCrownRow;
  if ((manLandings & crownRow) != 0 && rules.continueAfterPromotion) return NeedsGenerator;
  // Cells from which a man could jump on: the men themselves did not move yet.
  uint32_t everywhere = ~0u;
  uint32_t manOrigins = jumpers<Side, 0>(everywhere, manTakeable, ahead[0]) |
                        jumpers<Side, 1>(everywhere, manTakeable, ahead[1]);
  if (backwards)
    manOrigins |= jumpers<Side, 2>(everywhere, manTakeable, ahead[2]) |
                  jumpers<Side, 3>(everywhere, manTakeable, ahead[3]);
  if ((manLandings & ~crownRow & manOrigins) != 0) return NeedsGenerator;
  int menJumps = std::popcount(m0) + std::popcount(m1) + std::popcount(m2) + std::popcount(m3);

  int kingJumps = 0;
  if (kings != 0) {
    uint32_t k0 = jumpers<Side, 0>(kings, enemies, ahead[0]);
    uint32_t k1 = jumpers<Side, 1>(kings, enemies, ahead[1]);
    uint32_t k2 = jumpers<Side, 2>(kings, enemies, ahead[2]);
    uint32_t k3 = jumpers<Side, 3>(kings, enemies, ahead[3]);
    uint32_t kingOrigins = jumpers<Side, 0>(everywhere, enemies, ahead[0]) |
                           jumpers<Side, 1>(everywhere, enemies, ahead[1]) |
                           jumpers<Side, 2>(everywhere, enemies, ahead[2]) |
                           jumpers<Side, 3>(everywhere, enemies, ahead[3]);
    uint32_t kingLandings = landings<Side, 0>(k0) | landings<Side, 1>(k1) |
                            landings<Side, 2>(k2) | landings<Side, 3>(k3);
    if ((kingLandings & kingOrigins) != 0) return NeedsGenerator;
    kingJumps = std::popcount(k0) + std::popcount(k1) + std::popcount(k2) + std::popcount(k3);
    if (kingJumps != 0 && rules.kingCapturePriority) menJumps = 0;
  }
  if (!rules.majorityCapture) return menJumps + kingJumps;

  // Every sequence takes one piece: the filter keeps the jumps of the greatest value, 100,000
  // plus the king bonus for taking a king plus one for a king that takes.
  int menTakeKings = 0, kingsTakeKings = 0;
  if (rules.qualityRule != 0 && enemyKings != 0) {
    uint32_t kingsOnly = manTakeable & enemyKings;
    if (menJumps != 0)
      menTakeKings = std::popcount(jumpers<Side, 0>(men, kingsOnly, ahead[0])) +
                     std::popcount(jumpers<Side, 1>(men, kingsOnly, ahead[1])) +
                     (backwards ? std::popcount(jumpers<Side, 2>(men, kingsOnly, ahead[2])) +
                                      std::popcount(jumpers<Side, 3>(men, kingsOnly, ahead[3]))
                                : 0);
    if (kingJumps != 0)
      kingsTakeKings = std::popcount(jumpers<Side, 0>(kings, enemyKings, ahead[0])) +
                       std::popcount(jumpers<Side, 1>(kings, enemyKings, ahead[1])) +
                       std::popcount(jumpers<Side, 2>(kings, enemyKings, ahead[2])) +
                       std::popcount(jumpers<Side, 3>(kings, enemyKings, ahead[3]));
  }
  int32_t kingBonus = rules.qualityRule == 1 ? 5000 : rules.qualityRule == 2 ? 5200 : 0;
  int32_t kingMover = rules.preferKingCapturer ? 1 : 0;
  const int counts[4] = {menJumps - menTakeKings, menTakeKings, kingJumps - kingsTakeKings,
                         kingsTakeKings};
  const int32_t values[4] = {0, kingBonus, kingMover, kingBonus + kingMover};
  int32_t best = -1;
  for (int n = 0; n < 4; ++n)
    if (counts[n] != 0 && values[n] > best) best = values[n];
  int kept = 0;
  for (int n = 0; n < 4; ++n)
    if (values[n] == best) kept += counts[n];
  return kept;
}

// NeighbourBits[n][i]: the bit of the cell one step from bit i in direction n (+7, +9, -7, -9),
// JumpBits[n][i] two steps; 0 off the board.
constexpr uint32_t bitAlong(int bit, int n, int steps) {
  constexpr int rowStep[4] = {1, 1, -1, -1}, columnStep[4] = {-1, 1, 1, -1};
  int row = bit / 4 + steps * rowStep[n];
  int column = 2 * (bit % 4) + (bit / 4) % 2 + steps * columnStep[n];
  if (row < 0 || row > 7 || column < 0 || column > 7) return 0;
  return 1u << (4 * row + column / 2);
}
template <int Steps>
constexpr std::array<std::array<uint32_t, 32>, 4> makeBitsAlong() {
  std::array<std::array<uint32_t, 32>, 4> table{};
  for (int n = 0; n < 4; ++n)
    for (int bit = 0; bit < 32; ++bit) table[n][bit] = bitAlong(bit, n, Steps);
  return table;
}
inline constexpr std::array<std::array<uint32_t, 32>, 4> NeighbourBits = makeBitsAlong<1>();
inline constexpr std::array<std::array<uint32_t, 32>, 4> JumpBits = makeBitsAlong<2>();

template <int Side, bool King>
int jumpsOnFrom(const EngineRules& rules, int at, uint32_t takeable, uint32_t free);

// The complete turns of a man or a short king on the cell at that jump along Dir: 0 when there
// is no such jump. takeable holds the pieces it may still take, free the empty cells. As in the
// generator a jumped piece stays on the board, blocking, until the turn ends (or leaves it at
// once under capturedRemovedAtOnce); a man that reaches its last row is crowned and stops.
template <int Side, bool King, int Dir>
inline int jumpPathsAlong(const EngineRules& rules, int at, uint32_t takeable, uint32_t free) {
  constexpr uint32_t crownRow = Side == White ? WhiteCrownRow : BlackCrownRow;
  constexpr int n = Side == White ? Dir : Dir ^ 2;  // the direction's index in +7, +9, -7, -9
  uint32_t over = NeighbourBits[n][at] & takeable;
  uint32_t land = JumpBits[n][at] & free;
  if (over == 0 || land == 0) return 0;
  if (!King && (land & crownRow) != 0) return rules.continueAfterPromotion ? NeedsGenerator : 1;
  uint32_t freeAfter = (free | (1u << at)) & ~land;
  if (rules.capturedRemovedAtOnce) freeAfter |= over;
  int further = jumpsOnFrom<Side, King>(rules, std::countr_zero(land), takeable & ~over, freeAfter);
  return further == 0 ? 1 : further;
}

// The complete turns of the piece on at that jump from there, in every direction it may take;
// NeedsGenerator when one of them needs the generator.
template <int Side, bool King>
int jumpsOnFrom(const EngineRules& rules, int at, uint32_t takeable, uint32_t free) {
  int paths[4] = {jumpPathsAlong<Side, King, 0>(rules, at, takeable, free),
                  jumpPathsAlong<Side, King, 1>(rules, at, takeable, free), 0, 0};
  if (King || rules.menCaptureBackwards) {
    paths[2] = jumpPathsAlong<Side, King, 2>(rules, at, takeable, free);
    paths[3] = jumpPathsAlong<Side, King, 3>(rules, at, takeable, free);
  }
  if ((paths[0] | paths[1] | paths[2] | paths[3]) < 0) return NeedsGenerator;
  return paths[0] + paths[1] + paths[2] + paths[3];
}

// The complete turns of the jumps of Side without the majority rule: every jump path of its men
// and short kings, followed on the bitboards to the end of the turn (only the king's jumps
// under kingCapturePriority when it has one). NeedsGenerator where the generator must decide.
template <int Side>
inline int countJumpPaths(const EngineRules& rules, const PieceBitboards& b, uint32_t men,
                          uint32_t kings) {
  uint32_t enemyKings = Side == White ? b.blackKings : b.whiteKings;
  uint32_t enemies = enemyKings | (Side == White ? b.blackMen : b.whiteMen);
  uint32_t manTakeable = rules.menCannotCaptureKings ? enemies & ~enemyKings : enemies;
  uint32_t free = ~(b.whiteMen | b.whiteKings | b.blackMen | b.blackKings);
  int kingPaths = 0;
  for (; kings != 0; kings &= kings - 1) {
    int paths = jumpsOnFrom<Side, true>(rules, std::countr_zero(kings), enemies, free);
    if (paths < 0) return NeedsGenerator;
    kingPaths += paths;
  }
  if (kingPaths != 0 && rules.kingCapturePriority) return kingPaths;
  int manPaths = 0;
  for (; men != 0; men &= men - 1) {
    int paths = jumpsOnFrom<Side, false>(rules, std::countr_zero(men), manTakeable, free);
    if (paths < 0) return NeedsGenerator;
    manPaths += paths;
  }
  return kingPaths + manPaths;
}

// The number of complete turns of Side in the position b: its steps when it has no capture,
// its jump paths when the bitboards can follow them (countJumpPaths, or countSingleJumps under
// the majority rule), else NeedsGenerator. A flying king's
// capture always needs the generator (its landing cells follow the recording rule).
template <int Side>
inline int countTurnsOnBitboards(const EngineRules& rules, const PieceBitboards& b) {
  uint32_t free = ~(b.whiteMen | b.whiteKings | b.blackMen | b.blackKings);
  uint32_t men = Side == White ? b.whiteMen & WhiteMenRows : b.blackMen & BlackMenRows;
  uint32_t kings = Side == White ? b.whiteKings : b.blackKings;
  uint32_t enemies = Side == White ? b.blackMen | b.blackKings : b.whiteMen | b.whiteKings;
  uint32_t manTakeable =
      rules.menCannotCaptureKings ? enemies & ~(Side == White ? b.blackKings : b.whiteKings)
                                  : enemies;
  bool backwards = rules.menCaptureBackwards;
  uint32_t ahead[4] = {back<Side, 0>(free), back<Side, 1>(free), 0, 0};
  if (backwards || kings != 0) {
    ahead[2] = back<Side, 2>(free);
    ahead[3] = back<Side, 3>(free);
  }
  uint32_t menCapturing = jumpers<Side, 0>(men, manTakeable, ahead[0]) |
                          jumpers<Side, 1>(men, manTakeable, ahead[1]);
  if (backwards)
    menCapturing |= jumpers<Side, 2>(men, manTakeable, ahead[2]) |
                    jumpers<Side, 3>(men, manTakeable, ahead[3]);
  int steps = 0;
  if (kings != 0) {
    if (rules.shortKings) {
      uint32_t kingsCapturing = jumpers<Side, 0>(kings, enemies, ahead[0]) |
                                jumpers<Side, 1>(kings, enemies, ahead[1]) |
                                jumpers<Side, 2>(kings, enemies, ahead[2]) |
                                jumpers<Side, 3>(kings, enemies, ahead[3]);
      if ((menCapturing | kingsCapturing) != 0)
        return rules.majorityCapture ? countSingleJumps<Side>(rules, b, men, kings, ahead)
                                     : countJumpPaths<Side>(rules, b, men & menCapturing,
                                                            kings & kingsCapturing);
      steps = std::popcount(kings & ahead[0]) + std::popcount(kings & ahead[1]) +
              std::popcount(kings & ahead[2]) + std::popcount(kings & ahead[3]);
    } else {
      bool kingCapture = false;
      steps = flyingKingSteps<upSeven>(kings, enemies, free, &kingCapture) +
              flyingKingSteps<upNine>(kings, enemies, free, &kingCapture) +
              flyingKingSteps<downSeven>(kings, enemies, free, &kingCapture) +
              flyingKingSteps<downNine>(kings, enemies, free, &kingCapture);
      if (kingCapture) return NeedsGenerator;
    }
  }
  if (menCapturing != 0)
    return rules.majorityCapture ? countSingleJumps<Side>(rules, b, men, 0, ahead)
                                 : countJumpPaths<Side>(rules, b, menCapturing, 0);
  return steps + std::popcount(men & ahead[0]) + std::popcount(men & ahead[1]);
}

// Whether Side has a capture in the position b (exact at the start of a turn).
template <int Side>
inline bool hasCaptureOnBitboards(const EngineRules& rules, const PieceBitboards& b) {
  if (menMightCapture<Side>(rules, b)) return true;
  uint32_t kings = Side == White ? b.whiteKings : b.blackKings;
  if (kings == 0) return false;
  uint32_t free = ~(b.whiteMen | b.whiteKings | b.blackMen | b.blackKings);
  uint32_t enemies = Side == White ? b.blackMen | b.blackKings : b.whiteMen | b.whiteKings;
  if (rules.shortKings)
    return ((upSeven(upSeven(kings) & enemies) | upNine(upNine(kings) & enemies) |
             downSeven(downSeven(kings) & enemies) | downNine(downNine(kings) & enemies)) &
            free) != 0;
  bool capture = false;
  flyingKingSteps<upSeven>(kings, enemies, free, &capture);
  flyingKingSteps<upNine>(kings, enemies, free, &capture);
  flyingKingSteps<downSeven>(kings, enemies, free, &capture);
  flyingKingSteps<downNine>(kings, enemies, free, &capture);
  return capture;
}

template <int Side>
inline uint32_t& menOf(PieceBitboards& b) { return Side == White ? b.whiteMen : b.blackMen; }
template <int Side>
inline uint32_t& kingsOf(PieceBitboards& b) { return Side == White ? b.whiteKings : b.blackKings; }

// The bitboards after the step from-to of piece (no capture), a man on its last row crowned.
inline PieceBitboards bitboardsAfterStep(PieceBitboards b, int32_t piece, int from, int to) {
  uint32_t path = CellBit[from] | CellBit[to];
  switch (piece) {
    case WhiteMan: {
      uint32_t crowned = CellBit[to] & WhiteCrownRow;
      b.whiteMen ^= path ^ crowned;
      b.whiteKings ^= crowned;
      break;
    }
    case BlackMan: {
      uint32_t crowned = CellBit[to] & BlackCrownRow;
      b.blackMen ^= path ^ crowned;
      b.blackKings ^= crowned;
      break;
    }
    case WhiteKing: b.whiteKings ^= path; break;
    default: b.blackKings ^= path; break;
  }
  return b;
}

}  // namespace tavrin
