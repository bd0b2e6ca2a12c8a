// Ponder hit and miss.
#include "game/ponder_decision.h"

namespace tavrin {

void ponderHit(WindowId) {}

void ponderMiss(WindowId) {}

}  // namespace tavrin
