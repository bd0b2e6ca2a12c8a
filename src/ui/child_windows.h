// The Moves and Analysis windows: owned pop-ups with one list box each. Their windows and open
// flags are kept in ui_state.h; their list boxes in MovesListBox (records/move_notation.h) and
// AnalysisListBox (search/analysis_output.h). Written by the "&Moves" and "&Analysis" commands
// and the windows' own procedures; read by the main window's handlers.
//
// The windows open, list the moves or show "...", and remember where they were; the frame
// fitting of the list box and the kept analysis lines come with the windows themselves.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavrin {

// Window procedures of the classes "MdiRectChild2" (Moves) and "MdiRectChild3" (Analysis).
std::int64_t MovesWindowProc(WindowId window, std::uint32_t message, std::int64_t value,
                             std::int64_t detail);
std::int64_t AnalysisWindowProc(WindowId window, std::uint32_t message, std::int64_t value,
                                std::int64_t detail);

// Opens the window at its remembered place, owned by the main window.
void createMovesWindow(WindowId mainWindow);
void createAnalysisWindow(WindowId mainWindow);
void closeMovesWindow();
void closeAnalysisWindow();

// Selects the current move in the Moves list when the window is open: the line of
// HistoryLength (two entries a line), or the result line that follows it.
void selectCurrentMove();

// Refills the Moves list from MovesText and selects the current move, when the window is open.
void refreshMovesWindow();

// Empties the Analysis list and adds the line "...", when the window is open.
void clearAnalysisList();

}  // namespace tavrin
