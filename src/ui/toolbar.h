// The toolbar strip above the board: its buttons and the two clocks. Written by the front end;
// asked to repaint by game control and the clocks.
#pragma once

namespace tavrin {

// Repaints the toolbar strip when it is shown. Does nothing yet: the strip itself comes with
// the front end.
void repaintToolbar();

// Tells the toolbar strip that a step is being applied (its buttons stay as they are until the
// step is done). Does nothing yet: the strip comes with the front end.
void toolbarStepBegins();

}  // namespace tavrin
