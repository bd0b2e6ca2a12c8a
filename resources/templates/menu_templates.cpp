// The menu templates of the program as data. The main menu (102) goes into the table below.
#include <vector>

#include "platform/platform.h"
#include "resources/templates/menu_template.h"

namespace tavrin {

const MenuTemplate* findMenuTemplate(int id) {
  static const std::vector<MenuTemplate> templates = {mainMenuTemplate()};
  for (const MenuTemplate& menu : templates)
    if (menu.id == id) return &menu;
  return nullptr;
}

}  // namespace tavrin
