// The toolbar strip above the board: its buttons and the two clocks. Written by the front end;
// asked to repaint by game control and the clocks. The strip's window (ToolbarWindow) and its
// flag (ToolbarShown) are kept in ui_state.h and settings_file.h.
//
// Only the strip's window and its effect on the main window's size exist yet: the buttons,
// their faces, the clocks and the tooltips come with the strip itself.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

// The strip's refresh requests (the look of the button under the pointer).
constexpr std::uint32_t MsgToolbarRefresh = MsgUserBase + 9;

// ---------------------------------------------------------------------------------------------
// Functions

// Repaints the toolbar strip when it is shown. Does nothing yet.
void repaintToolbar();

// Tells the toolbar strip that a step is being applied (its buttons stay as they are until the
// step is done). Does nothing yet.
void toolbarStepBegins();

// Sends the strip its button refresh (the look of the button under the pointer), when shown.
void refreshToolbarButtons();

// The face of the Make Move button: Stop Thinking (images 171..173, tooltip slot 15) or Make
// Move (174..176 and 206, slot 14). Only the button's state is kept yet.
void showStopThinkingFace(bool stopThinking);
// The face of the Replay button: Stop Replay (162..164, 205, slot 17) or Replay (154..156, 196,
// slot 16). Only the button's state is kept yet.
void showStopReplayFace(bool stopReplay);
extern int MakeMoveShowsStop;   // 1 while the Make Move button shows Stop Thinking
extern int ReplayShowsStop;     // 1 while the Replay button shows Stop Replay

// The strip's window procedure (class "MdiRectChild"): creation checks "&Toolbar", sets
// ToolbarShown and makes the main window's client area 640 x 670; destruction undoes it; key
// presses go to the main window.
std::int64_t ToolbarWindowProc(WindowId window, std::uint32_t message, std::int64_t value,
                               std::int64_t detail);

// Creates the strip as a child of the main window, or closes it when shown.
void createToolbarWindow(WindowId mainWindow);
void closeToolbarWindow();

// Puts the buttons' faces back to their start-up state.
void resetToolbarState();

}  // namespace tavrin
