// The features of the Modern evaluation and their weighing.
#include "engine/tuned_evaluation.h"

#include <bit>
#include <initializer_list>
#include <utility>

#include "engine/bitboard_turns.h"
#include "engine/engine_board.h"
#include "engine/evaluation.h"
#include "engine/make_move.h"
#include "rules/variants.h"

namespace tavrin {

bool ModernUsesClassicEvaluation = false;

namespace {

constexpr uint32_t rowBits(int row) { return 0xFu << (4 * row); }

constexpr uint32_t bitsOfCells(std::initializer_list<int> cells) {
  uint32_t bits = 0;
  for (int cell : cells) bits |= CellBit[cell];
  return bits;
}

constexpr uint32_t longDiagonalBits() {
  uint32_t bits = 0;
  for (int cell = 9; cell <= 72; cell += 9) bits |= CellBit[cell];
  return bits;
}

constexpr uint32_t edgeBits() {
  uint32_t bits = 0;
  for (int row = 0; row < 8; ++row) bits |= CellBit[cellOf(row, 0)] | CellBit[cellOf(row, 7)];
  return bits;
}

// The cells where a table of the Classic evaluation holds value.
constexpr uint32_t tableBits(const std::array<int32_t, BoardCells>& table, int32_t value) {
  uint32_t bits = 0;
  for (int cell = FirstSquare; cell <= LastSquare; ++cell)
    if (isPlayable(cell) && table[cell] == value) bits |= CellBit[cell];
  return bits;
}

constexpr uint32_t leftWingBits() {
  uint32_t bits = 0;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 4; ++column) bits |= CellBit[cellOf(row, column)];
  return bits;
}

constexpr uint32_t CentreBits = bitsOfCells({36, 38, 43, 45});  // d4, f4, c5, e5
constexpr uint32_t LongDiagonalBits = longDiagonalBits();
constexpr uint32_t EdgeBits = edgeBits();
constexpr uint32_t LeftWingBits = leftWingBits();  // columns a to d


// What one side's pieces count, all from its own point of view.
struct SideCounts {
  int men = 0, kings = 0, backed = 0, supported = 0, freeRuns = 0, promoting = 0, tempo = 0;
  int backRank = 0, centre = 0, edge = 0, manMobility = 0, kingMobility = 0, trapped = 0;
  int diagonal = 0, runaways = 0, imbalance = 0;
  int promotionDistance = 8;  // moves the nearest man with an open road needs to crown, 8: none
};

// The Classic evaluation's square tables as bitboards: a man scores 5, 10 or 15 on these cells,
// a king 5 on the long diagonal.
constexpr uint32_t WhiteManBits5 = tableBits(WhiteManTable, 5), WhiteManBits10 = tableBits(WhiteManTable, 10),
                   WhiteManBits15 = tableBits(WhiteManTable, 15);
constexpr uint32_t BlackManBits5 = tableBits(BlackManTable, 5), BlackManBits10 = tableBits(BlackManTable, 10),
                   BlackManBits15 = tableBits(BlackManTable, 15);
static_assert(tableBits(KingTable, 5) == LongDiagonalBits);

int32_t manTableScore(uint32_t men, uint32_t bits5, uint32_t bits10, uint32_t bits15) {
  return 5 * std::popcount(men & bits5) + 10 * std::popcount(men & bits10) +
         15 * std::popcount(men & bits15);
}

// The features a weight row reads: bit i for feature i when its weight is not 0, with the
// counts the Classic score is made of when that score is weighed. The leaf score counts only
// these; the others stay 0, which their weight of 0 would have made of them anyway.
using FeatureMask = uint32_t;
inline constexpr FeatureMask AllFeatures = (1u << EvalFeatureCount) - 1;

constexpr FeatureMask bit(EvalFeature feature) { return 1u << feature; }

constexpr FeatureMask featuresRead(const EvalWeightRow& weights) {
  FeatureMask mask = 0;
  for (int i = 0; i < EvalFeatureCount; ++i)
    if (weights[size_t(i)] != 0) mask |= 1u << i;
  if (mask & bit(FeatureClassic))
    mask |= bit(FeatureBacked) | bit(FeatureSupported) | bit(FeatureFreeRun) |
            bit(FeaturePromoting) | bit(FeatureImminent) | bit(FeatureKingDiagonal);
  return mask;
}

constexpr bool reads(FeatureMask mask, EvalFeature feature) { return (mask & bit(feature)) != 0; }

// One side's counts. Ahead and Behind shift a bitboard one step towards the side's last row or
// its first row, so Ahead(men) marks the cells in front of the men and Behind(enemies) the
// cells that have an enemy in front; sideRow(k) is the side's k-th row (0 = its own first row).
template <uint32_t (*AheadLeft)(uint32_t), uint32_t (*AheadRight)(uint32_t),
          uint32_t (*BehindLeft)(uint32_t), uint32_t (*BehindRight)(uint32_t), bool WhiteSide,
          FeatureMask Mask>
SideCounts countSide(uint32_t men, uint32_t kings, uint32_t enemies, uint32_t empty) {
  auto sideRow = [](int k) { return rowBits(WhiteSide ? k : 7 - k); };
  SideCounts c;
  c.men = std::popcount(men);
  c.kings = std::popcount(kings);

  // The pattern terms of the Classic evaluation, counted separately.
  const uint32_t backedLeft = AheadLeft(men), backedRight = AheadRight(men);
  if constexpr (reads(Mask, FeatureBacked)) {
    const uint32_t advanced = men & sideRow(4);
    c.backed = std::popcount(advanced & backedLeft) + std::popcount(advanced & backedRight);
  }
  const uint32_t running = men & sideRow(5);
  if constexpr (reads(Mask, FeatureSupported))
    c.supported = std::popcount(running & backedLeft) + std::popcount(running & backedRight);
  if constexpr (reads(Mask, FeatureFreeRun)) {
    const uint32_t runBlocked = enemies | BehindLeft(enemies) | BehindRight(enemies);
    c.freeRuns = std::popcount(running & (BehindLeft(~runBlocked) | BehindRight(~runBlocked)));
  }
  if constexpr (reads(Mask, FeaturePromoting))
    c.promoting = std::popcount(men & sideRow(6) & (BehindLeft(~enemies) | BehindRight(~enemies)));

  if constexpr (reads(Mask, FeatureTempoOpening) || reads(Mask, FeatureTempoEnding))
    for (int k = 1; k < 7; ++k) c.tempo += k * std::popcount(men & sideRow(k));
  if constexpr (reads(Mask, FeatureBackRank)) c.backRank = std::popcount(men & sideRow(0));
  if constexpr (reads(Mask, FeatureCentre)) c.centre = std::popcount(men & CentreBits);
  if constexpr (reads(Mask, FeatureEdge)) c.edge = std::popcount(men & EdgeBits);
  if constexpr (reads(Mask, FeatureImbalance)) {
    // Men crowded on one wing leave the other open to the enemy.
    const int left = std::popcount(men & LeftWingBits);
    c.imbalance = left > c.men - left ? 2 * left - c.men : c.men - 2 * left;
  }
  if constexpr (reads(Mask, FeatureManMobility))
    c.manMobility = std::popcount(backedLeft & empty) + std::popcount(backedRight & empty);

  // Most leaves have no kings: their features are then 0 with no counting.
  if (kings != 0) {
    if constexpr (reads(Mask, FeatureKingMobility)) {
      const uint32_t kingSteps[4] = {AheadLeft(kings), AheadRight(kings), BehindLeft(kings),
                                     BehindRight(kings)};
      for (uint32_t steps : kingSteps) c.kingMobility += std::popcount(steps & empty);
    }
    if constexpr (reads(Mask, FeatureTrappedKing)) {
      // AheadLeft(empty) marks the cells whose behind-left neighbour is empty, and so on: together
      // the four say which kings have an empty neighbour.
      const uint32_t canStep = AheadLeft(empty) | AheadRight(empty) | BehindLeft(empty) | BehindRight(empty);
      c.trapped = std::popcount(kings & ~canStep);
    }
    if constexpr (reads(Mask, FeatureKingDiagonal)) c.diagonal = std::popcount(kings & LongDiagonalBits);
  }
  // The cells that have a piece somewhere in their cone ahead, up to steps rows away: spread
  // back from the pieces, all men at once. A man outside it has an open road to the last row
  // when steps reach that row from his.
  auto shadowedCells = [empty](int steps) {
    uint32_t spread = ~empty, shadowed = 0;
    for (int step = 0; step < steps; ++step) {
      spread = BehindLeft(spread) | BehindRight(spread);
      shadowed |= spread;
    }
    return shadowed;
  };
  if constexpr (reads(Mask, FeatureRunaway)) {
    // A man on its fourth to sixth row whose whole cone ahead, to the last row, is empty (four
    // steps reach the last row from the fourth).
    c.runaways = std::popcount(men & (sideRow(3) | sideRow(4) | sideRow(5)) & ~shadowedCells(4));
  }
  if constexpr (reads(Mask, FeatureRace)) {
    // As for the runaways, but from any row: six steps reach the last row from the first.
    const uint32_t openRoad = men & ~shadowedCells(6);
    for (int k = 6; k >= 1 && c.promotionDistance == 8; --k)
      if (openRoad & sideRow(k)) c.promotionDistance = 7 - k;
  }
  return c;
}

// Who crowns first when men with an open road race: +1 White, -1 Black, 0 when no man has one.
// The side to move gains a move.
inline int raceWinner(int whiteDistance, int blackDistance, int mover) {
  if (whiteDistance == 8 && blackDistance == 8) return 0;
  const bool whiteFirst =
      mover == White ? whiteDistance <= blackDistance : whiteDistance < blackDistance;
  return whiteFirst ? 1 : -1;
}

// A side holds the long diagonal when one of its kings stands on it and no enemy piece does:
// with flying kings that king sweeps the whole diagonal.
inline bool holdsLongDiagonal(uint32_t kings, uint32_t enemies) {
  return (kings & LongDiagonalBits) != 0 && (enemies & LongDiagonalBits) == 0;
}

// The lead in pieces of a side that is ahead against enemy kings which usually hold the draw with
// flying kings: two pieces cannot catch a king, and three win against a lone king only when it
// is off the long diagonal. 0 when the side is not ahead or the ending is still open.
inline int heldEndingLead(int pieces, int enemyPieces, uint32_t enemyKings) {
  if (pieces <= enemyPieces || enemyKings == 0) return 0;
  const bool loneKingOnTheRoad = enemyPieces == 1 && (enemyKings & LongDiagonalBits) != 0;
  const bool held = pieces <= 2 || (pieces == 3 && loneKingOnTheRoad);
  return held ? pieces - enemyPieces : 0;
}

// The Classic leaf score from White's point of view, counted from the position alone: the
// incremental score of the search also holds the promotion bonus of every king crowned since the
// root, which depends on the path and which the fit to game positions could not see.
inline int32_t classicScore(const EvalFeatures& f, int kingDiagonal) {
  const int32_t material = 80 * ManWeight * f[FeatureMan] + KingValue * f[FeatureKing] + 5 * kingDiagonal;
  const int32_t tables = manTableScore(WhiteMen, WhiteManBits5, WhiteManBits10, WhiteManBits15) -
                         manTableScore(BlackMen, BlackManBits5, BlackManBits10, BlackManBits15);
  const int32_t patterns = 15 * f[FeatureBacked] + 50 * f[FeatureSupported] +
                           100 * f[FeatureFreeRun] + 180 * f[FeaturePromoting];
  return material + tables + patterns + (RuleSet.shortKings ? 20 : 100) * f[FeatureImminent];
}

// The features of the engine position that Mask reads, the others 0.
template <FeatureMask Mask>
inline EvalFeatures countFeaturesRead(int mover, int forcingStart) {
  const uint32_t whitePieces = WhiteMen | WhiteKings, blackPieces = BlackMen | BlackKings;
  const uint32_t empty = ~(whitePieces | blackPieces);
  const SideCounts w =
      countSide<upSeven, upNine, downSeven, downNine, true, Mask>(WhiteMen, WhiteKings, blackPieces, empty);
  const SideCounts b =
      countSide<downSeven, downNine, upSeven, upNine, false, Mask>(BlackMen, BlackKings, whitePieces, empty);

  EvalFeatures f{};
  f[FeatureMan] = w.men - b.men;
  f[FeatureKing] = w.kings - b.kings;
  const int start = RuleSet.eightMen != 0 ? 16 : 24;
  const int pieces = w.men + w.kings + b.men + b.kings;
  const int offBoard = pieces < start ? start - pieces : 0;
  f[FeatureTrade] = (f[FeatureMan] + 3 * f[FeatureKing]) * offBoard;
  f[FeatureBacked] = w.backed - b.backed;
  f[FeatureSupported] = w.supported - b.supported;
  f[FeatureFreeRun] = w.freeRuns - b.freeRuns;
  f[FeaturePromoting] = w.promoting - b.promoting;
  if (reads(Mask, FeatureImminent) && forcingStart >= 0) {
    const uint32_t from = MoveStack[forcingStart];
    if (from > 56 && from <= uint32_t(LastSquare) && EngineBoard[from] == WhiteMan) f[FeatureImminent] = 1;
    else if (from <= 24 && EngineBoard[from] == BlackMan) f[FeatureImminent] = -1;
  }
  const int tempo = w.tempo - b.tempo;
  f[FeatureTempoOpening] = tempo * (start - offBoard) / start;
  f[FeatureTempoEnding] = tempo * offBoard / start;
  f[FeatureBackRank] = w.backRank - b.backRank;
  f[FeatureCentre] = w.centre - b.centre;
  f[FeatureEdge] = w.edge - b.edge;
  f[FeatureManMobility] = w.manMobility - b.manMobility;
  f[FeatureKingMobility] = w.kingMobility - b.kingMobility;
  f[FeatureTrappedKing] = w.trapped - b.trapped;
  f[FeatureKingDiagonal] = w.diagonal - b.diagonal;
  f[FeatureRunaway] = w.runaways - b.runaways;
  f[FeatureImbalance] = w.imbalance - b.imbalance;
  if constexpr (reads(Mask, FeatureClassic)) f[FeatureClassic] = classicScore(f, w.diagonal - b.diagonal);
  f[FeatureToMove] = mover == White ? 1 : -1;
  if constexpr (reads(Mask, FeatureRace))
    f[FeatureRace] = raceWinner(w.promotionDistance, b.promotionDistance, mover);
  f[FeatureLoneKings] = int(w.kings > 0 && b.kings == 0) - int(b.kings > 0 && w.kings == 0);
  if (w.kings + b.kings != 0) {
    if constexpr (reads(Mask, FeatureKingEnding)) {
      // A king is worth more the fewer men the other side has left to hold it back.
      const int menAtStart = start / 2;
      f[FeatureKingEnding] = w.kings * (menAtStart - b.men) - b.kings * (menAtStart - w.men);
    }
    if constexpr (reads(Mask, FeatureMainRoad))
      f[FeatureMainRoad] = int(holdsLongDiagonal(WhiteKings, blackPieces)) -
                           int(holdsLongDiagonal(BlackKings, whitePieces));
    if constexpr (reads(Mask, FeatureHeldEnding))
      f[FeatureHeldEnding] = heldEndingLead(w.men + w.kings, b.men + b.kings, BlackKings) -
                             heldEndingLead(b.men + b.kings, w.men + w.kings, WhiteKings);
    if constexpr (reads(Mask, FeatureLeadAgainstKings)) {
      // A lead in pieces is harder to turn into a win while the other side has a king.
      const int lead = (w.men + w.kings) - (b.men + b.kings);
      f[FeatureLeadAgainstKings] = (lead > 0 && b.kings > 0) || (lead < 0 && w.kings > 0) ? lead : 0;
    }
  }
  return f;
}

// A family's leaf value from White's point of view: the features its row reads, weighed with
// the row known at compile time, so that a weight of 0 costs nothing.
template <int Family, size_t... Index>
int64_t familyWeighedSum(const EvalFeatures& f, std::index_sequence<Index...>) {
  constexpr EvalWeightRow weights = EvalWeights[size_t(Family)];
  return (int64_t(0) + ... + (int64_t(weights[Index]) * f[Index]));
}

template <int Family>
int32_t familyLeafValue(int mover, int forcingStart) {
  const EvalFeatures f = countFeaturesRead<featuresRead(EvalWeights[size_t(Family)])>(mover, forcingStart);
  return int32_t(familyWeighedSum<Family>(f, std::make_index_sequence<EvalFeatureCount>()) / EvalWeightScale);
}

}  // namespace

