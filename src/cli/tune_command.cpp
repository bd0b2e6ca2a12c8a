// tavrin-cli tune: replays the games of one or more games files through the referee, keeps the
// quiet positions (no capture for the side to move), fits the Modern evaluation's weights of
// the variant's family to the results and prints them as the row of tuned_weights.h.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/game_records.h"
#include "cli/move_path.h"
#include "cli/texel_fit.h"
#include "engine/engine_board.h"
#include "engine/evaluation.h"
#include "engine/make_move.h"
#include "engine/move_generators.h"
#include "engine/tuned_evaluation.h"
#include "rules/game_position.h"
#include "rules/variants.h"

namespace tavrin {

namespace {

constexpr const char* FeatureNames[EvalFeatureCount] = {
    "classic", "man", "king", "trade", "backed", "supported", "free-run", "promoting", "imminent",
    "tempo-opening", "tempo-ending", "back-rank", "centre", "edge", "man-mobility",
    "king-mobility", "trapped-king", "king-diagonal", "runaway", "to-move", "lone-kings",
    "king-ending", "main-road", "held-ending", "imbalance", "lead-against-kings", "race"};

constexpr const char* FamilyNames[EvalFamilyCount] = {
    "Short kings", "Flying kings, men capture forwards only",
    "Flying kings, men capture backwards too",
    "Short kings that men cannot capture"};

std::vector<bool> heldByDefault() {
  std::vector<bool> held(EvalFeatureCount, false);
  held[0] = true;
  return held;
}

struct TuneOptions {
  CliOptions position;
  int iterations = 400;
  double step = 8;
  int firstPly = 6;  // positions before it are the opening's, not the engines'
  // --hold: kept as they are. The Classic score always is: it fixes the scale of the scores (a
  // man about 80 points times the man weight), which the fit alone leaves free.
  std::vector<bool> held = heldByDefault();
  double ridge = 0;
  bool restart = false;  // start from the Classic score alone instead of the current weights
  std::vector<std::string> files;
};

bool readCount(const char* text, int& value, int least, int most) {
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || number < least || number > most) return false;
  value = int(number);
  return true;
}

// A comma-separated list of feature names.
bool readHeldFeatures(const std::string& list, std::vector<bool>& held) {
  size_t begin = 0;
  for (;;) {
    const size_t comma = list.find(',', begin);
    const std::string name = list.substr(begin, comma == std::string::npos ? comma : comma - begin);
    int found = -1;
    for (int i = 0; i < EvalFeatureCount; ++i)
      if (name == FeatureNames[i]) found = i;
    if (found < 0) return false;
    held[size_t(found)] = true;
    if (comma == std::string::npos) return true;
    begin = comma + 1;
  }
}

bool parseTuneOptions(int argc, char** argv, TuneOptions& options, std::string& error) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--restart") {
      options.restart = true;
      continue;
    }
    const bool own = option == "--iterations" || option == "--step" || option == "--first-ply" ||
                     option == "--hold" || option == "--ridge";
    if (!own) {
      rest.push_back(argv[i]);
      continue;
    }
    if (i + 1 >= argc) {
      error = "option " + option + " needs a value";
      return false;
    }
    const char* value = argv[++i];
    bool good;
    if (option == "--iterations") good = readCount(value, options.iterations, 0, 100000);
    else if (option == "--first-ply") good = readCount(value, options.firstPly, 0, 1000);
    else if (option == "--hold") good = readHeldFeatures(value, options.held);
    else {
      double& number = option == "--step" ? options.step : options.ridge;
      char* end = nullptr;
      number = std::strtod(value, &end);
      good = end != value && *end == '\0' && std::isfinite(number) &&
             (option == "--step" ? number > 0 : number >= 0);
    }
    if (!good) {
      error = "bad value '" + std::string(value) + "' for " + option;
      return false;
    }
  }
  if (!parseCliOptions(int(rest.size()), rest.data(), 0, options.position, error)) return false;
  options.files = options.position.arguments;
  if (options.position.variant == nullptr) error = "missing --variant";
  else if (options.position.style != StyleNormal) error = "only Normal style has tuned weights";
  else if (options.position.hasFen) error = "--fen has no meaning here";
  else if (options.files.empty()) error = "give one or more games files";
  return error.empty();
}

