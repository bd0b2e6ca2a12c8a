// The results of the root search: for now the opponent's expected reply that Permanent Brain
// ponders on. Written by the root search and cleared by new game and the loaders; read by the
// course of a game and the pondering start.
#pragma once

#include <cstdint>

#include "rules/game_position.h"

namespace tavrin {

// One expected single step of the opponent, with a flag saying whether it is usable.
struct ReplyStep {
  int32_t from = NoSquare;
  int32_t to = NoSquare;
  int valid = 0;
};

extern ReplyStep ExpectedReply;

// Forgets the search results.
void resetRootSearch();

}  // namespace tavrin
