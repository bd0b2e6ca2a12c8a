// The results of the root search: for now the opponent's expected reply that Permanent Brain
// ponders on. Written by the root search and cleared by new game and the loaders; read by the
// course of a game and the pondering start.
#pragma once

#include <atomic>
#include <cstdint>

#include "rules/game_position.h"

namespace tavrin {

// One expected single step of the opponent, with a flag saying whether it is usable.
// Written by the thinking thread, read by the window's thread.
struct ReplyStep {
  std::atomic<int32_t> from{NoSquare};
  std::atomic<int32_t> to{NoSquare};
  std::atomic<int32_t> valid{0};

  ReplyStep() = default;
  ReplyStep(int32_t stepFrom, int32_t stepTo, int32_t isValid)
      : from(stepFrom), to(stepTo), valid(isValid) {}
  ReplyStep(const ReplyStep& other) : from(other.from.load()), to(other.to.load()),
                                      valid(other.valid.load()) {}
  ReplyStep& operator=(const ReplyStep& other) {
    from = other.from.load();
    to = other.to.load();
    valid = other.valid.load();
    return *this;
  }
};

extern ReplyStep ExpectedReply;

// Forgets the search results.
void resetRootSearch();

}  // namespace tavrin
