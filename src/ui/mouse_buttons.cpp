// The mouse messages of the main window.
#include "ui/mouse_buttons.h"

#include "game/clocks.h"
#include "game/game_course.h"
#include "game/game_end.h"
#include "game/play_modes.h"
#include "game/position_history.h"
#include "ids/ui_ids.h"
#include "records/settings_file.h"
#include "ui/board_rendering.h"
#include "ui/main_window.h"
#include "ui/position_setup.h"
#include "ui/ui_state.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Module state

int ButtonDown = 0;

// ---------------------------------------------------------------------------------------------
// Functions

namespace {

bool computerThinks() { return EngineState == EngineThinking; }

// The side to move has no step although moves were played: the game is over.
bool gameHasEnded() { return EntryMoveList[0] == ListEnd && HistoryLength != 0; }

void clearEntry() {
  SelectedFrom = NoSquare;
  SelectedTo = NoSquare;
  MoveFrom = NoSquare;
  MoveTo = NoSquare;
}

void handToSetup(WindowId window, int x, int y, int button) {
  const int square = squareAtPoint(x, y);
  if (square == 0) return;
  ClickedSquare = square;
  setupClick(window, button);
}

// The second click of click-and-click: the selected piece slides to the chosen square and the
// step is made. After a jump that goes on, the piece stays selected on its landing square and
// its next targets are shown.
void completeClickedMove(WindowId window, int x, int y) {
  const bool continues = SelectedFrom > ContinuesMark;
  const int32_t from = continues ? SelectedFrom - ContinuesMark : SelectedFrom;
  const int32_t landing = SelectedTo;
  MoveFrom = from;
  MoveTo = landing;
  animateMove(window);
  if (continues) MoveFrom = from + ContinuesMark;
  Dragging = 0;
  releaseMouse();
  continueGame(window);
  ButtonDown = 0;
  if (continues && ContinuationPending && ContinuationSquare == landing) {
    SelectedFrom = landing;
    MoveFrom = landing;
    MoveTo = NoSquare;
    pickOrDrop(window, x, y);
    SelectedTo = NoSquare;
    MoveFrom = NoSquare;
    MoveTo = NoSquare;
    return;
  }
  clearEntry();
  refreshTurnMarker(window);
}

// A right click drops the move being entered, picked by a drag or selected by a click. In the
// middle of a capture the jumps made stay and the piece still has to go on: only the entry of
// the next jump is dropped, and the text keeps the square the capture goes on from.
void abandonEntry() {
  clearEntry();
  CurrentMoveText[0] = '\0';
  if (ContinuationPending && isSquareCell(ContinuationSquare)) {
    writeSquareName(CurrentMoveText, ContinuationSquare, SquareLetters::Capital);
    CurrentMoveText[2] = '\0';
  }
}

// The picked piece is lifted under the cursor.
void liftPickedPiece(WindowId window, int x, int y) {
  showCursorShape(window, CursorGrab);
  sendMessage(window, MsgDragStep, 0, makePointParam(x, y));
  continueGame(window);
}

}  // namespace

bool leftPressOnBoard() { return ButtonDown == 1 && isLeftButtonDown(); }

void leftButtonDown(WindowId window, int x, int y) {
  GameEndShown = 0;
  if (PlayMode == ModeComputerComputer && computerThinks()) return;
  if (PlayMode == ModeTournament && (WhiteFlagFell || BlackFlagFell) && !Closing) {
    continueGame(window);
    return;
  }
  ReplayJustEnded = 0;
  ButtonDown = 1;
  if (PlayMode == ModeReplay || QuietReplay) return;
  if (PlayMode == ModeSetup) {
    handToSetup(window, x, y, SetupLeftButton);
    return;
  }
  if (computerThinks() || PonderMiss) return;
  if (gameHasEnded()) {
    if (MoveFrom != NoSquare) liftPickedPiece(window, x, y);
    return;
  }
  updateWindow(window);
  selectOrTarget(window, x, y);
  if (SelectedFrom != NoSquare && SelectedTo != NoSquare) {
    completeClickedMove(window, x, y);
    return;
  }
  if (MoveFrom == NoSquare) {
    updateWindow(window);
    pickOrDrop(window, x, y);
    if (MoveFrom == NoSquare) return;
  }
  liftPickedPiece(window, x, y);
}

void leftButtonUp(WindowId window, int x, int y) {
  if (!ButtonDown) return;
  ButtonDown = 0;
  if (PlayMode == ModeReplay || PlayMode == ModeSetup || computerThinks()) return;
  const bool floated = Dragging == 1;
  if (floated && MoveTo == NoSquare) {
    const int32_t picked = withoutMark(MoveFrom);
    const int dropSquare = squareAtPoint(DropPoint.x, DropPoint.y);
    pickOrDrop(window, DropPoint.x, DropPoint.y);
    // A piece dragged elsewhere and refused, or dragged off the board, is put back and its
    // move abandoned; released where it was picked up it stays selected for a click. In the
    // middle of a capture the turn goes on with that piece: it stays selected wherever it was
    // dropped.
    if (MoveTo == NoSquare && dropSquare != picked - SquareNumberOffset) {
      SelectedFrom = capturePendingFrom(picked) ? picked : NoSquare;
      SelectedTo = NoSquare;
      sendMessage(window, MsgRedrawPieces);
    }
    if (MoveTo != NoSquare && MoveFrom > ContinuesMark) {
      SelectedFrom = MoveTo;
      SelectedTo = NoSquare;
    }
  }
  if (MoveFrom != NoSquare && MoveTo == NoSquare) MoveFrom = NoSquare;
  if (floated) {
    if (SelectedFrom == NoSquare) selectOrTarget(window, x, y);
    releaseMouse();
  }
  showCursorShape(window, CursorNormal);
  continueGame(window);
  Dragging = 0;
  refreshTurnMarker(window);
}

void rightButtonDown(WindowId window, int x, int y) {
  if (leftPressOnBoard()) sendMessage(window, MsgLeftButtonUp, 0, makePointParam(x, y));
  if (HistoryEnd != 0 && (PlayMode == ModeReplay || ReplayJustEnded)) {
    postMessage(window, MsgCommand, CmdReplay);
    return;
  }
  if (HistoryEnd == 0) ReplayJustEnded = 0;
  if (computerThinks()) {
    if (PlayMode != ModeTournament) postMessage(window, MsgCommand, CmdStopThinking);
    return;
  }
  if (PlayMode == ModeSetup) {
    handToSetup(window, x, y, SetupRightButton);
    return;
  }
  abandonEntry();
  continueGame(window);
  sendMessage(window, MsgRedrawPieces);
}

void mouseMoved(WindowId window, std::int64_t buttons, int x, int y) {
  if (PlayMode == ModeReplay || buttons != MouseLeft || computerThinks()) return;
  sendMessage(window, MsgDragStep, 0, makePointParam(x, y));
}

void resumeClick(WindowId window, int x, int y) {
  ReplayJustEnded = 0;
  if (gameHasEnded()) return;
  if (MoveFrom == NoSquare) pickOrDrop(window, x, y);
  if (MoveFrom != NoSquare) {
    showCursorShape(window, CursorGrab);
    sendMessage(window, MsgDragStep, 0, makePointParam(x, y));
  }
  continueGame(window);
}

void resetMouseButtons() { ButtonDown = 0; }

}  // namespace tavrin
