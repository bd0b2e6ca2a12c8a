// The logistic fit of tavrin-cli tune: labelled positions (features and the game's result for
// White), the scale K of the sigmoid fitted to a set of weights, and the weights fitted by
// gradient descent on the mean squared error between the results and sigmoid(K * eval).
// No module state.
#pragma once

#include <vector>

#include "engine/tuned_evaluation.h"

namespace tavrin {

struct LabelledPosition {
  EvalFeatures features{};
  double whiteScore = 0.5;  // 1, 0.5 or 0
};

// The evaluation in points of weights given as doubles in the units of EvalWeightRow.
double weighedEval(const LabelledPosition& position, const std::vector<double>& weights);

// The mean of (result - sigmoid(scale * eval))^2 over the positions.
double meanSquaredError(const std::vector<LabelledPosition>& positions,
                        const std::vector<double>& weights, double scale);

// The scale that minimises the error for these weights (searched on a logarithmic scale).
double fitScale(const std::vector<LabelledPosition>& positions, const std::vector<double>& weights);

// Weights after the given number of full-batch gradient steps (Adam, step in weight units)
// from the starting ones, with the scale held; a weight whose held flag is set keeps its value.
// ridge adds ridge * (w / 100 points)^2 per free weight to the error, pulling weights that the
// results hardly support back towards 0.
std::vector<double> fitWeights(const std::vector<LabelledPosition>& positions,
                               std::vector<double> weights, double scale, int iterations,
                               double step, const std::vector<bool>& held = {}, double ridge = 0);

}  // namespace tavrin
