// Ponder hit and miss.
#include "game/ponder_decision.h"

#include "game/thinking_thread.h"

namespace tavrin {

void ponderHit(WindowId window) { turnPonderIntoSearch(window); }

void ponderMiss(WindowId) { abandonPonder(); }

}  // namespace tavrin
