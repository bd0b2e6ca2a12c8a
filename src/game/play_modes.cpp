// The current play mode.
#include "game/play_modes.h"

namespace tavrin {

int PlayMode = ModePlayerComputer;

void resetPlayModes() { PlayMode = ModePlayerComputer; }

}  // namespace tavrin
