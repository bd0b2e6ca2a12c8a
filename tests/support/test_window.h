// The stand-in main window that tests of game control and the thinking thread send their
// requests to: class "Tavrin 9.0" with the test's window procedure and menu.
#pragma once

#include "platform/platform.h"

namespace tavrin {

// Registers the class and creates the window; NoWindow when either fails.
inline WindowId createTestMainWindow(WindowProc procedure, const MenuTemplate& menu) {
  WindowClass windowClass;
  windowClass.name = "Tavrin 9.0";
  windowClass.procedure = procedure;
  if (!registerWindowClass(windowClass)) return NoWindow;
  WindowSpec windowSpec;
  windowSpec.className = windowClass.name;
  windowSpec.title = "Tavrin 9.0";
  windowSpec.width = 640;
  windowSpec.height = 700;
  windowSpec.menu = createMenu(menu);
  return createWindow(windowSpec);
}

}  // namespace tavrin
