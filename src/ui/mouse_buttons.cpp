// The mouse messages of the main window. Built so far: the Setup clicks and the right click's
// Replay, Stop Thinking and entry cancel; the move entry by the mouse comes with the board's
// mouse entry.
#include "ui/mouse_buttons.h"

#include "game/clocks.h"
#include "game/game_course.h"
#include "game/game_end.h"
#include "game/play_modes.h"
#include "game/position_history.h"
#include "records/settings_file.h"
#include "ui/language_tables.h"
#include "ui/main_window.h"
#include "ui/mouse_entry.h"
#include "ui/position_setup.h"
#include "ui/ui_state.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

constexpr int BoardMargin = 20;
constexpr int MirroredRight = 617;
constexpr int SquareSize = 75;
constexpr int SquaresSpan = 599;

// ---------------------------------------------------------------------------------------------
// Module state

int ButtonDown = 0;

// ---------------------------------------------------------------------------------------------
// Functions

namespace {

// The square number 1..64 under client point (x, y) as the board is shown, or 0.
int boardSquareAt(int x, int y) {
  const int boardX = BoardMirrored == 1 ? x - BoardMargin : MirroredRight - x;
  const int boardY = y - ToolbarHeight * ToolbarShown - BoardMargin;
  if (boardX < 1 || boardX > SquaresSpan || boardY < 1 || boardY > SquaresSpan) return 0;
  const int i = boardX / SquareSize;
  const int j = boardY / SquareSize;
  return BoardReversed == 1 ? 57 + i - 8 * j : 8 + 8 * j - i;
}

}  // namespace

bool leftPressOnBoard() { return ButtonDown == 1 && isLeftButtonDown(); }

void leftButtonDown(WindowId window, int x, int y) {
  GameEndShown = 0;
  if (PlayMode == ModeComputerComputer && EngineState == EngineThinking) return;
  if (PlayMode == ModeTournament && (WhiteFlagFell || BlackFlagFell) && !Closing) {
    continueGame(window);
    return;
  }
  ReplayJustEnded = 0;
  ButtonDown = 1;
  if (PlayMode == ModeReplay || QuietReplay) return;
  if (PlayMode == ModeSetup) {
    const int square = boardSquareAt(x, y);
    if (square == 0) return;
    ClickedSquare = square;
    setupClick(window, SetupLeftButton);
    return;
  }
  // The move entry (select, pick, drag) comes with the board's mouse entry.
}

void leftButtonUp(WindowId, int, int) {
  if (!ButtonDown) return;
  ButtonDown = 0;
  // Dropping a dragged piece comes with the board's mouse entry.
}

void rightButtonDown(WindowId window, int x, int y) {
  if (leftPressOnBoard()) sendMessage(window, MsgLeftButtonUp, 0, makePointParam(x, y));
  if (HistoryEnd != 0 && (PlayMode == ModeReplay || ReplayJustEnded)) {
    postMessage(window, MsgCommand, CmdReplay);
    return;
  }
  if (HistoryEnd == 0) ReplayJustEnded = 0;
  if (EngineState == EngineThinking) {
    if (PlayMode != ModeTournament) postMessage(window, MsgCommand, CmdStopThinking);
    return;
  }
  if (PlayMode == ModeSetup) {
    const int square = boardSquareAt(x, y);
    if (square == 0) return;
    ClickedSquare = square;
    setupClick(window, SetupRightButton);
    return;
  }
  if (CurrentMoveText[0] != '\0') {
    CurrentMoveText[0] = '\0';
    MoveFrom = NoSquare;
    MoveTo = NoSquare;
  }
  continueGame(window);
}

void mouseMoved(WindowId, std::int64_t, int, int) {
  // The floating piece follows the mouse once the board's mouse entry exists.
}

void resumeClick(WindowId, int, int) { ReplayJustEnded = 0; }

void resetMouseButtons() { ButtonDown = 0; }

}  // namespace tavrin
