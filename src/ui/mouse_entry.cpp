// Mouse entry state.
#include "ui/mouse_entry.h"

#include "rules/game_position.h"

namespace tavrin {

int32_t SelectedFrom = NoSquare;
int32_t SelectedTo = NoSquare;

void resetMouseEntry() {
  SelectedFrom = NoSquare;
  SelectedTo = NoSquare;
}

}  // namespace tavrin
