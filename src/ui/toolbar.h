// The toolbar strip above the board (class "MdiRectChild"): fourteen picture buttons with their
// looks and tooltips, the two clocks and the move counter. Owns the buttons' state (looks,
// hover watch, pending tooltips, the faces of the two swapping buttons) and the strip's
// pictures; written by the strip's window procedure and by the main window through the face and
// refresh calls below; read by painting. The strip's window (ToolbarWindow) is kept in
// ui_state.h, its flag (ToolbarShown) in settings_file.h.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

// The strip's refresh requests from the main window (the look of the button under the
// pointer): after a state change, thinking started or stopped, a replay started or ended, a step
// being applied. All four are handled alike.
constexpr std::uint32_t MsgToolbarRefresh = MsgUserBase + 9;
constexpr std::uint32_t MsgToolbarThinkingRefresh = MsgUserBase + 11;
constexpr std::uint32_t MsgToolbarReplayRefresh = MsgUserBase + 12;
constexpr std::uint32_t MsgToolbarStepRefresh = MsgUserBase + 14;

constexpr int ToolbarButtonCount = 14;

// Looks of a button.
constexpr int LookNormal = 0;
constexpr int LookHover = 1;
constexpr int LookPressed = 2;
constexpr int LookDisabled = 3;

// Timers of the strip.
constexpr int HoverTimerId = 1;         // 100 ms: has the pointer left the button?
constexpr int TooltipTimerId = 2;       // 1000 ms of rest on a button opens its tooltip
constexpr int TooltipCloseTimerId = 3;  // 113 ms: closes the tooltip once the pointer has left
constexpr int PressTimerId = 4;         // 100 ms of the pressed look
constexpr int HoverPeriodMs = 100;
constexpr int TooltipDelayMs = 1000;
constexpr int TooltipClosePeriodMs = 113;
constexpr int PressPeriodMs = 100;

// Where things are drawn on the strip.
constexpr int ButtonImageY = 4;
constexpr int ButtonImageSize = 22;
constexpr int ButtonImageX[ToolbarButtonCount] = {10,  40,  70,  100, 130, 160, 190,
                                                  429, 459, 489, 519, 549, 579, 609};
constexpr int CounterX = 310;
constexpr int ClockY = 7;
constexpr int LeftClockX = 259;
constexpr int RightClockX = 346;
constexpr int LeftManX = 232;
constexpr int RightManX = 388;

// ---------------------------------------------------------------------------------------------
// Types

struct ToolbarButton {
  int look = LookNormal;
  int hoverWatch = 0;      // the 100 ms watch runs for it
  int tooltipPending = 0;  // the 1000 ms tooltip timer runs for it
  WindowId tooltip = NoWindow;
  Size tooltipSize;
};

// ---------------------------------------------------------------------------------------------
// Module state

extern ToolbarButton ToolbarButtons[ToolbarButtonCount];
extern int MakeMoveShowsStop;      // 1 while the Make Move button shows Stop Thinking
extern int ReplayShowsStop;        // 1 while the Replay button shows Stop Replay
extern int MakeMoveDisabledImage;  // 200 or 206: the disabled face of button 9
extern int HoveredButton;          // the button the pointer is on, -1 when none
extern int ReleasedOnButton;       // the button the last left release was over, -1 when none

// ---------------------------------------------------------------------------------------------
// Functions

// Repaints the toolbar strip when it is shown.
void repaintToolbar();

// A step is being applied: the strip refreshes the look of the button under the pointer
// (Reverse Board is greyed meanwhile).
void toolbarStepBegins();

// Sends the strip its button refresh (the look of the button under the pointer), when shown.
void refreshToolbarButtons();

// The face of the Make Move button: Stop Thinking (images 171..173, tooltip slot 15) or Make
// Move (174..176, disabled 206, tooltip slot 14).
void showStopThinkingFace(bool stopThinking);
// The face of the Replay button: Stop Replay (162..164, 205, slot 17) or Replay (154..156, 196,
// slot 16).
void showStopReplayFace(bool stopReplay);

// The button under a point of the strip (x from its image x + 1 to + 21, y from 5 to 25), or -1.
int toolbarButtonAt(int x, int y);
// True when the button's command can be given now.
bool toolbarButtonAvailable(int button);
// The bitmap the button shows in a look.
int toolbarButtonImage(int button, int look);
// The menu command of a button (buttons 7, 8, 10 and 11 send keys instead: 0).
int toolbarButtonCommand(int button);
// The move counter the strip shows.
int toolbarMoveNumber();

// The clocks panel's text as the strip shows it now (the move counter, both clocks, placed by
// the board's orientation), drawn at scale in the strip's font made as many times larger; at 1
// it is the painted strip's text.
void drawClocksPanelText(Bitmap& strip, double scale);
// The x on the strip of the small man beside the clock of side (White or Black).
int clockManX(int side);

// The strip's window procedure: creation checks "&Toolbar", sets ToolbarShown and makes the
// main window's client area 640 x 670; destruction undoes it; key presses go to the main
// window; the mouse and timers drive the buttons and tooltips.
std::int64_t ToolbarWindowProc(WindowId window, std::uint32_t message, std::int64_t value,
                               std::int64_t detail);

// Creates the strip as a child of the main window; closes it.
void createToolbarWindow(WindowId mainWindow);
void closeToolbarWindow();

// Puts the buttons' faces and looks back to their start-up state.
void resetToolbarState();

}  // namespace tavrin
