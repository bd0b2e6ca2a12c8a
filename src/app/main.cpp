// main() of the desktop program: the Qt application and backend, then the program's entry.
// Until the main window is part of the program, a window of a check class shows the board
// bitmaps, the menu and the cursor, so that the backend can be seen at work.
#include <QApplication>

#include "platform/platform.h"
#include "platform/qt/qt_backend.h"
#include "resources/embedded_resources.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

namespace {

constexpr const char* CheckClassName = "Tavrin 9.0";
constexpr int BoardSize = 640;
constexpr int SquareSize = 80;
constexpr int LightSquare = 224;
constexpr int DarkSquare = 228;
constexpr int WhiteMan = 105;
constexpr int BlackMan = 107;
constexpr int BoardCursor = 121;
constexpr int MainMenuResource = 102;
constexpr int ProgramIcon = 138;

// ---------------------------------------------------------------------------------------------
// Module state

Bitmap CheckBoard;

// ---------------------------------------------------------------------------------------------
// Functions

void drawCheckBoard() {
  CheckBoard = createBitmap(BoardSize, BoardSize, ColourWhite);
  Bitmap light;
  Bitmap dark;
  Bitmap white;
  Bitmap whiteMask;
  Bitmap black;
  Bitmap blackMask;
  loadBitmapResource(LightSquare, light);
  loadBitmapResource(DarkSquare, dark);
  loadBitmapResource(WhiteMan, white);
  loadBitmapResource(maskIdOf(WhiteMan), whiteMask);
  loadBitmapResource(BlackMan, black);
  loadBitmapResource(maskIdOf(BlackMan), blackMask);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool isDark = (row + column) % 2 == 1;
      const int x = column * SquareSize;
      const int y = row * SquareSize;
      blit(CheckBoard, x, y, SquareSize, SquareSize, isDark ? dark : light, 0, 0);
      if (!isDark || (row > 2 && row < 5)) continue;
      const Bitmap& piece = row < 3 ? black : white;
      const Bitmap& mask = row < 3 ? blackMask : whiteMask;
      drawMasked(CheckBoard, x + (SquareSize - piece.width) / 2, y + (SquareSize - piece.height) / 2, piece, mask);
    }
  }
  drawText(CheckBoard, 8, 8, "Tavrin 9.0", Font{"Courier New", -16, true}, ColourBlack, true, ColourWhite);
}

std::int64_t checkWindowProc(WindowId window, std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
  switch (message) {
    case MsgCreate:
      drawCheckBoard();
      setWindowTitle(window, "Tavrin 9.0");
      return 0;
    case MsgPaint: {
      const Rect area = paintArea(window);
      presentBitmap(window, area.left, area.top, area.width(), area.height(), CheckBoard, area.left, area.top);
      return 0;
    }
    case MsgCommand:
      showMessageBox(window, "Command " + std::to_string(wParam), "Tavrin 9.0", MessageBoxKind::Information);
      return 0;
    case MsgKeyDown:
      if (wParam == KeyEscape) postMessage(window, MsgClose);
      return 0;
    case MsgDestroy:
      postQuitMessage(0);
      return 0;
    default:
      return defaultWindowProc(window, message, wParam, lParam);
  }
}

int runCheckWindow() {
  const CursorId cursor = loadCursor(BoardCursor);
  if (!claimSingleInstance(CheckClassName)) return 0;
  WindowClass windowClass;
  windowClass.name = CheckClassName;
  windowClass.procedure = checkWindowProc;
  windowClass.cursor = cursor;
  windowClass.background = WindowBackground::MenuColour;
  windowClass.menuResource = MainMenuResource;
  windowClass.iconResource = ProgramIcon;
  registerWindowClass(windowClass);
  const ScreenMetrics screen = screenMetrics();
  WindowSpec spec;
  spec.className = CheckClassName;
  spec.x = std::max(0, (screen.width - 670) / 2);
  spec.y = std::max(0, (screen.maximisedHeight - 725) / 2);
  spec.width = BoardSize;
  spec.height = BoardSize;
  const WindowId window = createWindow(spec);
  if (window == NoWindow) return 1;
  setClientSize(window, BoardSize, BoardSize);
  updateWindow(window);
  return runMessageLoop();
}

}  // namespace

}  // namespace tavrin

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tavrin::installQtBackend();
  const int code = tavrin::runCheckWindow();
  tavrin::shutdownQtBackend();
  return code;
}
