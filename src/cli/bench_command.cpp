// tavrin-cli bench: searches a fixed set of positions to a fixed depth, one after another with
// the hash table cleared between them, and prints the node counts and the speed. The total
// node count is a signature of the search: a change that alters it must say so.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/search_setup.h"
#include "game/clocks.h"
#include "game/thinking_thread.h"
#include "rules/game_position.h"
#include "rules/variants.h"
#include "search/node_search.h"
#include "search/root_search.h"

namespace tavrin {

namespace {

constexpr int DefaultBenchDepth = 12;
constexpr int32_t UnlimitedTime = 1 << 30;

struct BenchPosition {
  const char* variant;
  int style;
  const char* fen;  // nullptr: the variant's starting position
  const char* what;
};

// Openings, middle games with captures and endgames with kings, in several variants and both
// styles. Keep the list fixed: the node total is compared from version to version.
const BenchPosition BenchPositions[] = {
    {"english", StyleNormal, nullptr, "opening"},
    {"russian", StyleNormal, nullptr, "opening"},
    {"czech", StyleNormal, nullptr, "opening"},
    {"brazilian", StyleNormal, nullptr, "opening"},
    {"italian", StyleNormal, nullptr, "opening"},
    {"thai", StyleNormal, nullptr, "opening"},
    {"german", StyleAnti, nullptr, "opening"},
    {"russian", StyleAnti, nullptr, "opening"},
    {"english", StyleNormal, "W:Wa1,c1,e1,g1,b2,d2,f2,h2,c3,e3,g3:Bd4,b6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8.",
     "middle game, capture"},
    {"russian", StyleNormal, "B:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,g3,e5:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8.",
     "middle game, capture"},
    {"pool", StyleNormal, "W:Wa1,c1,e1,b2,d2,f2,c3,e3,g3:Bd4,f4,b6,d6,f6,h6,c7,e7,g7,b8,d8,f8.",
     "middle game, multi-jump"},
    {"spanish", StyleNormal, "W:Wa1,c1,e1,g1,b2,d2,f2,c3,e3,g3:Bd4,f4,Kh4,b6,d6,f6,a7,c7,e7,g7,b8,f8.",
     "middle game, capture"},
    {"czech", StyleAnti, "W:Wa1,c1,e1,g1,b2,d2,f2,c3,e3,g3:Bd4,b6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8.",
     "middle game, capture"},
    {"russian", StyleNormal, "W:WKa1,Kc3,e3,g3:BKh8,d6,f6,b6.", "endgame, kings"},
    {"english", StyleNormal, "W:WKb2,Kd4,f4:BKg7,Ke7,c7.", "endgame, kings"},
    {"brazilian", StyleNormal, "B:WKa1,c3,e3:BKh8,Kf8,b6,d6.", "endgame, kings"},
    {"german", StyleNormal, "W:WKc1,Ke5,a3:BKh6,Kb8,f6.", "endgame, kings"},
    {"italian", StyleAnti, "W:WKa1,c3,e3,g3:BKh8,b6,d6,f6.", "endgame, kings"},
};

}  // namespace

int runBenchCommand(int argc, char** argv) {
  CliOptions options;
  std::string error;
  if (!parseCliOptions(argc, argv, 0, options, error)) {
    std::fprintf(stderr, "tavrin-cli bench: %s\n", error.c_str());
    return 2;
  }
  if (!options.arguments.empty() || options.variant != nullptr || options.hasFen ||
      options.seconds >= 0) {
    std::fprintf(stderr, "tavrin-cli bench: only --depth N, --classic and --classic-eval are accepted\n");
    return 2;
  }
  selectCliEngine(options);
  const int depth = options.depth < 0 ? DefaultBenchDepth : options.depth;
  if (depth < 2 || depth > LastIterationDepth - 49) {
    std::fprintf(stderr, "tavrin-cli bench: --depth must be 2 to %d\n", LastIterationDepth - 49);
    return 2;
  }

  int64_t totalNodes = 0;
  int64_t totalEvaluations = 0;
  double seconds = 0;  // searching only: clearing the hash table is not timed
  int index = 0;
  for (const BenchPosition& position : BenchPositions) {
    CliOptions setup;
    setup.variant = findVariantByName(position.variant);
    setup.style = position.style;
    if (position.fen != nullptr) {
      setup.hasFen = true;
      setup.fen = position.fen;
    }
    if (!setUpCliPosition(setup, error)) {
      std::fprintf(stderr, "tavrin-cli bench: position %d: %s\n", index + 1, error.c_str());
      return 1;
    }
    prepareCliSearch();
    DepthLimit = uint8_t(depth + 49);
    TimeLimit = UnlimitedTime;
    listRootMoves(SideToMove);
    NodeEntries = 0;
    const auto started = std::chrono::steady_clock::now();
    runDeepeningLoop(SideToMove, nullptr, 0);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    index += 1;
    std::printf("position %d (%s %s, %s): nodes %lld, evaluations %lld, move %s, score %d\n",
                index, position.variant, position.style == StyleAnti ? "anti" : "normal",
                position.what, static_cast<long long>(NodeEntries),
                static_cast<long long>(NodeCount), computerMoveText().c_str(),
                int(LastSearchScore));
    totalNodes += NodeEntries;
    totalEvaluations += NodeCount;
  }
  std::printf("Nodes searched: %lld\n", static_cast<long long>(totalNodes));
  std::printf("Evaluations: %lld\n", static_cast<long long>(totalEvaluations));
  std::printf("Nodes/second: %lld\n",
              static_cast<long long>(seconds > 0 ? double(totalNodes) / seconds : 0.0));
  return 0;
}

}  // namespace tavrin
