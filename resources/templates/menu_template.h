// Menu 102, the main window's menu, as data (menu_template.cpp). Read by the window system when
// it gives the main window its class menu, and by the tests of the language tables.
#pragma once

#include "platform/platform.h"

namespace tavrin {

constexpr int MainMenuTemplateId = 102;

// The menu tree with its command ids and the English texts it has before a table is installed.
const MenuTemplate& mainMenuTemplate();

}  // namespace tavrin