// The features of the game position when the side to move has a quiet move and no capture.
bool quietFeatures(EvalFeatures& features) {
  loadEnginePosition();
  setEvaluationWeights();
  IncrementalScore = evaluateFull(White) - ScoreZero;
  MoveStackTop = 0;
  generateForcing(SideToMove);
  const int start = int(listStart());
  const bool quiet = !LastListIsCapture && MoveStack[start] != uint32_t(ListEnd);
  if (quiet) features = countFeatures(SideToMove, start);
  popList();
  return quiet;
}

// Plays one game through the referee and keeps its quiet positions from firstPly on.
bool collectGame(const TuneOptions& options, const GameRecord& game, const std::string& name,
                 std::vector<LabelledPosition>& positions, std::string& error) {
  if (!setUpCliPosition(options.position, error)) return false;
  for (size_t ply = 0; ply < game.moves.size(); ++ply) {
    LabelledPosition position;
    position.whiteScore = game.whiteScore;
    if (int(ply) >= options.firstPly && quietFeatures(position.features))
      positions.push_back(position);
    std::string fault;
    if (!playMovePath(game.moves[ply], fault)) {
      error = name + ":" + std::to_string(game.line) + ": turn " + std::to_string(ply + 1) + " '" +
              game.moves[ply].substr(0, 40) + "': " + fault;
      return false;
    }
  }
  return true;
}

// The fit holds for any common factor of the weights with 1 / factor on K, and so does the move
// choice: the row is printed scaled so that a man is worth 80 points times the man weight in all,
// which keeps the meaning of the scores.
void printWeights(std::vector<double> weights) {
  const double nominal = 80.0 * ManWeight;
  const double man = (weights[0] * nominal + weights[1]) / EvalWeightScale;
  for (int i = 0; i < EvalFeatureCount; ++i)
    std::printf("  %-14s %8.1f points\n", FeatureNames[i], weights[size_t(i)] / EvalWeightScale);
  if (man <= 0) {
    std::printf("a man is worth %.1f points: no row\n", man);
    return;
  }
  std::printf("a man is worth %.1f points: the row is scaled by %.3f\n", man, nominal / man);
  for (double& weight : weights) weight *= nominal / man;
  std::printf("    // %s\n    {{", FamilyNames[currentEvalFamily()]);
  for (int i = 0; i < EvalFeatureCount; ++i)
    std::printf("%s%ld", i == 0 ? "" : ", ", std::lround(weights[size_t(i)]));
  std::printf("}},\n");
}

}  // namespace

int runTuneCommand(int argc, char** argv) {
  TuneOptions options;
  std::string error;
  if (!parseTuneOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "tavrin-cli tune: %s\n", error.c_str());
    return 2;
  }
  std::vector<LabelledPosition> positions;
  size_t gameCount = 0;
  for (const std::string& name : options.files) {
    std::ifstream file(name);
    std::vector<GameRecord> games;
    if (!file) error = "cannot read '" + name + "'";
    else if (readGameRecords(file, name, games, error))
      for (const GameRecord& game : games)
        if (!collectGame(options, game, name, positions, error)) break;
    if (!error.empty()) {
      std::fprintf(stderr, "tavrin-cli tune: %s\n", error.c_str());
      return 1;
    }
    gameCount += games.size();
  }
  if (positions.empty()) {
    std::fprintf(stderr, "tavrin-cli tune: no quiet position in the games\n");
    return 1;
  }
  const EvalWeightRow& current = EvalWeights[size_t(currentEvalFamily())];
  std::vector<double> weights(current.begin(), current.end());
  if (options.restart) {
    std::fill(weights.begin(), weights.end(), 0.0);
    weights[0] = EvalWeightScale;
  }
  const double scale = fitScale(positions, weights);
  const double before = meanSquaredError(positions, weights, scale);
  std::printf("games %zu, quiet positions %zu, scale K %.6f per point\n", gameCount,
              positions.size(), scale);
  weights = fitWeights(positions, weights, scale, options.iterations, options.step, options.held,
                       options.ridge);
  std::printf("mean squared error: %.6f with the current weights, %.6f fitted\n", before,
              meanSquaredError(positions, weights, scale));
  printWeights(weights);
  return 0;
}

}  // namespace tavrin
