// Engine preparation and move text for the searching commands of tavrin-cli.
#include "cli/search_setup.h"

#include "cli/cli_options.h"
#include "engine/hash_table.h"
#include "engine/tuned_evaluation.h"
#include "game/clocks.h"
#include "game/play_modes.h"
#include "game/thinking_thread.h"
#include "search/analysis_output.h"
#include "search/node_search.h"
#include "search/root_search.h"

namespace tavrin {

void prepareCliSearch() {
  // The new game of setUpCliPosition has cleared the table; a new one comes zeroed.
  if (HashTable == nullptr) allocateHashTable();
  resetNodeSearch();
  resetRootSearch();
  resetAnalysisOutput();
  EngineState = EngineThinking;
  StopSearch = 0;
  TimeUsed = 0;
}

void selectCliEngine(const CliOptions& options) {
  SearchEngine = options.classic ? EngineKind::Classic : EngineKind::Modern;
  ModernUsesClassicEvaluation = options.classicEvaluation;
}

std::string computerMoveText() {
  const char* separator = RootListIsCapture ? "x" : "-";
  std::string text;
  if (ComputerMove[0] == ListEnd) {
    // Stopped before the first iteration found a move: the first step of the first root move.
    if (RootMoves[0] == uint32_t(ListEnd)) return "none";
    const int from = int(RootMoves[0]) - (RootMoves[0] > uint32_t(ContinuesMark) ? ContinuesMark : 0);
    text.append(squareName(from)).append(separator).append(squareName(int(RootMoves[1])));
    return text;
  }
  text.append(squareName(ComputerMove[0]));
  for (int k = 0; ComputerMove[k] != ListEnd; k += 2)
    text.append(separator).append(squareName(ComputerMove[k + 1]));
  return text;
}

}  // namespace tavrin
