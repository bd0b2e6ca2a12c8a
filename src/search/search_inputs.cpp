// The inputs of the search shared with its callers.
#include "search/search_inputs.h"

#include <cstring>

namespace tavrin {

std::atomic<int32_t> EngineState{EngineIdle};
std::atomic<int32_t> StopSearch{0};
int64_t NodeBudget = NoNodeBudget;
std::atomic<EngineKind> SearchEngine{EngineKind::Modern};
std::atomic<int32_t> TimeLimit{0};
std::atomic<int32_t> TimeUsed{0};
char AnalysisDepthLabel[AnalysisLabelBytes] = "d";
char AnalysisScoreLabel[AnalysisLabelBytes] = "s";

void resetAnalysisLabels() {
  std::strcpy(AnalysisDepthLabel, "d");
  std::strcpy(AnalysisScoreLabel, "s");
}

}  // namespace tavrin
