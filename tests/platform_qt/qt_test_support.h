// What the Qt backend tests share: the application on the offscreen platform, a fixture that
// installs and resets the backend, and a window class whose procedure records its messages.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_backend.h"

namespace tavrin {

struct ReceivedMessage {
  WindowId window = NoWindow;
  std::uint32_t message = 0;
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;
  std::thread::id thread;
};

// Messages the recording class got, apart from paints (user-interface thread only).
inline std::vector<ReceivedMessage> Received;
inline int PaintCount = 0;
// What the recording class presents on MsgPaint.
inline Bitmap TestPicture;

constexpr const char* RecordingClass = "Qt Test Window";
constexpr std::uint32_t MsgDouble = MsgUserBase + 1;  // returns wParam * 2
constexpr std::uint32_t MsgNote = MsgUserBase + 2;

inline std::int64_t recordingProc(WindowId window, std::uint32_t message, std::int64_t wParam,
                                  std::int64_t lParam) {
  if (message == MsgPaint) {
    ++PaintCount;
    const Rect area = paintArea(window);
    presentBitmap(window, area.left, area.top, area.width(), area.height(), TestPicture, area.left, area.top);
    return 0;
  }
  Received.push_back(ReceivedMessage{window, message, wParam, lParam, std::this_thread::get_id()});
  if (message == MsgDouble) return wParam * 2;
  return defaultWindowProc(window, message, wParam, lParam);
}

inline void ensureApplication() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_platform_qt";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

class QtBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    installQtBackend();
    Received.clear();
    PaintCount = 0;
    TestPicture = createBitmap(640, 670, ColourWhite);
  }
  void TearDown() override { resetQtBackend(); }

  // A main window of the recording class (with menu 102 when menu is set) of the client size.
  static WindowId makeWindow(bool menu, int width = 640, int height = 640) {
    WindowClass windowClass;
    windowClass.name = RecordingClass;
    windowClass.procedure = recordingProc;
    windowClass.menuResource = menu ? 102 : 0;
    windowClass.iconResource = 138;
    registerWindowClass(windowClass);
    WindowSpec windowSpec;
    windowSpec.className = RecordingClass;
    windowSpec.x = 20;
    windowSpec.y = 30;
    windowSpec.width = width;
    windowSpec.height = height;
    const WindowId window = createWindow(windowSpec);
    setClientSize(window, width, height);
    return window;
  }

  static int countOf(std::uint32_t message) {
    int count = 0;
    for (const ReceivedMessage& received : Received) count += received.message == message ? 1 : 0;
    return count;
  }
};

}  // namespace tavrin
