// Position setup: the click rules that build a position square by square in Setup mode, the
// check of the position before it is played, and the dialog that asks who moves first. No state
// of its own: it writes GameBoard (rules/game_position.h) and reads ClickedSquare.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

constexpr int SetupLeftButton = 1;   // cycles the white pieces
constexpr int SetupRightButton = 2;  // cycles the black pieces
constexpr int MaxPiecesPerSide = 12;

// Results of the position dialog.
constexpr int PositionWhiteMoves = 1;
constexpr int PositionBlackMoves = 0;

// ---------------------------------------------------------------------------------------------
// Functions

// One click on square ClickedSquare in Setup mode: the left button cycles empty, white man,
// white king; the right button empty, black man, black king; a piece of the other colour turns
// into a man of the button's colour. A 13th piece of a side is refused with the program's
// message; a man on the far row becomes a king.
void setupClick(WindowId window, int button);

// The piece code a click with button leaves on a square holding code.
int32_t setupClickResult(int32_t code, int button);

// 1 when both sides have at least one piece on the board; otherwise shows "The Position is not
// valid!" and returns 0.
int validateSetupPosition(WindowId window);

// Shows the position dialog (143) and returns PositionWhiteMoves or PositionBlackMoves.
int askSideToMove(WindowId window);

// The procedure of the position dialog.
std::int64_t PositionDialogProc(WindowId dialog, std::uint32_t message, std::int64_t value,
                                std::int64_t detail);

}  // namespace tavrin
