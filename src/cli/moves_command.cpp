// tavrin-cli moves: prints the referee's list of first steps for the side to move.
#include <cstdio>
#include <string>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "engine/engine_board.h"
#include "engine/perft.h"
#include "rules/game_position.h"
#include "rules/referee.h"

namespace tavrin {

int runMovesCommand(int argc, char** argv) {
  CliOptions options;
  std::string error;
  if (!parseCliOptions(argc, argv, 0, options, error) || !setUpCliPosition(options, error)) {
    std::fprintf(stderr, "tavrin-cli moves: %s\n", error.c_str());
    return 2;
  }
  if (!options.arguments.empty()) {
    std::fprintf(stderr, "tavrin-cli moves: unexpected argument '%s'\n",
                 options.arguments.front().c_str());
    return 2;
  }
  listLegalMoves(SideToMove, 0, 0);
  std::puts("referee:");
  for (int i = 0; LegalMoveList[2 * i] != ListEnd; ++i) {
    int32_t from = LegalMoveList[2 * i];
    bool continues = from > ContinuesMark;
    if (continues) from -= ContinuesMark;
    std::printf("%s %s%s\n", squareName(from).c_str(), squareName(LegalMoveList[2 * i + 1]).c_str(),
                continues ? " +" : "");
  }
  std::printf("capture forced: %d\n", CaptureIsForced);
  // The engine's complete moves (every jump path its own move), in its generator's order.
  loadEnginePosition();
  std::puts("engine:");
  for (const PerftDivideLine& line : perftDivide(SideToMove, 1)) std::puts(line.move.c_str());
  return 0;
}

}  // namespace tavrin
