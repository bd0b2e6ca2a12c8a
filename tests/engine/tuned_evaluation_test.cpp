#include "engine/tuned_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine_test_support.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

class TunedEvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override { resetEngine(); }
  void TearDown() override { resetVariantRules(); }
};

// A random position of men (off their last rows) and kings.
std::vector<std::pair<int, int32_t>> randomPieces(std::mt19937& random) {
  std::vector<std::pair<int, int32_t>> pieces;
  for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
    if (!isPlayable(cell)) continue;
    const unsigned roll = random() % 12;
    int32_t code = Empty;
    if (roll < 2) code = WhiteMan;
    else if (roll < 4) code = BlackMan;
    else if (roll == 4) code = WhiteKing;
    else if (roll == 5) code = BlackKing;
    if (code == WhiteMan && rowOf(cell) == 7) code = WhiteKing;
    if (code == BlackMan && rowOf(cell) == 0) code = BlackKing;
    if (code != Empty) pieces.emplace_back(cell, code);
  }
  return pieces;
}

// The same position turned about the centre with the colours swapped.
std::vector<std::pair<int, int32_t>> mirrored(const std::vector<std::pair<int, int32_t>>& pieces) {
  std::vector<std::pair<int, int32_t>> result;
  for (const auto& [cell, code] : pieces) {
    const int32_t swapped = code == WhiteMan    ? BlackMan
                            : code == BlackMan  ? WhiteMan
                            : code == WhiteKing ? BlackKing
                                                : WhiteKing;
    result.emplace_back(81 - cell, swapped);
  }
  return result;
}

}  // namespace

TEST_F(TunedEvaluationTest, FamilyFollowsTheRules) {
  const std::pair<int, int> cases[] = {{VariantEnglish, FamilyShortKings},
                                       {VariantItalian, FamilyShortKingsSafeFromMen},
                                       {VariantCzech, FamilyFlyingKings},
                                       {VariantRussian, FamilyBackwardMen},
                                       {VariantBrazilian, FamilyBackwardMen}};
  for (const auto& [variant, family] : cases) {
    useVariant(variant);
    EXPECT_EQ(currentEvalFamily(), family) << variant;
  }
}

// A position and its colour-swapped mirror have opposite features, so each side's score of one
// is the other side's score of the other.
TEST_F(TunedEvaluationTest, MirroredPositionScoresTheSameForTheOtherSide) {
  std::mt19937 random(7);
  for (int variant : {VariantEnglish, VariantCzech, VariantRussian}) {
    useVariant(variant);
    for (int round = 0; round < 200; ++round) {
      const auto pieces = randomPieces(random);
      const int mover = round % 2 == 0 ? White : Black;
      setBoard(pieces);
      const EvalFeatures features = countFeatures(mover, -1);
      const int32_t whiteScore = tunedLeafScore(White, mover, -1);
      setBoard(mirrored(pieces));
      const EvalFeatures other = countFeatures(otherSide(mover), -1);
      for (int i = 0; i < EvalFeatureCount; ++i)
        ASSERT_EQ(other[size_t(i)], -features[size_t(i)]) << "feature " << i << " round " << round;
      ASSERT_EQ(tunedLeafScore(Black, otherSide(mover), -1), whiteScore) << round;
    }
  }
}

// The leaf score counts only the features its family's row weighs: it must come out as the
// weighing of every feature, in all four families.
TEST_F(TunedEvaluationTest, LeafScoreIsTheWeighingOfAllFeatures) {
  std::mt19937 random(11);
  for (int variant : {VariantEnglish, VariantCzech, VariantRussian, VariantItalian}) {
    useVariant(variant);
    const EvalWeightRow& weights = EvalWeights[size_t(currentEvalFamily())];
    for (int round = 0; round < 300; ++round) {
      setBoard(randomPieces(random));
      const int mover = round % 2 == 0 ? White : Black;
      const int32_t value = std::clamp(weighFeatures(countFeatures(mover, -1), weights),
                                       -EvalScoreLimit, EvalScoreLimit);
      ASSERT_EQ(tunedLeafScore(White, mover, -1), ScoreZero + value) << variant << " round " << round;
    }
  }
}

