// Toolbar strip.
#include "ui/toolbar.h"

namespace tavrin {

void repaintToolbar() {}

void toolbarStepBegins() {}

}  // namespace tavrin
