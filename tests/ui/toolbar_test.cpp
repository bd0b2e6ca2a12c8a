// The toolbar strip and the Moves and Analysis windows on the headless backend: the strip's
// pictures, clocks and counter, the buttons' availability and what a click sends, the tooltip's
// timing, and what the two list windows show.
#include "game/thinking_thread.h"
#include "ids/ui_ids.h"
#include "ui/toolbar.h"

#include <gtest/gtest.h>

#include <cstring>

#include "board_fixture.h"
#include "game/move_notation.h"
#include "game/position_history.h"
#include "search/analysis_output.h"
#include "ui/child_windows.h"
#include "ui/scaled_board.h"
#include "ui/ui_state.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

struct Sent {
  std::uint32_t message;
  std::int64_t value;
};
std::vector<Sent> SentToMain;

std::int64_t mainProc(WindowId window, std::uint32_t message, std::int64_t value, std::int64_t detail) {
  if (message == MsgCommand || message == MsgKeyDown) {
    SentToMain.push_back({message, value});
    return 0;
  }
  return boardWindowProc(window, message, value, detail);
}

class ToolbarTest : public BoardTest {
 protected:
  WindowId strip = NoWindow;

  void SetUp() override {
    BoardTest::SetUp();
    resetUiState();
    resetToolbarState();
    resetAnalysisOutput();
    SentToMain.clear();
    const std::pair<const char*, WindowProc> classes[] = {{"MdiRectChild", ToolbarWindowProc},
                                                          {"MdiRectChild2", MovesWindowProc},
                                                          {"MdiRectChild3", AnalysisWindowProc}};
    for (auto [name, proc] : classes) {
      WindowClass windowClass;
      windowClass.name = name;
      windowClass.procedure = proc;
      ASSERT_TRUE(registerWindowClass(windowClass));
    }
    // The board's window with the program's menu, as the main window has it.
    WindowClass mainClass;
    mainClass.name = "Board with menu";
    mainClass.procedure = mainProc;
    ASSERT_TRUE(registerWindowClass(mainClass));
    WindowSpec windowSpec;
    windowSpec.className = mainClass.name;
    windowSpec.width = 640;
    windowSpec.height = 700;
    windowSpec.menu = createMenu(*findMenuTemplate(102));
    MainWindow = createWindow(windowSpec);
    ASSERT_NE(MainWindow, NoWindow);
    MainMenu = windowMenu(MainWindow);
    setClientSize(MainWindow, BoardPixels, BoardPixels);
    setActiveWindow(MainWindow);
    createToolbarWindow(MainWindow);
    strip = ToolbarWindow;
    ASSERT_NE(strip, NoWindow);
  }

  void TearDown() override {
    closeToolbarWindow();
    BoardTest::TearDown();
  }

  void paint() {
    invalidateWindow(strip);
    updateWindow(strip);
  }

  bool pictureAt(int x, int y, int resourceId) {
    Bitmap picture;
    EXPECT_TRUE(loadBitmapResource(resourceId, picture));
    Bitmap shown = createBitmap(picture.width, picture.height);
    blit(shown, 0, 0, picture.width, picture.height, windowSurface(strip), x, y);
    return shown == picture;
  }

  static Point buttonPoint(int button) {
    constexpr int xs[] = {10, 40, 70, 100, 130, 160, 190, 429, 459, 489, 519, 549, 579, 609};
    return {xs[button] + 11, 15};
  }

  void hover(int button) {
    moveMouse(strip, buttonPoint(button).x, buttonPoint(button).y);
    pumpMessages();
  }

  void clickButton(int button) {
    hover(button);
    pressLeft(strip, buttonPoint(button).x, buttonPoint(button).y);
    releaseLeft(strip, buttonPoint(button).x, buttonPoint(button).y);
    pumpMessages();
    runFor(150);
  }
};

TEST_F(ToolbarTest, StripMovesTheBoardDownAndBack) {
  EXPECT_EQ(ToolbarShown, 1);
  EXPECT_EQ(clientSize(MainWindow), (Size{640, 670}));
  EXPECT_TRUE(menuItemChecked(CmdToolbar));
  paint();
  EXPECT_TRUE(pictureAt(10, 4, 137)) << "New Game in its normal look";
  EXPECT_TRUE(pictureAt(609, 4, 188)) << "Analysis";
  EXPECT_TRUE(pictureAt(489, 4, 174)) << "Make Move";
  closeToolbarWindow();
  EXPECT_EQ(ToolbarShown, 0);
  EXPECT_EQ(clientSize(MainWindow), (Size{640, 640}));
  EXPECT_FALSE(menuItemChecked(CmdToolbar));
}

