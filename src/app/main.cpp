// main() of the desktop program: the Qt application and the Qt backend of the platform layer,
// then the program's entry, WinMain, whose quit code is the exit status.
#include <QApplication>

#include "platform/qt/qt_backend.h"
#include "ui/main_window.h"

namespace {

constexpr int ShowNormal = 1;  // the show state WinMain gets: show the window

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tavrin::installQtBackend();
  const int code = tavrin::WinMain(0, 0, "", ShowNormal);
  tavrin::shutdownQtBackend();
  return code;
}
