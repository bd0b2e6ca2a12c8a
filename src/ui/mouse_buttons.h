// The mouse messages of the main window: the ButtonDown flag of a left press on the board and
// the handlers of the press, release, right click, mouse move and resumed click, which run the
// mouse entry (mouse_entry.h), the floating piece (move_animation.h) and the course of the game.
// Written by these handlers; read by the commands (which cancel a left press before they act)
// and the position setup.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "ui/mouse_entry.h"
#include "ui/move_animation.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Module state

extern int ButtonDown;  // 1 from a left press on the main window to its release

// ---------------------------------------------------------------------------------------------
// Functions

// True when a left press on the board has not been released yet.
bool leftPressOnBoard();

// Left press: selects or picks a piece and lifts it, or completes a click-and-click move (the
// piece slides there); in Setup mode the press goes to the position setup.
void leftButtonDown(WindowId window, int x, int y);
// Left release: drops a floating piece where its centre is, or selects it when it did not
// move; the course of the game then makes an accepted step.
void leftButtonUp(WindowId window, int x, int y);
// Right press: cancels a drag and the entry, replays again after a replay, stops the
// computer's thinking; in Setup mode it goes to the position setup.
void rightButtonDown(WindowId window, int x, int y);
// Mouse move with only the left button down: the floating piece follows.
void mouseMoved(WindowId window, std::int64_t buttons, int x, int y);
// The left button was still held when the computer's move ended (MsgResumeClick).
void resumeClick(WindowId window, int x, int y);

void resetMouseButtons();

}  // namespace tavrin
