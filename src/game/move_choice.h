// The computer's choice among the root moves: the random first move of each side with its
// exclusion tables, the step handed to the course of a game, and the announcement of a forced
// win. No state of its own beyond the clock that seeds the random choice (tests replace it);
// called on the thinking thread by computeComputerMove.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavrin {

// Seconds since the epoch by default; the random generator is seeded from it on every choice.
extern uint32_t (*MoveChoiceClock)();

// Chooses the move of side from RootMoves (at random among the first moves of a game), sets
// MoveFrom, MoveTo and CurrentMoveText, and announces a forced win found by the search (score
// is LastSearchScore, or ScoreZero when no search was made).
void chooseComputerMove(WindowId window, int32_t score, int side);

// True when the opening exclusions of the style forbid the candidate (from, to) for side on the
// current GameBoard and record length.
bool openingMoveExcluded(int side, int32_t from, int32_t to);

// The number of moves announced for a forced-win score: Normal style counts up to the move that
// leaves the opponent without a move, Anti style score / 2.
int announcedMoves(int32_t score, bool anti);

// Puts the clock back to the system's.
void resetMoveChoice();

}  // namespace tavrin
