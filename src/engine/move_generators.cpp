// The full and the forcing move generators, for both sides and both styles.
#include "engine/move_generators.h"

#include <bit>

#include "engine/bitboard_turns.h"
#include "engine/capture_rules.h"
#include "engine/engine_board.h"
#include "rules/variants.h"

namespace tavrin {

int32_t GenOwnMan = WhiteMan;
int32_t GenOwnKing = WhiteKing;
int32_t GenOppMan = BlackMan;
int GenCaptureFound = 0;
int GenStepFound = 0;
int GenWriteIndex = 0;

namespace {

// Opens a list at MoveStackTop. The capacity check makes sure no list can pass the end.
ListWriter openList() {
  TAVRIN_CHECK(MoveStackTop >= 0 && MoveStackTop + MaxListWords <= MoveStackSize);
  uint32_t* start = MoveStack + MoveStackTop;
  return {start, start, false, GenStepFound != 0};
}

// Writes (ListEnd, start) behind the moves and leaves the generator state as the list made it.
void closeList(const ListWriter& list) {
  uint32_t start = uint32_t(list.start - MoveStack);
  list.write[0] = uint32_t(ListEnd);
  list.write[1] = start;
  GenWriteIndex = int(list.write - MoveStack);
  MoveStackTop = GenWriteIndex + 2;
  GenCaptureFound = list.captureFound ? 1 : 0;
  GenStepFound = list.stepFound ? 1 : 0;
  LastListIsCapture = GenCaptureFound;
}

template <int Side>
void setSideCodes() {
  using C = SideCodes<Side>;
  GenOwnMan = C::man;
  GenOwnKing = C::king;
  GenOppMan = C::oppMan;
}

// Anti style: the man stepping from c by d can be taken at once by an enemy man (it would jump
// from beyond the target to c, or across from the side to the cell beside c).
template <int Side>
inline bool stepOffersMan(int c, int d) {
  using C = SideCodes<Side>;
  const int32_t* board = EngineBoard;
  int t = c + d;
  int across = d == C::left ? C::right : C::left;
  return board[t + d] == C::oppMan || (board[t + across] == C::oppMan && board[t - across] == Empty);
}

// Every move of one king: per direction its steps (while no capture is listed), then its capture.
template <int Side>
inline void generateKingMoves(ListWriter& list, const EngineRules& rules, int k) {
  using C = SideCodes<Side>;
  const int32_t* board = EngineBoard;
  for (int d : KingDirections) {
    int x = k + d;
    if (rules.shortKings) {
      if (board[x] == Empty) {
        if (!list.captureFound) list.put(uint32_t(k), uint32_t(x));
        continue;
      }
    } else {
      while (board[x] == Empty) {
        if (!list.captureFound) list.put(uint32_t(k), uint32_t(x));
        x += d;
      }
    }
    if ((board[x] & C::oppMask) != 0 && board[x + d] == Empty)
      recordKingCapture<Side, true>(list, rules, k, x, d);
  }
}

// Anti style, a list of steps: the marked steps go to the front, losing their mark.
void bringSacrificesForward(const ListWriter& list) {
  uint32_t* front = list.start;
  for (uint32_t* move = list.start; move != list.write; move += 2) {
    if (move[0] <= SacrificeMark) continue;
    uint32_t from = move[0] - SacrificeMark, to = move[1];
    move[0] = front[0];
    move[1] = front[1];
    front[0] = from;
    front[1] = to;
    front += 2;
  }
}

// The men of Side that have a jump, from the bitboards (exact at the start of a turn, when no
// jumped piece stands on the board).
template <int Side>
inline uint32_t menWithJumps(const EngineRules& rules, uint32_t men, uint32_t free) {
  uint32_t takeable = Side == White ? BlackMen : WhiteMen;
  if (!rules.menCannotCaptureKings) takeable |= Side == White ? BlackKings : WhiteKings;
  // up: cells whose neighbour towards row 7 is takeable with a free cell beyond; down likewise.
  auto up = [&] {
    return downSeven(takeable & downSeven(free)) | downNine(takeable & downNine(free));
  };
  auto down = [&] { return upSeven(takeable & upSeven(free)) | upNine(takeable & upNine(free)); };
  uint32_t jumpers = Side == White ? up() : down();
  if (rules.menCaptureBackwards) jumpers |= Side == White ? down() : up();
  return men & jumpers;
}

// The steps of the men, in visiting order, from the bitboards: each move is written and kept
// only when its target is free.
template <int Side, bool Anti>
inline void menStepsFromBitboards(ListWriter& list, uint32_t men, uint32_t free) {
  using C = SideCodes<Side>;
  uint32_t left = men & (Side == White ? downSeven(free) : upSeven(free));
  uint32_t right = men & (Side == White ? downNine(free) : upNine(free));
  uint32_t movers = left | right;
  uint32_t* w = list.write;
  auto emit = [&](int bit) {
    int c = BitCell[bit];
    uint32_t leftFrom = uint32_t(c), rightFrom = uint32_t(c);
    if (Anti) {
      if (stepOffersMan<Side>(c, C::left)) leftFrom += SacrificeMark;
      if (stepOffersMan<Side>(c, C::right)) rightFrom += SacrificeMark;
    }
    w[0] = leftFrom;
    w[1] = uint32_t(c + C::left);
    w += 2 * ((left >> bit) & 1);
    w[0] = rightFrom;
    w[1] = uint32_t(c + C::right);
    w += 2 * ((right >> bit) & 1);
  };
  if (Side == White) {
    // Most advanced row first, ascending within a row; rows without a mover are skipped.
    while (movers != 0) {
      int rowBase = (31 - std::countl_zero(movers)) & ~3;
      for (uint32_t nibble = (movers >> rowBase) & 15; nibble != 0; nibble &= nibble - 1)
        emit(rowBase + std::countr_zero(nibble));
      movers &= ~(15u << rowBase);
    }
  } else {
    // Rows 1 up to 7, ascending: plain bit order.
    for (; movers != 0; movers &= movers - 1) emit(std::countr_zero(movers));
  }
  list.write = w;
}

// The jumps of the men that have one, in visiting order.
template <int Side>
inline void menJumps(ListWriter& list, const EngineRules& rules, uint32_t jumpers) {
  auto jumpsOf = [&](int c) {
    using C = SideCodes<Side>;
    tryManJump<Side>(list, rules, c, C::left);
    tryManJump<Side>(list, rules, c, C::right);
    if (rules.menCaptureBackwards) {
      tryManJump<Side>(list, rules, c, -C::left);
      tryManJump<Side>(list, rules, c, -C::right);
    }
  };
  if (Side == White) {
    while (jumpers != 0) {
      int rowBase = (31 - std::countl_zero(jumpers)) & ~3;
      for (uint32_t nibble = (jumpers >> rowBase) & 15; nibble != 0; nibble &= nibble - 1)
        jumpsOf(BitCell[rowBase + std::countr_zero(nibble)]);
      jumpers &= ~(15u << rowBase);
    }
  } else {
    for (; jumpers != 0; jumpers &= jumpers - 1) jumpsOf(BitCell[std::countr_zero(jumpers)]);
  }
}

// All moves of the side. Kings first (their steps and captures per direction), then the men:
// their jumps when any man or king can capture, else their steps. Recording the first capture
// drops the steps listed before it, so the list is the same as visiting every piece once.
template <int Side, bool Anti>
void generateAllMoves(const EngineRules& rules) {
  setSideCodes<Side>();
  ListWriter list = openList();
  uint32_t kings = Side == White ? WhiteKings : BlackKings;
  for (; kings != 0; kings &= kings - 1)
    generateKingMoves<Side>(list, rules, BitCell[std::countr_zero(kings)]);
  if (!(list.captureFound && rules.kingCapturePriority)) {
    // White men are never looked for on row 7, black men never on row 0.
    uint32_t men = Side == White ? WhiteMen & WhiteMenRows : BlackMen & BlackMenRows;
    uint32_t free = ~(WhiteMen | WhiteKings | BlackMen | BlackKings);
    uint32_t jumpers = menWithJumps<Side>(rules, men, free);
    if (jumpers != 0) menJumps<Side>(list, rules, jumpers);
    else if (!list.captureFound) menStepsFromBitboards<Side, Anti>(list, men, free);
  }
  closeList(list);
  if (Anti && !list.captureFound) bringSacrificesForward(list);
}

template <int Side>
void generatePieceJumps(const EngineRules& rules, int cell) {
  using C = SideCodes<Side>;
  setSideCodes<Side>();
  ListWriter list = openList();
  int32_t piece = cell >= FirstSquare && cell <= LastSquare ? EngineBoard[cell] : Empty;
  if (piece == C::man) {
    tryManJump<Side>(list, rules, cell, C::left);
    tryManJump<Side>(list, rules, cell, C::right);
    if (rules.menCaptureBackwards) {
      tryManJump<Side>(list, rules, cell, -C::left);
      tryManJump<Side>(list, rules, cell, -C::right);
    }
  } else if (piece == C::king) {
    recordKingCaptures<Side>(list, rules, cell);
  }
  closeList(list);
}

// The forcing list's single non-capturing move always stands at the list start.
inline void putForcingStep(ListWriter& list, int from, int to) {
  list.write = list.start;
  list.put(uint32_t(from), uint32_t(to));
  list.stepFound = true;
}

// The forcing generator's jumps of one man, lower landing cell first, tried only where the
// bitboard shows a piece to jump.
template <int Side>
inline void forcingManJumps(ListWriter& list, const EngineRules& rules, int c, uint32_t jumpable) {
  const int32_t* board = EngineBoard;
  constexpr int first = Side == White ? 7 : -9, second = Side == White ? 9 : -7;
  if ((jumpable & CellBit[c + first]) && board[c + 2 * first] == Empty)
    recordManJump<Side>(list, rules, c, first);
  if ((jumpable & CellBit[c + second]) && board[c + 2 * second] == Empty)
    recordManJump<Side>(list, rules, c, second);
  if (rules.menCaptureBackwards) {
    constexpr int third = Side == White ? -9 : 7, fourth = Side == White ? -7 : 9;
    if ((jumpable & CellBit[c + third]) && board[c + 2 * third] == Empty)
      recordManJump<Side>(list, rules, c, third);
    if ((jumpable & CellBit[c + fourth]) && board[c + 2 * fourth] == Empty)
      recordManJump<Side>(list, rules, c, fourth);
  }
}

// The forcing moves of one king: its captures, else its first step while the list has none. A
// flying king's captures start from the first piece of each line, taken from the bitboards.
template <int Side>
void forcingKing(ListWriter& list, const EngineRules& rules, int king, uint32_t enemies,
                 uint32_t free) {
  const int k = BitCell[king];
  if (rules.shortKings) {
    recordKingCaptures<Side>(list, rules, k);
  } else {
    for (int direction = 0; direction < 4; ++direction) {
      const int taken = takeableOnLine(direction, king, enemies, free);
      if (taken >= 0)
        recordKingCapture<Side, true>(list, rules, k, BitCell[taken], KingDirections[direction]);
    }
  }
  if (list.stepFound) return;
  for (int d : KingDirections)
    if (EngineBoard[k + d] == Empty) {
      putForcingStep(list, k, k + d);
      return;
    }
}

// The first man of a step mask in the forcing visiting order: White from the most advanced row
// down, ascending within a row; Black in ascending bit order.
template <int Side>
inline int firstForcingBit(uint32_t bits) {
  if (Side == Black) return std::countr_zero(bits);
  int rowBase = (31 - std::countl_zero(bits)) & ~3;
  return rowBase + std::countr_zero((bits >> rowBase) & 15);
}

// The forcing step of the first man in bits (a mask of men that can step): the right forward
// cell wins over the left one.
template <int Side>
inline void putFirstManStep(ListWriter& list, uint32_t bits, uint32_t rightMovers) {
  using C = SideCodes<Side>;
  int bit = firstForcingBit<Side>(bits) & 31;  // bits is never empty; the mask tells the compiler
  int c = BitCell[bit];
  putForcingStep(list, c, c + (((rightMovers >> bit) & 1) != 0 ? C::right : C::left));
}

// Whether some king can capture (exact when the board holds no jumped piece): a short king's
// neighbour is an enemy with a free cell behind it, or a flying king's line meets one first.
inline bool kingsMayCapture(const EngineRules& rules, uint32_t kings, uint32_t enemies,
                            uint32_t free) {
  if (rules.shortKings)
    return ((upSeven(upSeven(kings) & enemies) | upNine(upNine(kings) & enemies) |
             downSeven(downSeven(kings) & enemies) | downNine(downNine(kings) & enemies)) &
            free) != 0;
  for (; kings != 0; kings &= kings - 1) {
    const int king = std::countr_zero(kings);
    for (int direction = 0; direction < 4; ++direction)
      if (takeableOnLine(direction, king, enemies, free) >= 0) return true;
  }
  return false;
}

// The step of the first king that has a free neighbour, directions +7, +9, -7, -9 in turn.
template <int Side>
inline void putFirstKingStep(ListWriter& list, uint32_t kings, uint32_t free) {
  uint32_t plusSeven = downSeven(free), plusNine = downNine(free);
  uint32_t minusSeven = upSeven(free), minusNine = upNine(free);
  uint32_t movable = kings & (plusSeven | plusNine | minusSeven | minusNine);
  if (movable == 0) return;
  int bit = firstForcingBit<Side>(movable) & 31;
  int k = BitCell[bit];
  int d = (plusSeven >> bit) & 1 ? 7 : (plusNine >> bit) & 1 ? 9 : (minusSeven >> bit) & 1 ? -7 : -9;
  putForcingStep(list, k, k + d);
}

// The men's part of the forcing list, located on the bitboards (the board holds no jumped piece
// here): when some man can jump, only the jumpers are visited, since the first jump drops any
// step listed before it; otherwise the single step of the first man that can step.
template <int Side>
inline void forcingMenMoves(ListWriter& list, const EngineRules& rules, uint32_t men,
                            uint32_t free, uint32_t leftMovers, uint32_t rightMovers) {
  constexpr uint32_t stepRows = Side == White ? 0x00FFFFFFu : 0xFFFFFF00u;
  uint32_t visited = Side == White ? men & (rules.menCaptureBackwards ? 0x0FFFFFFFu : 0x00FFFFFFu)
                                   : men & (rules.menCaptureBackwards ? 0xFFFFFFF0u : 0xFFFFFF00u);
  uint32_t jumpers = menWithJumps<Side>(rules, visited, free);
  if (jumpers == 0) {
    uint32_t steppers = (leftMovers | rightMovers) & visited & stepRows;
    if (!list.stepFound && steppers != 0) putFirstManStep<Side>(list, steppers, rightMovers);
    return;
  }
  uint32_t jumpable = Side == White ? BlackMen : WhiteMen;
  if (!rules.menCannotCaptureKings) jumpable |= Side == White ? BlackKings : WhiteKings;
  if (Side == White) {
    while (jumpers != 0) {
      int rowBase = (31 - std::countl_zero(jumpers)) & ~3;
      for (uint32_t nibble = (jumpers >> rowBase) & 15; nibble != 0; nibble &= nibble - 1)
        forcingManJumps<Side>(list, rules, BitCell[rowBase + std::countr_zero(nibble)], jumpable);
      jumpers &= ~(15u << rowBase);
    }
  } else {
    for (; jumpers != 0; jumpers &= jumpers - 1)
      forcingManJumps<Side>(list, rules, BitCell[std::countr_zero(jumpers)], jumpable);
  }
}

template <int Side>
void generateForcingMoves(const EngineRules& rules) {
  using C = SideCodes<Side>;
  GenOppMan = C::oppMan;
  GenStepFound = 0;
  ListWriter list = openList();
  uint32_t men = Side == White ? WhiteMen : BlackMen;
  uint32_t kings = Side == White ? WhiteKings : BlackKings;
  uint32_t free = ~(WhiteMen | WhiteKings | BlackMen | BlackKings);
  uint32_t enemies = Side == White ? BlackMen | BlackKings : WhiteMen | WhiteKings;
  uint32_t leftMovers = men & (Side == White ? downSeven(free) : upSeven(free));
  uint32_t rightMovers = men & (Side == White ? downNine(free) : upNine(free));
  // Promotion candidates: the men on the row before the last.
  constexpr uint32_t candidateRow = Side == White ? 0x0F000000u : 0x000000F0u;
  uint32_t candidates = (leftMovers | rightMovers) & candidateRow;
  if (candidates != 0) putFirstManStep<Side>(list, candidates, rightMovers);
  // Kings: White from row 7 down, Black in ascending cell order. Without a king capture the
  // kings add at most the first free neighbour of the first king that has one.
  if (kings != 0 && kingsMayCapture(rules, kings, enemies, free)) {
    if (Side == White) {
      for (; kings != 0; kings &= ~(15u << ((31 - std::countl_zero(kings)) & ~3))) {
        int rowBase = (31 - std::countl_zero(kings)) & ~3;
        for (uint32_t nibble = (kings >> rowBase) & 15; nibble != 0; nibble &= nibble - 1)
          forcingKing<Side>(list, rules, rowBase + std::countr_zero(nibble), enemies, free);
      }
    } else {
      for (; kings != 0; kings &= kings - 1)
        forcingKing<Side>(list, rules, std::countr_zero(kings), enemies, free);
    }
  } else if (kings != 0 && !list.stepFound) {
    putFirstKingStep<Side>(list, kings, free);
  }
  if (!(list.captureFound && rules.kingCapturePriority))
    forcingMenMoves<Side>(list, rules, men, free, leftMovers, rightMovers);
  closeList(list);
}

}  // namespace

void generateMoves(int side, int singlePiece, int cell) {
  const EngineRules& rules = loadEngineRules();
  if (singlePiece != 0) {
    if (side == White) generatePieceJumps<White>(rules, cell);
    else generatePieceJumps<Black>(rules, cell);
    return;
  }
  bool anti = Style == StyleAnti;
  if (side == White) {
    if (anti) generateAllMoves<White, true>(rules);
    else generateAllMoves<White, false>(rules);
  } else {
    if (anti) generateAllMoves<Black, true>(rules);
    else generateAllMoves<Black, false>(rules);
  }
}

void generateContinuation(int side, int cell) { generateMoves(side, 1, cell); }

int countStepsIfNoCapture(int side) {
  const EngineRules& rules = loadEngineRules();
  PieceBitboards bitboards = currentBitboards();
  return side == White ? countStepsOnBitboards<White>(rules, bitboards)
                       : countStepsOnBitboards<Black>(rules, bitboards);
}

int countTurnsFromBitboards(int side) {
  const EngineRules& rules = loadEngineRules();
  PieceBitboards bitboards = currentBitboards();
  return side == White ? countTurnsOnBitboards<White>(rules, bitboards)
                       : countTurnsOnBitboards<Black>(rules, bitboards);
}

void generateForcing(int side) {
  const EngineRules& rules = loadEngineRules();
  if (side == White) generateForcingMoves<White>(rules);
  else generateForcingMoves<Black>(rules);
}

void resetMoveGenerators() {
  GenOwnMan = WhiteMan;
  GenOwnKing = WhiteKing;
  GenOppMan = BlackMan;
  GenCaptureFound = 0;
  GenStepFound = 0;
  GenWriteIndex = 0;
}

}  // namespace tavrin
