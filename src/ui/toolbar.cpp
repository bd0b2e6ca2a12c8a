// Toolbar strip: its window and the state of the two swapping buttons.
#include "ui/toolbar.h"

#include "records/settings_file.h"
#include "ui/language_tables.h"
#include "ui/ui_state.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

constexpr const char* ToolbarTitle = "Hodiny";

// ---------------------------------------------------------------------------------------------
// Module state

int MakeMoveShowsStop = 0;
int ReplayShowsStop = 0;

// ---------------------------------------------------------------------------------------------
// Functions

void repaintToolbar() {
  if (ToolbarShown == 1 && windowExists(ToolbarWindow)) invalidateWindow(ToolbarWindow);
}

void toolbarStepBegins() {}

void refreshToolbarButtons() {
  if (ToolbarShown == 1 && windowExists(ToolbarWindow)) sendMessage(ToolbarWindow, MsgToolbarRefresh);
}

void showStopThinkingFace(bool stopThinking) { MakeMoveShowsStop = stopThinking ? 1 : 0; }

void showStopReplayFace(bool stopReplay) { ReplayShowsStop = stopReplay ? 1 : 0; }

std::int64_t ToolbarWindowProc(WindowId window, std::uint32_t message, std::int64_t value,
                               std::int64_t detail) {
  switch (message) {
    case MsgCreate:
      ToolbarWindow = window;
      checkMenuItem(CmdToolbar, true);
      ToolbarShown = 1;
      setClientSize(MainWindow, BoardPixels, BoardPixels + ToolbarHeight);
      return 0;
    case MsgDestroy:
      ToolbarShown = 0;
      ToolbarWindow = NoWindow;
      if (windowExists(MainWindow)) {
        setClientSize(MainWindow, BoardPixels, BoardPixels);
        invalidateWindow(MainWindow);
      }
      checkMenuItem(CmdToolbar, false);
      return 0;
    case MsgKeyDown:
      postMessage(MainWindow, MsgKeyDown, value, detail);
      return 0;
    case MsgToolbarRefresh:
      return 0;
    default:
      return defaultWindowProc(window, message, value, detail);
  }
}

void createToolbarWindow(WindowId mainWindow) {
  WindowSpec spec;
  spec.className = ToolbarClassName;
  spec.title = ToolbarTitle;
  spec.kind = WindowKind::Child;
  spec.parent = mainWindow;
  spec.x = 0;
  spec.y = 0;
  spec.width = BoardPixels;
  spec.height = ToolbarHeight;
  spec.toolWindow = true;
  spec.topmost = true;
  createWindow(spec);
}

void closeToolbarWindow() {
  if (windowExists(ToolbarWindow)) destroyWindow(ToolbarWindow);
}

void resetToolbarState() {
  MakeMoveShowsStop = 0;
  ReplayShowsStop = 0;
}

}  // namespace tavrin
