// The toolbar strip above the board: its buttons and the two clocks. Written by the front end;
// asked to repaint by game control and the clocks.
#pragma once

namespace tavrin {

// Repaints the toolbar strip when it is shown. Does nothing yet: the strip itself comes with
// the front end.
void repaintToolbar();

}  // namespace tavrin
