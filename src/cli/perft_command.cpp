// tavrin-cli perft: counts complete turns with the engine's generator and majority filter.
#include <chrono>
#include <cstdio>
#include <string>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "engine/engine_board.h"
#include "engine/evaluation.h"
#include "engine/make_move.h"
#include "engine/perft.h"
#include "rules/game_position.h"

namespace tavrin {

int runPerftCommand(int argc, char** argv) {
  CliOptions options;
  std::string error;
  if (!parseCliOptions(argc, argv, 0, options, error) || !setUpCliPosition(options, error)) {
    std::fprintf(stderr, "tavrin-cli perft: %s\n", error.c_str());
    return 2;
  }
  if (!options.arguments.empty()) {
    std::fprintf(stderr, "tavrin-cli perft: unexpected argument '%s'\n",
                 options.arguments.front().c_str());
    return 2;
  }
  if (options.depth < 1) {
    std::fprintf(stderr, "tavrin-cli perft: --depth N (N at least 1) is required\n");
    return 2;
  }
  loadEnginePosition();
  setEvaluationWeights();
  IncrementalScore = evaluateFull(White) - ScoreZero;
  using Clock = std::chrono::steady_clock;
  Clock::time_point started = Clock::now();
  uint64_t total = 0;
  for (int depth = 1; depth <= options.depth; ++depth) {
    uint64_t count = perft(SideToMove, depth);
    total += count;
    std::printf("perft %d: %llu\n", depth, static_cast<unsigned long long>(count));
    std::fflush(stdout);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf("time: %.3f s\n", seconds);
  std::printf("nodes per second: %.0f\n", seconds > 0 ? double(total) / seconds : 0.0);
  if (options.divide) {
    for (const PerftDivideLine& line : perftDivide(SideToMove, options.depth))
      std::printf("%s: %llu\n", line.move.c_str(), static_cast<unsigned long long>(line.count));
  }
  return 0;
}

}  // namespace tavrin