// Better positions score higher in every family: a man more, and a man with an open road
// against one whose road is blocked.
TEST_F(TunedEvaluationTest, BetterPositionScoresHigher) {
  for (int variant : {VariantEnglish, VariantCzech, VariantRussian}) {
    useVariant(variant);
    setBoard({{cellOf(1, 1), WhiteMan}, {cellOf(1, 3), WhiteMan}, {cellOf(6, 6), BlackMan}});
    const int32_t manMore = tunedLeafScore(White, White, -1);
    setBoard({{cellOf(1, 1), WhiteMan}, {cellOf(6, 6), BlackMan}});
    const int32_t even = tunedLeafScore(White, White, -1);
    EXPECT_GT(manMore, even + 80) << variant;

    // A white man on d6 with the road to the last row open, then with a black man on c7 and e7.
    setBoard({{cellOf(5, 3), WhiteMan}, {cellOf(7, 0), BlackMan}, {cellOf(0, 0), WhiteMan},
           {cellOf(7, 6), BlackMan}});
    const int32_t open = tunedLeafScore(White, Black, -1);
    setBoard({{cellOf(5, 3), WhiteMan}, {cellOf(6, 2), BlackMan}, {cellOf(0, 0), WhiteMan},
           {cellOf(6, 4), BlackMan}});
    const int32_t blocked = tunedLeafScore(White, Black, -1);
    EXPECT_GT(open, blocked) << variant;
  }
}

TEST_F(TunedEvaluationTest, ScoreStaysInsideTheWinThresholds) {
  useVariant(VariantCzech);
  std::vector<std::pair<int, int32_t>> pieces;
  for (int cell = FirstSquare; cell <= LastSquare; ++cell)
    if (isPlayable(cell) && rowOf(cell) < 7) pieces.emplace_back(cell, rowOf(cell) < 4 ? WhiteKing : WhiteMan);
  pieces.emplace_back(cellOf(7, 1), BlackMan);
  setBoard(pieces);
  EXPECT_EQ(tunedLeafScore(White, Black, -1), ScoreZero + EvalScoreLimit);
  EXPECT_EQ(tunedLeafScore(Black, Black, -1), ScoreZero - EvalScoreLimit);
}

// The pattern features count what the Classic evaluation's pattern terms score (15 an advanced
// man backed, 50 a running man backed, 100 a free run, 180 a man about to promote).
TEST_F(TunedEvaluationTest, PatternFeaturesCountTheClassicPatterns) {
  std::mt19937 random(11);
  useVariant(VariantRussian);
  MoveStack[0] = uint32_t(ListEnd);  // a list whose move promotes nothing
  MoveStack[1] = 0;
  for (int round = 0; round < 300; ++round) {
    setBoard(randomPieces(random));
    const EvalFeatures f = countFeatures(White, 0);
    const int32_t patterns = 15 * f[FeatureBacked] + 50 * f[FeatureSupported] +
                             100 * f[FeatureFreeRun] + 180 * f[FeaturePromoting];
    ASSERT_EQ(patterns, evaluateLeaf(White, 0) - ScoreZero - IncrementalScore) << round;
    ASSERT_EQ(f[FeatureClassic], evaluateLeaf(White, 0) - ScoreZero);
  }
}

