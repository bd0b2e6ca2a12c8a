// Move ordering: the killer moves of a ply brought to the front of the newest list, and the
// root list sorted by the scores of the previous iteration. Owns no state; works in place on
// MoveStack and on the root arrays that the search passes in.
#pragma once

#include <cstdint>

namespace tavrin {

// Brings the first killer (k1from, k1to) to the front of the newest list and the second to
// second place (or to the front when the first is not listed). A killer matches a move with the
// same to-cell and the same from-cell, ContinuesMark ignored.
void promoteKillers(uint32_t k1from, uint32_t k1to, uint32_t k2from, uint32_t k2to);

// Exchange sort of the root moves at word positions 0, 2, ... up to last (moves, as (from, to)
// pairs) together with their scores (one per move, at the index of its from-word): highest
// score first. Equal scores are never exchanged.
void sortRootMovesDescending(uint32_t* moves, int32_t* scores, int last);

// The same, lowest score first (Anti style).
void sortRootMovesAscending(uint32_t* moves, int32_t* scores, int last);

}  // namespace tavrin
