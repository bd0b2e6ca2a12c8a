// The headless backend: the window-system model without a display, for tests and tavrin-cli.
// It owns the virtual clock, the responder that answers message boxes, dialogs and file dialogs,
// and the records of everything shown, played or requested. Tests install it, drive it (input,
// clock, pumping) and read the records; the platform calls write the records.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Types

struct ShownMessageBox {
  WindowId owner = NoWindow;
  std::string text;
  std::string caption;
  MessageBoxKind kind = MessageBoxKind::Information;
  MessageBoxAnswer answer = MessageBoxAnswer::Ok;
};

struct ShownDialog {
  int templateId = 0;
  std::string caption;                    // after the procedure's MsgDialogInit
  std::map<int, std::string> textsAtOpen;  // control id -> text after MsgDialogInit
  std::map<int, std::string> textsAtEnd;   // control id -> text when it ended
  int result = 0;
  bool endedByProcedure = false;  // false: the responder left it open; it was ended with -1
};

struct ShownFileDialog {
  FileDialogRequest request;
  std::optional<std::string> answer;
};

struct PlayedSound {
  int resourceId = 0;
  bool synchronous = false;
  bool played = false;  // false: skipped (no device)
};

// What a test answers. Each function may be empty, which gives the default: Yes to questions,
// OK to the others; a dialog gets its button 1 pressed (or its first button); a file dialog is
// cancelled. The dialog responder acts on the running dialog with the calls below
// (typeDialogText, clickDialogButton) and the dialog*() calls of platform.h.
struct HeadlessResponder {
  std::function<MessageBoxAnswer(const ShownMessageBox&)> messageBox = nullptr;
  std::function<void(WindowId dialog, int templateId)> dialog = nullptr;
  std::function<std::optional<std::string>(const FileDialogRequest&)> fileDialog = nullptr;
};

struct PumpLimits {
  int realMilliseconds = 10000;       // give up after this much real time
  bool clockFollowsRealTime = false;  // advance the virtual clock by the real time waited
  bool runTimers = false;             // when idle, jump the clock to the next timer
  int virtualMilliseconds = 60000;    // with runTimers: the most virtual time to jump over
};

// ---------------------------------------------------------------------------------------------
// Module state (written by the backend, read by tests)

extern std::vector<ShownMessageBox> ShownMessageBoxes;
extern std::vector<ShownDialog> ShownDialogs;
extern std::vector<ShownFileDialog> ShownFileDialogs;
extern std::vector<PlayedSound> PlayedSounds;
extern std::vector<std::string> OpenedFolders;
extern std::vector<std::string> InstanceWakeUps;  // names of instances woken by a later start

// ---------------------------------------------------------------------------------------------
// Functions

// Installs the headless backend and resets it (resetHeadless).
void installHeadlessBackend();
// resetWindowSystem, then: clock at 0, records emptied, default responder, one sound device,
// default screen (1280 x 1024, maximised height 1000), date 2026.1.1, no other instance.
void resetHeadless();

void setHeadlessResponder(const HeadlessResponder& responder);
void setSoundDeviceCount(int count);
void setScreenMetrics(const ScreenMetrics& metrics);
void setHeadlessDate(const UtcDate& date);
// The ANSI code page ansiCodePage reports (default 1252).
void setHeadlessCodePage(int codePage);
// When set, claimSingleInstance behaves as a second start: it wakes the "running" instance
// (recorded in InstanceWakeUps) and returns false.
void setOtherInstanceRunning(bool running);
// How far each readHighResolutionCounter call moves the virtual clock (default 1000 us), so
// that loops that wait on the counter make progress.
void setCounterStepMicroseconds(std::int64_t step);

// The virtual clock.
std::int64_t virtualMicroseconds();
// Moves the clock only: timers that fell due get one message each at the next pump.
void advanceClock(int milliseconds);
// Moves the clock in steps to each timer falling due within the time, dispatching each timer
// message and pumping the queue at every step, so a 1000 ms timer fires 3 times in 3000 ms.
void runFor(int milliseconds);

// Dispatches everything due now; returns how many units were handled.
int pumpMessages();
// Pumps until done() holds (checked after every unit) or a limit is reached; waits for other
// threads while the queue is empty. True when done() held.
bool pumpUntil(const std::function<bool()>& done, const PumpLimits& limits = {});

// Input as the user would give it (client coordinates of window). Queued, not dispatched.
void pressLeft(WindowId window, int x, int y);
void releaseLeft(WindowId window, int x, int y);
void pressRight(WindowId window, int x, int y);
void releaseRight(WindowId window, int x, int y);
void moveMouse(WindowId window, int x, int y);
void pressKey(WindowId window, int key);
// Chooses a menu item of the window's menu: false (nothing queued) when greyed or missing.
bool chooseMenuItem(WindowId window, int commandId);
void requestClose(WindowId window);

// For dialog responders: type into an edit control (the control's limit applies) and press a
// button of the running dialog.
bool typeDialogText(WindowId dialog, int controlId, const std::string& text);
bool clickDialogButton(WindowId dialog, int controlId);

}  // namespace tavrin
