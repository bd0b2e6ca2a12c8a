// Toolbar strip.
#include "ui/toolbar.h"

namespace tavrin {

void repaintToolbar() {}

}  // namespace tavrin
