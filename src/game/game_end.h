// The end of a game and the draw proposal: whether the result message has been shown, whether
// the side without a move still has pieces, and the test and question of the computer's draw
// offer. Written by the course of a game, the move-list builder (BlockedSideHasPieces), the
// mouse handlers and Make Move (GameEndShown); read by the records for the game's result.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavrin {

constexpr uint8_t BlockedWithPieces = 10;
// SuppressEndReport holds this after window creation, a file load or a new game.
constexpr int EndReportSuppressed = -5;

extern int GameEndShown;               // the draw or winner message was shown for this game
extern uint8_t BlockedSideHasPieces;   // BlockedWithPieces when the side without a move has pieces

// The end of the game, found by continueGame when the side to move has no legal step: pauses
// the clocks, requests the game-end sound and shows the result once (the time-out every time).
void reportGameEnd(WindowId window);

// True when side (White or Black) has a man or a king on the board.
bool sideHasPieces(int side);

// The computer's draw test: DrawState = 10 and true when both sides have a king and either both
// have at most two pieces, or one has three and the other two with as many kings each. Never in
// Anti style, with a capture pending, or with short kings.
bool wantsDrawOffer();

// Asks "I offer a Draw !" (clocks paused while it is open): Yes draws the game at the next
// continueGame (DrawState 20), No declines it (15). While closing it counts as declined.
void askDrawOffer(WindowId window);

void resetGameEnd();

}  // namespace tavrin