// An aligned 2 x 2 block of the rectangle whose four pixels are not all alike: a picture
// stretched to twice its size by nearest neighbours has none.
bool hasMixedBlock(const Bitmap& picture, const Rect& rect) {
  for (int y = rect.top & ~1; y + 1 < rect.bottom; y += 2)
    for (int x = rect.left & ~1; x + 1 < rect.right; x += 2) {
      const std::uint32_t first = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}})
        if (picture.pixels[static_cast<std::size_t>(y + dy) * picture.width + x + dx] != first) return true;
    }
  return false;
}

bool showsColour(const Bitmap& picture, const Rect& rect, Colour colour) {
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (getPixel(picture, x, y) == colour) return true;
  return false;
}

Bitmap cut(const Bitmap& picture, int x, int y, int width, int height) {
  Bitmap part = createBitmap(width, height);
  blit(part, 0, 0, width, height, picture, x, y);
  return part;
}

// The strip's sharp painter: at scale 1 it draws the strip as painted, pixel for pixel; at 2
// each button shows its face in its look now, drawn at 2, and the clocks panel is drawn at 2
// too: the counter and the clocks in their colours at their doubled places in a font twice
// the size, the small men beside them, neither a doubled copy of the painted strip.
TEST_F(ToolbarTest, SharpPainterDrawsTheStripAtTheScale) {
  std::memcpy(ClockDigits[WhiteClock], "0130", 4);
  std::memcpy(ClockDigits[BlackClock], "0245", 4);
  hover(0);
  ASSERT_EQ(ToolbarButtons[0].look, LookHover);
  prepareScaledBoard(1.0);
  prepareScaledBoard(2.0);
  for (int reversed : {1, -1}) {
    SCOPED_TRACE(reversed);
    BoardReversed = reversed;
    paint();
    const Bitmap& surface = windowSurface(strip);
    Bitmap once = createBitmap(640, 30);
    ASSERT_TRUE(paintToolbarScaled(strip, 1.0, once));
    EXPECT_EQ(once, surface);
  }
  Bitmap twice = createBitmap(1280, 60);
  ASSERT_TRUE(paintToolbarScaled(strip, 2.0, twice));
  constexpr int xs[] = {10, 40, 70, 100, 130, 160, 190, 429, 459, 489, 519, 549, 579, 609};
  for (int button : {0, 1, 9, 13}) {
    SCOPED_TRACE(button);
    const Bitmap face = scaledToolbarFace(2.0, toolbarButtonImage(button, ToolbarButtons[button].look));
    ASSERT_EQ(face.width, 44);
    EXPECT_EQ(cut(twice, 2 * xs[button], 8, 44, 44), face);
  }
  const Font doubled{"Courier New", -24, false};
  struct Shown {
    int x;
    const char* text;
    Colour colour;
  };
  // The board is reversed now: Black's clock on the left.
  for (const Shown& shown : {Shown{259, "02:45", rgb(0, 255, 128)}, Shown{310, "000", rgb(255, 255, 0)},
                             Shown{346, "01:30", rgb(0, 255, 128)}}) {
    SCOPED_TRACE(shown.text);
    const Size extent = textExtent(shown.text, doubled);
    const Rect cell{2 * shown.x, 14, 2 * shown.x + extent.width, 14 + extent.height};
    EXPECT_TRUE(showsColour(twice, cell, shown.colour));
    EXPECT_TRUE(hasMixedBlock(twice, cell));
    Bitmap expected = twice;
    drawText(expected, cell.left, cell.top, shown.text, doubled, shown.colour, shown.colour != rgb(255, 255, 0),
             ColourBlack);
    EXPECT_EQ(expected, twice) << "the text as drawn at 2";
  }
  const Bitmap leftMan = cut(twice, 2 * 232, 8, 44, 44);
  const Bitmap rightMan = cut(twice, 2 * 388, 8, 44, 44);
  EXPECT_TRUE(hasMixedBlock(leftMan, Rect{0, 0, 44, 44}));
  EXPECT_TRUE(hasMixedBlock(rightMan, Rect{0, 0, 44, 44}));
  EXPECT_NE(leftMan, rightMan);
  BoardReversed = 1;
  paint();
  ASSERT_TRUE(paintToolbarScaled(strip, 2.0, twice));
  EXPECT_EQ(cut(twice, 2 * 232, 8, 44, 44), rightMan) << "the white man on the left again";
  EXPECT_EQ(cut(twice, 2 * 388, 8, 44, 44), leftMan);
  Bitmap small = createBitmap(1279, 60);
  EXPECT_FALSE(paintToolbarScaled(strip, 2.0, small));
}

