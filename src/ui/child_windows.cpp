// The Moves and Analysis windows.
#include "ui/child_windows.h"

#include "game/position_history.h"
#include "records/move_notation.h"
#include "search/analysis_output.h"
#include "ui/language_tables.h"
#include "ui/ui_state.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

constexpr int FullMoveBytes = 2 * HistoryEntryBytes;
constexpr const char* EmptyAnalysisLine = "...";

// ---------------------------------------------------------------------------------------------
// Functions

namespace {

WindowId createListFor(WindowId window, bool horizontalScroll) {
  const Size client = clientSize(window);
  ListBoxStyle style;
  style.noSelection = true;
  style.verticalScroll = true;
  style.horizontalScroll = horizontalScroll;
  return createListBox(window, Rect{0, 0, client.width, client.height}, style);
}

Point screenPositionOf(WindowId window) {
  const Rect frame = windowRect(window);
  return {frame.left, frame.top};
}

void openPopup(WindowId mainWindow, const char* className, int titleSlot, Point at, int width,
               int height) {
  WindowSpec spec;
  spec.className = className;
  spec.title = UiText.messages[titleSlot];
  spec.kind = WindowKind::OwnedPopup;
  spec.parent = mainWindow;
  spec.x = at.x;
  spec.y = at.y;
  spec.width = width;
  spec.height = height;
  spec.clientEdge = true;
  createWindow(spec);
}

}  // namespace

std::int64_t MovesWindowProc(WindowId window, std::uint32_t message, std::int64_t value,
                             std::int64_t detail) {
  switch (message) {
    case MsgCreate:
      MovesWindow = window;
      checkMenuItem(CmdMoves, true);
      MovesWindowOpen = 1;
      MovesListBox = createListFor(window, false);
      refreshMovesWindow();
      return 0;
    case MsgDestroy:
      MovesWindowPos = screenPositionOf(window);
      MovesListBox = NoWindow;
      MovesWindowOpen = 0;
      MovesWindow = NoWindow;
      checkMenuItem(CmdMoves, false);
      if (windowExists(MainWindow)) invalidateWindow(MainWindow);
      return 0;
    case MsgKeyDown:
      postMessage(MainWindow, MsgKeyDown, value, detail);
      return 0;
    default:
      return defaultWindowProc(window, message, value, detail);
  }
}

std::int64_t AnalysisWindowProc(WindowId window, std::uint32_t message, std::int64_t value,
                                std::int64_t detail) {
  switch (message) {
    case MsgCreate:
      AnalysisWindow = window;
      checkMenuItem(CmdAnalysis, true);
      AnalysisWindowOpen = 1;
      AnalysisListBox = createListFor(window, true);
      listBoxAdd(AnalysisListBox, EmptyAnalysisLine);
      return 0;
    case MsgDestroy:
      AnalysisWindowPos = screenPositionOf(window);
      AnalysisListBox = NoWindow;
      AnalysisWindowOpen = 0;
      AnalysisWindow = NoWindow;
      checkMenuItem(CmdAnalysis, false);
      if (windowExists(MainWindow)) invalidateWindow(MainWindow);
      return 0;
    case MsgKeyDown:
      postMessage(MainWindow, MsgKeyDown, value, detail);
      return 0;
    default:
      return defaultWindowProc(window, message, value, detail);
  }
}

void createMovesWindow(WindowId mainWindow) {
  openPopup(mainWindow, MovesClassName, TextMovesTitle, MovesWindowPos, MovesWidth, MovesHeight);
}

void createAnalysisWindow(WindowId mainWindow) {
  openPopup(mainWindow, AnalysisClassName, TextAnalysisTitle, AnalysisWindowPos, AnalysisWidth,
            AnalysisHeight);
}

void closeMovesWindow() {
  if (MovesWindowOpen && windowExists(MovesWindow)) destroyWindow(MovesWindow);
}

void closeAnalysisWindow() {
  if (AnalysisWindowOpen && windowExists(AnalysisWindow)) destroyWindow(AnalysisWindow);
}

void selectCurrentMove() {
  if (!MovesWindowOpen || MovesListBox == NoWindow) return;
  const bool whiteBegan = PositionHistory[0] != 1;
  int line = whiteBegan ? (HistoryLength - 1) / FullMoveBytes : HistoryLength / FullMoveBytes;
  if (line < 0) line = 0;
  if (line + 1 < listBoxCount(MovesListBox)) {
    const std::string next = listBoxText(MovesListBox, line + 1);
    if (!next.empty() && next[0] == 'R') ++line;
  }
  if (line < listBoxCount(MovesListBox)) listBoxSetSelection(MovesListBox, line);
}

void refreshMovesWindow() {
  if (!MovesWindowOpen || MovesListBox == NoWindow) return;
  showMoveList();
  selectCurrentMove();
}

void clearAnalysisList() {
  if (!AnalysisWindowOpen || AnalysisListBox == 0) return;
  listBoxReset(AnalysisListBox);
  listBoxAdd(AnalysisListBox, EmptyAnalysisLine);
}

}  // namespace tavrin