int currentEvalFamily() {
  if (RuleSet.shortKings != 0)
    return RuleSet.menCannotCaptureKings != 0 ? FamilyShortKingsSafeFromMen : FamilyShortKings;
  return RuleSet.menCaptureBackwards != 0 ? FamilyBackwardMen : FamilyFlyingKings;
}

EvalFeatures countFeatures(int mover, int forcingStart) {
  return countFeaturesRead<AllFeatures>(mover, forcingStart);
}

int32_t weighFeatures(const EvalFeatures& features, const EvalWeightRow& weights) {
  int64_t sum = 0;
  for (int i = 0; i < EvalFeatureCount; ++i) sum += int64_t(weights[size_t(i)]) * features[size_t(i)];
  return int32_t(sum / EvalWeightScale);
}

int32_t tunedLeafScore(int engineSide, int mover, int forcingStart) {
  // Slovak's blocked formations level the Classic score; they stay the whole evaluation there.
  if (Variant == VariantSlovak && forcingStart >= 0) return evaluateLeaf(engineSide, forcingStart);
  int32_t value = 0;
  switch (currentEvalFamily()) {
    case FamilyShortKings: value = familyLeafValue<FamilyShortKings>(mover, forcingStart); break;
    case FamilyFlyingKings: value = familyLeafValue<FamilyFlyingKings>(mover, forcingStart); break;
    case FamilyBackwardMen: value = familyLeafValue<FamilyBackwardMen>(mover, forcingStart); break;
    default: value = familyLeafValue<FamilyShortKingsSafeFromMen>(mover, forcingStart); break;
  }
  if (value > EvalScoreLimit) value = EvalScoreLimit;
  if (value < -EvalScoreLimit) value = -EvalScoreLimit;
  return engineSide == White ? ScoreZero + value : ScoreZero - value;
}

int32_t modernLeafScore(int engineSide, int mover, int forcingStart) {
  if (!ModernUsesClassicEvaluation) return tunedLeafScore(engineSide, mover, forcingStart);
  if (forcingStart >= 0) return evaluateLeaf(engineSide, forcingStart);
  return engineSide == White ? ScoreZero + IncrementalScore : ScoreZero - IncrementalScore;
}

}  // namespace tavrin
