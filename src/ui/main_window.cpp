// The main window's flags.
#include "ui/main_window.h"

namespace tavrin {

int Closing = 0;
int QuietReplay = 0;
int SuppressEndReport = 0;
int ModeBeforeSetup = 0;
int ReplayJustEnded = 0;

void resetMainWindowState() {
  Closing = 0;
  QuietReplay = 0;
  SuppressEndReport = 0;
  ModeBeforeSetup = 0;
  ReplayJustEnded = 0;
}

}  // namespace tavrin
