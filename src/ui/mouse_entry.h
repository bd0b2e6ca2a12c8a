// Mouse entry of moves: the piece and target of the click-and-click entry. Written by the mouse
// handlers and cleared by new game; read by the course of a game.
#pragma once

#include <cstdint>

namespace tavrin {

extern int32_t SelectedFrom;  // piece selected by a click; NoSquare (99) when none
extern int32_t SelectedTo;    // target clicked for SelectedFrom

// Forgets any move being entered.
void resetMouseEntry();

}  // namespace tavrin