// Each small man stands beside its clock; with the board reversed Black's are on the left.
TEST_F(ToolbarTest, ClocksAndMenSwapWithTheBoard) {
  std::memcpy(ClockDigits[WhiteClock], "0130", 4);
  std::memcpy(ClockDigits[BlackClock], "0245", 4);
  const Font font{"Courier New", -12, false};
  for (int reversed : {1, -1}) {
    SCOPED_TRACE(reversed);
    BoardReversed = reversed;
    paint();
    EXPECT_TRUE(pictureAt(reversed == 1 ? 232 : 388, 4, 183)) << "white man";
    EXPECT_TRUE(pictureAt(reversed == 1 ? 388 : 232, 4, 184)) << "black man";
    Bitmap expected = windowSurface(strip);
    drawText(expected, 259, 7, reversed == 1 ? "01:30" : "02:45", font, rgb(0, 255, 128), true, ColourBlack);
    drawText(expected, 346, 7, reversed == 1 ? "02:45" : "01:30", font, rgb(0, 255, 128), true, ColourBlack);
    EXPECT_EQ(windowSurface(strip), expected) << "the clocks as drawn";
  }
}

TEST_F(ToolbarTest, MoveCounterCountsFullMoves) {
  EXPECT_EQ(toolbarMoveNumber(), 0);
  ASSERT_TRUE(enterSquare(cellNamed("c3") - 8) == SquareAccepted);
  ASSERT_TRUE(enterSquare(cellNamed("d4") - 8) == SquareAccepted);
  continueGame(MainWindow);
  EXPECT_EQ(toolbarMoveNumber(), 1);
  PositionHistory[0] = White;  // as when Black began
  EXPECT_EQ(toolbarMoveNumber(), 1);
  HistoryLength = 2 * HistoryEntryBytes;
  EXPECT_EQ(toolbarMoveNumber(), 2);
  PositionHistory[0] = Black;
  EXPECT_EQ(toolbarMoveNumber(), 1);
}

// At the start Move Back and Go to Start look disabled under the pointer and send nothing; after
// a move they send their keys; at the end of the record Move Forward does nothing.
TEST_F(ToolbarTest, NavigationButtonsFollowTheRecord) {
  hover(8);
  EXPECT_EQ(ToolbarButtons[8].look, LookDisabled);
  clickButton(8);
  clickButton(7);
  clickButton(10);
  clickButton(11);
  EXPECT_TRUE(SentToMain.empty());
  ASSERT_EQ(enterSquare(cellNamed("c3") - 8), SquareAccepted);
  ASSERT_EQ(enterSquare(cellNamed("d4") - 8), SquareAccepted);
  continueGame(MainWindow);
  hover(8);
  EXPECT_EQ(ToolbarButtons[8].look, LookHover);
  clickButton(8);
  clickButton(7);
  clickButton(10);
  ASSERT_EQ(SentToMain.size(), 2u);
  EXPECT_EQ(SentToMain[0].message, MsgKeyDown);
  EXPECT_EQ(SentToMain[0].value, KeyLeft);
  EXPECT_EQ(SentToMain[1].value, KeyDown);
  HistoryLength = 0;
  SentToMain.clear();
  clickButton(10);
  clickButton(11);
  ASSERT_EQ(SentToMain.size(), 2u);
  EXPECT_EQ(SentToMain[0].value, KeyRight);
  EXPECT_EQ(SentToMain[1].value, KeyUp);
  // Pressed for 100 ms, then the hover look again.
  hover(11);
  pressLeft(strip, buttonPoint(11).x, buttonPoint(11).y);
  pumpMessages();
  EXPECT_EQ(ToolbarButtons[11].look, LookPressed);
  runFor(120);
  EXPECT_EQ(ToolbarButtons[11].look, LookHover);
}

TEST_F(ToolbarTest, SwitchStyleIssuesTheOtherStyle) {
  Style = StyleNormal;
  clickButton(4);
  Style = StyleAnti;
  clickButton(4);
  ASSERT_EQ(SentToMain.size(), 2u);
  EXPECT_EQ(SentToMain[0].message, MsgCommand);
  EXPECT_EQ(SentToMain[0].value, CmdAnti);
  EXPECT_EQ(SentToMain[1].value, CmdNormal);
}

