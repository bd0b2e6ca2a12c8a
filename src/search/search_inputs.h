// What the search reads from its callers while it runs: the engine state that says whether it
// thinks the computer's own move or ponders, the stop flag, the time limit and the time used,
// and the two labels of an analysis line's header. Shared between the window's thread (game
// control, the clocks, the command-line tool) and the thinking thread; the protocol of who
// writes which flag is game control's (game/play_modes.h).
#pragma once

#include <atomic>
#include <cstdint>

namespace tavrin {

// The two engines: Classic searches every move to the full depth, as earlier versions did;
// Modern (the default) adds null-window searches, reductions of late quiet moves, history
// ordering and a table of bounds by depth that outlives iterations. The node functions are compiled once for each, so the choice costs nothing inside
// the tree.
enum class EngineKind { Classic, Modern };

// EngineState values.
constexpr int32_t EngineIdle = 0;
constexpr int32_t EngineThinking = 1;  // the computer's own move, or a Replay step
constexpr int32_t EnginePondering = 2;

// One label and its end; a label is one character in every table, up to four bytes of UTF-8.
constexpr int AnalysisLabelBytes = 5;

extern std::atomic<int32_t> EngineState;
// The engine that searches: written by Options > Classic (greyed while thinking) and the
// command-line tool's --classic, read by the root at every move it searches.
extern std::atomic<EngineKind> SearchEngine;
// 1 = abandon the search now; written by the window's thread and the thinking thread, polled
// by the search after every move of every node.
extern std::atomic<int32_t> StopSearch;
// The search stops itself once NodeEntries (node_search.h) reaches NodeBudget: a search by node
// count (the command-line engine's go nodes) gives the same answer however loaded the machine.
// Written before a search starts; NoNodeBudget: no such limit.
constexpr int64_t NoNodeBudget = INT64_MAX;
extern int64_t NodeBudget;
// The window writes TimeUsed, the thread TimeLimit.
extern std::atomic<int32_t> TimeLimit;  // seconds the current search may use
extern std::atomic<int32_t> TimeUsed;   // seconds since the current thinking thread started
// The labels of depth and score in an analysis header, "[d:7] [s:12] ": the English ones until
// a language table is installed, so that the search needs none.
extern char AnalysisDepthLabel[AnalysisLabelBytes];
extern char AnalysisScoreLabel[AnalysisLabelBytes];

// Puts the labels back to the English ones.
void resetAnalysisLabels();

}  // namespace tavrin