// The king-ending features on small endings (Czech: twelve men a side at the start). The long
// diagonal runs from a1 = cellOf(0, 0) to h8 = cellOf(7, 7).
TEST_F(TunedEvaluationTest, KingEndingFeaturesCountTheEnding) {
  useVariant(VariantCzech);
  struct Case {
    const char* name;
    std::vector<std::pair<int, int32_t>> pieces;
    int kingEnding, mainRoad, heldEnding, leadAgainstKings;
  };
  const Case cases[] = {
      {"king against three men",
       {{cellOf(3, 3), WhiteKing}, {cellOf(6, 0), BlackMan}, {cellOf(6, 2), BlackMan}, {cellOf(6, 4), BlackMan}},
       9, 1, -2, -2},
      {"kings of both sides on the diagonal",
       {{cellOf(2, 2), WhiteKing}, {cellOf(1, 1), WhiteMan}, {cellOf(6, 6), BlackKing}},
       12 - 0 - (12 - 1), 0, 1, 1},
      {"black king alone on the diagonal, a white man off it",
       {{cellOf(1, 3), WhiteMan}, {cellOf(5, 5), BlackKing}},
       -11, -1, 0, 0},
      {"two men cannot catch a king",
       {{cellOf(1, 3), WhiteMan}, {cellOf(1, 5), WhiteMan}, {cellOf(6, 4), BlackKing}},
       -10, 0, 1, 1},
      {"three kings against a king holding the diagonal",
       {{cellOf(0, 2), WhiteKing}, {cellOf(0, 4), WhiteKing}, {cellOf(0, 6), WhiteKing}, {cellOf(4, 4), BlackKing}},
       3 * 12 - 12, -1, 2, 2},
      {"three kings against a king off the diagonal",
       {{cellOf(0, 2), WhiteKing}, {cellOf(0, 4), WhiteKing}, {cellOf(0, 6), WhiteKing}, {cellOf(4, 2), BlackKing}},
       3 * 12 - 12, 0, 0, 2},
      {"four pieces against a king",
       {{cellOf(0, 2), WhiteKing}, {cellOf(0, 4), WhiteKing}, {cellOf(0, 6), WhiteKing}, {cellOf(1, 1), WhiteMan},
        {cellOf(4, 4), BlackKing}},
       3 * 12 - 11, 0, 0, 3},
      {"men only", {{cellOf(1, 1), WhiteMan}, {cellOf(6, 6), BlackMan}}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    setBoard(c.pieces);
    const EvalFeatures f = countFeatures(White, -1);
    EXPECT_EQ(f[FeatureKingEnding], c.kingEnding) << c.name;
    EXPECT_EQ(f[FeatureMainRoad], c.mainRoad) << c.name;
    EXPECT_EQ(f[FeatureHeldEnding], c.heldEnding) << c.name;
    EXPECT_EQ(f[FeatureLeadAgainstKings], c.leadAgainstKings) << c.name;
  }
}

// Imbalance: how many more men a side has on one wing (columns a-d against e-h) than on the other.
TEST_F(TunedEvaluationTest, ImbalanceCountsMenCrowdedOnOneWing) {
  useVariant(VariantRussian);
  setBoard({{cellOf(0, 0), WhiteMan}, {cellOf(1, 1), WhiteMan}, {cellOf(2, 2), WhiteMan},
            {cellOf(2, 6), WhiteMan}, {cellOf(7, 1), BlackMan}, {cellOf(6, 6), BlackMan}});
  EXPECT_EQ(countFeatures(White, -1)[FeatureImbalance], 2);
  setBoard({{cellOf(0, 4), WhiteMan}, {cellOf(1, 5), WhiteMan}, {cellOf(5, 1), BlackMan},
            {cellOf(6, 2), BlackMan}, {cellOf(6, 0), BlackMan}, {cellOf(7, 3), BlackKing}});
  EXPECT_EQ(countFeatures(White, -1)[FeatureImbalance], 2 - 3);
}

// Race: the side whose man with an open road crowns first, the side to move gaining a move; a
// man whose road holds a piece does not race.
TEST_F(TunedEvaluationTest, RaceGoesToTheManThatCrownsFirst) {
  useVariant(VariantCzech);
  const std::vector<std::pair<int, int32_t>> evenRace = {{cellOf(5, 3), WhiteMan}, {cellOf(2, 0), BlackMan}};
  setBoard(evenRace);
  EXPECT_EQ(countFeatures(White, -1)[FeatureRace], 1);
  EXPECT_EQ(countFeatures(Black, -1)[FeatureRace], -1);
  setBoard({{cellOf(4, 3), WhiteMan}, {cellOf(2, 0), BlackMan}});
  EXPECT_EQ(countFeatures(White, -1)[FeatureRace], -1);
  setBoard({{cellOf(4, 3), WhiteMan}, {cellOf(2, 0), BlackMan}, {cellOf(1, 1), WhiteMan}, {cellOf(6, 6), WhiteMan}});
  EXPECT_EQ(countFeatures(White, -1)[FeatureRace], 1);  // the black man's road is closed on b2
  setBoard({{cellOf(1, 1), WhiteMan}, {cellOf(3, 3), BlackMan}, {cellOf(6, 6), BlackMan}});
  EXPECT_EQ(countFeatures(White, -1)[FeatureRace], 0);
}
