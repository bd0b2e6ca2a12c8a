// Killer promotion and the root sorts.
#include "engine/move_ordering.h"

#include <utility>

#include "engine/engine_board.h"

namespace tavrin {

namespace {

inline bool matchesKiller(const uint32_t* move, uint32_t from, uint32_t to) {
  return move[1] == to && (move[0] == from || move[0] == from + uint32_t(ContinuesMark));
}

// Index of the first move from index on that matches the killer, or -1.
long findKiller(uint32_t index, uint32_t from, uint32_t to) {
  for (; MoveStack[index] != uint32_t(ListEnd); index += 2)
    if (matchesKiller(MoveStack + index, from, to)) return long(index);
  return -1;
}

inline void exchangeMoves(uint32_t* a, uint32_t* b) {
  std::swap(a[0], b[0]);
  std::swap(a[1], b[1]);
}

template <typename Better>
void sortRootMoves(uint32_t* moves, int32_t* scores, int last, Better better) {
  for (int i = 0; i <= last; i += 2)
    for (int k = i + 2; k <= last; k += 2)
      if (better(scores[k], scores[i])) {
        std::swap(scores[i], scores[k]);
        exchangeMoves(moves + i, moves + k);
      }
}

}  // namespace

void promoteKillers(uint32_t k1from, uint32_t k1to, uint32_t k2from, uint32_t k2to) {
  uint32_t start = listStart();
  if (MoveStack[start] == uint32_t(ListEnd)) return;
  long first = findKiller(start, k1from, k1to);
  if (first >= 0) {
    exchangeMoves(MoveStack + first, MoveStack + start);
    if (MoveStack[start + 2] == uint32_t(ListEnd)) return;
    long second = findKiller(start + 2, k2from, k2to);
    if (second >= 0) exchangeMoves(MoveStack + second, MoveStack + start + 2);
    return;
  }
  long second = findKiller(start, k2from, k2to);
  if (second >= 0) exchangeMoves(MoveStack + second, MoveStack + start);
}

void sortRootMovesDescending(uint32_t* moves, int32_t* scores, int last) {
  sortRootMoves(moves, scores, last & ~1, [](int32_t a, int32_t b) { return a > b; });
}

void sortRootMovesAscending(uint32_t* moves, int32_t* scores, int last) {
  sortRootMoves(moves, scores, last & ~1, [](int32_t a, int32_t b) { return a < b; });
}

}  // namespace tavrin