// A greyed menu command greys its button; the Make Move face swaps while the computer thinks.
TEST_F(ToolbarTest, ButtonsFollowTheMenuAndTheThinking) {
  enableMenuItem(CmdNewGame, false);
  clickButton(0);
  EXPECT_TRUE(SentToMain.empty());
  EXPECT_EQ(ToolbarButtons[0].look, LookDisabled);
  showStopThinkingFace(true);
  EXPECT_STREQ(UiText.tooltips[9], "Stop Thinking");
  EXPECT_EQ(toolbarButtonImage(9, LookNormal), 171);
  EXPECT_EQ(toolbarButtonCommand(9), CmdStopThinking);
  showStopThinkingFace(false);
  EXPECT_STREQ(UiText.tooltips[9], "Make Move");
  EXPECT_EQ(toolbarButtonImage(9, LookNormal), 174);
  EXPECT_EQ(toolbarButtonImage(9, LookDisabled), 206);
  showStopReplayFace(true);
  EXPECT_EQ(toolbarButtonImage(6, LookHover), 163);
  EXPECT_STREQ(UiText.tooltips[6], "Stop Replay");
}

// The tooltip opens after a second of rest and closes soon after the pointer leaves.
TEST_F(ToolbarTest, TooltipOpensAfterASecondAndClosesOnLeaving) {
  hover(0);
  runFor(900);
  EXPECT_EQ(ToolbarButtons[0].tooltip, NoWindow);
  runFor(150);
  const WindowId tip = ToolbarButtons[0].tooltip;
  ASSERT_NE(tip, NoWindow);
  EXPECT_EQ(windowTitle(tip), "New Game");
  EXPECT_EQ(activeWindow(), MainWindow);
  moveMouse(strip, 300, 15);
  pumpMessages();
  runFor(130);
  EXPECT_FALSE(windowExists(tip));
  EXPECT_EQ(ToolbarButtons[0].tooltip, NoWindow);
  EXPECT_EQ(ToolbarButtons[0].look, LookNormal);
  // Passing over a button without resting opens nothing.
  hover(1);
  runFor(500);
  moveMouse(strip, 300, 15);
  pumpMessages();
  runFor(1000);
  EXPECT_EQ(ToolbarButtons[1].tooltip, NoWindow);
}

TEST_F(ToolbarTest, AnalysisWindowShowsTheKeptLinesOrDots) {
  createAnalysisWindow(MainWindow);
  ASSERT_EQ(AnalysisWindowOpen, 1);
  ASSERT_EQ(listBoxCount(AnalysisListBox), 1);
  EXPECT_EQ(listBoxText(AnalysisListBox, 0), "...");
  EXPECT_TRUE(menuItemChecked(CmdAnalysis));
  closeAnalysisWindow();
  EXPECT_EQ(AnalysisWindowOpen, 0);
  EXPECT_FALSE(menuItemChecked(CmdAnalysis));
  for (int depth : {2, 3}) {
    std::snprintf(AnalysisLines[depth].header, AnalysisHeaderBytes, "[d:%d] [s:5] ", depth);
    std::snprintf(AnalysisLines[depth].moveLine, AnalysisMoveLineBytes, "line %d", depth);
    std::strcpy(AnalysisLines[depth].separator, "-");
  }
  AnalysisLineCount = 3;
  createAnalysisWindow(MainWindow);
  const std::vector<std::string> expected = {"[d:3] [s:5] ", "line 3", "-", "[d:2] [s:5] ", "line 2", "-"};
  std::vector<std::string> shown;
  for (int i = 0; i < listBoxCount(AnalysisListBox); ++i) shown.push_back(listBoxText(AnalysisListBox, i));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(listBoxHorizontalExtent(AnalysisListBox), AnalysisListExtent);
  EXPECT_EQ(windowRect(AnalysisWindow).width(), 540);
}

// The Moves window fits its frame to the list box, lists the moves and remembers its place.
TEST_F(ToolbarTest, MovesWindowListsTheMovesAndRemembersItsPlace) {
  ASSERT_EQ(enterSquare(cellNamed("c3") - 8), SquareAccepted);
  ASSERT_EQ(enterSquare(cellNamed("d4") - 8), SquareAccepted);
  continueGame(MainWindow);
  MovesWindowPos = {100, 120};
  createMovesWindow(MainWindow);
  ASSERT_EQ(MovesWindowOpen, 1);
  EXPECT_EQ(windowRect(MovesWindow).width(), 240);
  EXPECT_EQ(clientSize(MovesListBox).height, clientSize(MovesWindow).height);
  EXPECT_EQ(clientSize(MovesListBox).height % listBoxItemHeight(MovesListBox), 0);
  ASSERT_GE(listBoxCount(MovesListBox), 1);
  EXPECT_NE(listBoxText(MovesListBox, 0).find("c3-d4"), std::string::npos) << listBoxText(MovesListBox, 0);
  EXPECT_EQ(listBoxSelection(MovesListBox), 0);
  moveWindow(MovesWindow, 150, 160, 240, windowRect(MovesWindow).height());
  closeMovesWindow();
  EXPECT_EQ(MovesWindowOpen, 0);
  EXPECT_EQ(MovesWindowPos, (Point{150, 160}));
}

}  // namespace
