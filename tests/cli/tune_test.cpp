// The logistic fit of tavrin-cli tune and its games-file reader.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cli/game_records.h"
#include "cli/texel_fit.h"

using namespace tavrin;

namespace {

// Feature 1 is the man balance: positions where White has a man more, which White mostly wins,
// and the same with Black.
std::vector<LabelledPosition> extraManWins() {
  std::vector<LabelledPosition> positions;
  for (int k = 0; k < 40; ++k) {
    LabelledPosition position;
    position.features[0] = (k % 5) * 10 - 20;  // a Classic score unrelated to the result
    position.features[1] = k % 2 == 0 ? 1 : -1;
    position.whiteScore = k % 4 == 3 ? 0.5 : (k % 2 == 0 ? 1.0 : 0.0);
    positions.push_back(position);
  }
  return positions;
}

}  // namespace

TEST(TexelFit, ManWeightRisesWhenTheExtraManWins) {
  const std::vector<LabelledPosition> positions = extraManWins();
  std::vector<double> start(EvalFeatureCount, 0.0);
  start[0] = EvalWeightScale;
  start[1] = 10 * EvalWeightScale;  // 10 points
  const double scale = fitScale(positions, start);
  EXPECT_GT(scale, 0);
  std::vector<bool> held(EvalFeatureCount, false);
  held[0] = true;
  const std::vector<double> fitted = fitWeights(positions, start, scale, 200, 8, held);
  EXPECT_GT(fitted[1], start[1] + 5 * EvalWeightScale);
  EXPECT_EQ(fitted[0], start[0]);  // held
  EXPECT_EQ(fitted[2], 0);         // a feature that is always 0 stays where it was
  EXPECT_LT(meanSquaredError(positions, fitted, scale), meanSquaredError(positions, start, scale));
}

TEST(TexelFit, ScaleFitsTheSpreadOfResults) {
  // Results that follow sigmoid(0.01 * eval) exactly: the fitted scale comes back near 0.01.
  std::vector<LabelledPosition> positions;
  for (int e = -300; e <= 300; e += 50) {
    LabelledPosition position;
    position.features[0] = e;
    position.whiteScore = 1 / (1 + std::exp(-0.01 * e));
    positions.push_back(position);
  }
  std::vector<double> weights(EvalFeatureCount, 0.0);
  weights[0] = EvalWeightScale;
  EXPECT_NEAR(fitScale(positions, weights), 0.01, 0.0005);
}

TEST(GameRecords, ReadsGamesAndStopsAtTheFirstBadLine) {
  std::istringstream good("# games\n1-0 c3-d4 f6-e5\n\n0-1 a3-b4\n1/2-1/2 c3-b4 b6-a5 b4xd6\n");
  std::vector<GameRecord> games;
  std::string error;
  ASSERT_TRUE(readGameRecords(good, "g.txt", games, error)) << error;
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].whiteScore, 1);
  EXPECT_EQ(games[0].moves, (std::vector<std::string>{"c3-d4", "f6-e5"}));
  EXPECT_EQ(games[1].whiteScore, 0);
  EXPECT_EQ(games[1].line, 4);
  EXPECT_EQ(games[2].whiteScore, 0.5);
  EXPECT_EQ(gameRecordLine("1-0", games[0].moves), "1-0 c3-d4 f6-e5");

  const std::pair<std::string, std::string> bad[] = {
      {"1-0 c3-d4\n2-0 c3-d4\n", "g.txt:2: the result '2-0' is not 1-0, 0-1 or 1/2-1/2"},
      {"1-0\n", "g.txt:1: a game without turns"},
      {std::string("\x01\xff\x80 x\n", 6), "g.txt:1: the result"},
      {"1-0 " + std::string(70000, 'a') + "\n", "g.txt:1: line too long"},
  };
  for (const auto& [text, message] : bad) {
    std::istringstream input(text);
    std::vector<GameRecord> read;
    EXPECT_FALSE(readGameRecords(input, "g.txt", read, error));
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}
