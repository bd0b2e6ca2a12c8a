// The fit of the evaluation's weights to game results.
#include "cli/texel_fit.h"

#include <cmath>

namespace tavrin {

namespace {

double sigmoid(double x) { return 1.0 / (1.0 + std::exp(-x)); }

}  // namespace

double weighedEval(const LabelledPosition& position, const std::vector<double>& weights) {
  double sum = 0;
  for (int i = 0; i < EvalFeatureCount; ++i)
    sum += weights[size_t(i)] * position.features[size_t(i)];
  return sum / EvalWeightScale;
}

double meanSquaredError(const std::vector<LabelledPosition>& positions,
                        const std::vector<double>& weights, double scale) {
  if (positions.empty()) return 0;
  double total = 0;
  for (const LabelledPosition& position : positions) {
    const double miss = position.whiteScore - sigmoid(scale * weighedEval(position, weights));
    total += miss * miss;
  }
  return total / double(positions.size());
}

double fitScale(const std::vector<LabelledPosition>& positions, const std::vector<double>& weights) {
  // Golden-section search of log(scale) between 1e-5 and 1 per point.
  double low = std::log(1e-5), high = 0;
  const double golden = (std::sqrt(5.0) - 1) / 2;
  auto error = [&](double logScale) { return meanSquaredError(positions, weights, std::exp(logScale)); };
  double a = high - golden * (high - low), b = low + golden * (high - low);
  double errorA = error(a), errorB = error(b);
  for (int round = 0; round < 60; ++round) {
    if (errorA < errorB) {
      high = b;
      b = a;
      errorB = errorA;
      a = high - golden * (high - low);
      errorA = error(a);
    } else {
      low = a;
      a = b;
      errorA = errorB;
      b = low + golden * (high - low);
      errorB = error(b);
    }
  }
  return std::exp((low + high) / 2);
}

std::vector<double> fitWeights(const std::vector<LabelledPosition>& positions,
                               std::vector<double> weights, double scale, int iterations,
                               double step, const std::vector<bool>& held, double ridge) {
  constexpr double RidgeUnit = 100.0 * EvalWeightScale;  // 100 points in weight units
  if (positions.empty()) return weights;
  const size_t count = weights.size();
  std::vector<double> gradient(count), first(count, 0), second(count, 0);
  constexpr double Beta1 = 0.9, Beta2 = 0.999, Tiny = 1e-12;
  for (int t = 1; t <= iterations; ++t) {
    std::fill(gradient.begin(), gradient.end(), 0.0);
    for (const LabelledPosition& position : positions) {
      const double s = sigmoid(scale * weighedEval(position, weights));
      // d/dw of (r - s)^2 = -2 (r - s) s (1 - s) scale f / EvalWeightScale
      const double common = -2 * (position.whiteScore - s) * s * (1 - s) * scale / EvalWeightScale;
      for (size_t i = 0; i < count; ++i) gradient[i] += common * position.features[i];
    }
    for (size_t i = 0; i < count; ++i) {
      if (i < held.size() && held[i]) continue;
      const double g =
          gradient[i] / double(positions.size()) + 2 * ridge * weights[i] / (RidgeUnit * RidgeUnit);
      first[i] = Beta1 * first[i] + (1 - Beta1) * g;
      second[i] = Beta2 * second[i] + (1 - Beta2) * g * g;
      const double firstHat = first[i] / (1 - std::pow(Beta1, t));
      const double secondHat = second[i] / (1 - std::pow(Beta2, t));
      weights[i] -= step * firstHat / (std::sqrt(secondHat) + Tiny);
    }
  }
  return weights;
}

}  // namespace tavrin
