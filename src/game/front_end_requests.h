// What game control asks of the front end while a game runs: repaints of the board, the three
// sounds, message boxes and questions, menu items, the animation of a step and the pauses that
// end early on user input. No state of its own; it reads the main window's flags (closing,
// quiet replay) and the sound option. Called from the user-interface thread and, for the
// computer's own move, from the thinking thread (the platform carries those calls over).
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace tavrin {

// One slice of an interruptible pause.
constexpr int PauseSliceMs = 20;

// Asks the main window to bring the pieces on the screen up to date (not during quiet replay).
void requestBoardRepaint();

// Asks the main window to play sound 1, 2 or 3 when sound is on, a wave device exists, and
// neither a quiet replay runs nor the window closes.
void requestSound(int sound);

// An information box titled "Tavrin 9" (never while closing).
void showInformation(WindowId window, const std::string& text);

// A Yes/No question titled "Tavrin 9"; true for Yes. While closing nothing is asked: false.
bool askQuestion(WindowId window, const std::string& text);

// Sleeps up to slices x 20 ms; returns true when waiting user input (or closing) cut it short.
bool pauseUnlessInput(int slices);

// Greys or enables an item of the main window's menu.
void setMenuItemEnabled(int commandId, bool enabled);

// "&Reverse Board" and "M&irror Board", greyed while a step is applied.
void setBoardOrientationItemsEnabled(bool enabled);

// Slides the piece from one cell to another across the board (the computer's steps and the
// replay); nothing during quiet replay or while closing.
void animateStep(WindowId window, int32_t from, int32_t to);

}  // namespace tavrin
