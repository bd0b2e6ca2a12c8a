// The Modern engine's evaluation of Normal-style positions: a weighted sum of the Classic leaf
// score (material, square tables and pattern terms, here counted from the position alone) and of
// features counted on the four bitboards, with one row of weights per rule family (tuned_weights.h). Written by
// the tuning work; read by the search's leaf evaluation and by tavrin-cli tune. No module state.
#pragma once

#include <array>
#include <cstdint>

#include "engine/tuned_weights.h"

namespace tavrin {

// The weights are in 1/64 of a point.
inline constexpr int32_t EvalWeightScale = 64;
// The evaluation stays this far inside the forced-win thresholds around ScoreZero.
inline constexpr int32_t EvalScoreLimit = 3900;

enum EvalFamily {
  FamilyShortKings = 0,
  FamilyFlyingKings = 1,
  FamilyBackwardMen = 2,
  FamilyShortKingsSafeFromMen = 3
};

// Feature indices, in the order of the weight rows.
enum EvalFeature {
  FeatureClassic, FeatureMan, FeatureKing, FeatureTrade, FeatureBacked, FeatureSupported,
  FeatureFreeRun, FeaturePromoting, FeatureImminent, FeatureTempoOpening, FeatureTempoEnding,
  FeatureBackRank, FeatureCentre, FeatureEdge, FeatureManMobility, FeatureKingMobility,
  FeatureTrappedKing, FeatureKingDiagonal, FeatureRunaway, FeatureToMove, FeatureLoneKings,
  FeatureKingEnding, FeatureMainRoad, FeatureHeldEnding, FeatureImbalance, FeatureLeadAgainstKings,
  FeatureRace
};
static_assert(FeatureRace + 1 == EvalFeatureCount);

// One position's features: the Classic leaf score from White's point of view, then each
// White's count minus Black's (the side to move +1 for White).
using EvalFeatures = std::array<int32_t, EvalFeatureCount>;

// The family of the current RuleSet: short kings (apart when men cannot capture them), else
// flying kings with men capturing forwards only, else men capturing backwards too.
int currentEvalFamily();

// The features of the engine position. mover is the side to move; forcingStart the start of
// its forcing list (one quiet move first), or -1 when there is none to look at.
EvalFeatures countFeatures(int mover, int forcingStart);

// The weighted sum of features with a family's weights, in points from White's point of view.
int32_t weighFeatures(const EvalFeatures& features, const EvalWeightRow& weights);

// The score of a quiet position for engineSide, ScoreZero when equal, kept within
// EvalScoreLimit of it.
int32_t tunedLeafScore(int engineSide, int mover, int forcingStart);

// True: the Modern engine scores its leaves with the Classic evaluation, so that the two
// searches can be compared on one evaluation (tavrin-cli --classic-eval, the search tests).
// Written before a search only.
extern bool ModernUsesClassicEvaluation;

// The Modern engine's leaf score: tunedLeafScore, or the Classic one (evaluateLeaf, or the
// incremental score when forcingStart is -1) while ModernUsesClassicEvaluation is set.
int32_t modernLeafScore(int engineSide, int mover, int forcingStart);

}  // namespace tavrin
