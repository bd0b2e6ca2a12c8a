// What becomes of a pondering search when the human's turn is complete: a hit (the human played
// the expected reply) turns it into the computer's real search, a miss stops it and asks for a
// fresh one. No state of its own; called by the course of a game.
#pragma once

#include "platform/platform.h"

namespace tavrin {

// The pondering search goes on as the computer's real search.
void ponderHit(WindowId window);

// The pondering search stops and a fresh search is asked for.
void ponderMiss(WindowId window);

}  // namespace tavrin
