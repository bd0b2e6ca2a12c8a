// Moves played with synthesized mouse messages on the headless backend: drag-and-drop,
// click-and-click with the slide at 325 pixels per second, a capture of three jumps entered jump
// by jump, drops and clicks on wrong squares with their markers and interruptible waits, a drag
// abandoned at the frame's edge, and the hit test in every orientation, with and without the
// toolbar.
#include "ui/mouse_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

std::vector<int> cellsNamed(std::vector<std::string> names) {
  std::vector<int> cells;
  for (const std::string& name : names) cells.push_back(cellNamed(name));
  std::sort(cells.begin(), cells.end());
  return cells;
}

bool imageShowsPieceOn(const std::string& name) {
  const PixelOffset at = squarePositionOfCell(cellNamed(name));
  return squareOf(BoardImage, at.x, at.y) != squareOf(BoardBackground, at.x, at.y);
}

// Press on c3, drag across to d4, release: the step is made and the board image shows it; on
// the way the piece is lifted off the image and floats on the screen only.
TEST_F(BoardTest, DragAndDropMakesTheStep) {
  redrawPieces(window);
  const Point from = centreOf("c3");
  const Point to = centreOf("d4");
  press(from);
  EXPECT_EQ(MoveFrom, cellNamed("c3"));
  EXPECT_EQ(Dragging, 1);
  EXPECT_EQ(mouseCapture(), window);
  EXPECT_FALSE(imageShowsPieceOn("c3")) << "lifted off the board image";
  moveTo({from.x + 30, from.y - 30});
  const Bitmap& screen = windowSurface(window);
  EXPECT_NE(getPixel(screen, FloatingAt.x + 37, FloatingAt.y + 37),
            getPixel(BoardImage, FloatingAt.x + 37, FloatingAt.y + 37))
      << "the floating piece is on the screen, not in the board image";
  for (int i = 1; i <= 5; ++i) moveTo({from.x + 30 + 9 * i, from.y - 30 - 9 * i});
  release(to);
  EXPECT_EQ(piece("d4"), WhiteMan);
  EXPECT_EQ(piece("c3"), Empty);
  EXPECT_EQ(SideToMove, Black);
  EXPECT_EQ(Dragging, 0);
  EXPECT_EQ(mouseCapture(), NoWindow);
  EXPECT_TRUE(imageShowsPieceOn("d4"));
  EXPECT_FALSE(imageShowsPieceOn("c3"));
  const PixelOffset d4 = squarePositionOfCell(cellNamed("d4"));
  EXPECT_EQ(squareOf(screen, d4.x, d4.y), squareOf(BoardImage, d4.x, d4.y));
}

// A press and release on a piece selects it (its targets are shown); a click on a target slides
// it there along the diagonal at 325 pixels per second.
TEST_F(BoardTest, ClickAndClickSlidesThePiece) {
  redrawPieces(window);
  click(centreOf("c3"));
  EXPECT_EQ(SelectedFrom, cellNamed("c3"));
  EXPECT_EQ(piece("c3"), WhiteMan);
  ASSERT_FALSE(TargetsAtRedraw.empty());
  EXPECT_EQ(TargetsAtRedraw[0], cellsNamed({"b4", "d4"})) << "the piece's targets are shown";
  DragSteps.clear();
  const std::int64_t started = virtualMicroseconds();
  press(centreOf("d4"));
  const std::int64_t elapsed = virtualMicroseconds() - started;
  EXPECT_EQ(piece("d4"), WhiteMan);
  EXPECT_EQ(piece("c3"), Empty);
  EXPECT_EQ(SideToMove, Black);
  EXPECT_EQ(SelectedFrom, NoSquare);
  EXPECT_EQ(ButtonDown, 0);
  ASSERT_GE(DragSteps.size(), 20u);
  const BoardPoint start = animationPointOf(cellNamed("c3"));
  const BoardPoint end = animationPointOf(cellNamed("d4"));
  EXPECT_EQ(DragSteps.front(), (Point{start.x, start.y}));
  EXPECT_EQ(DragSteps.back(), (Point{end.x, end.y}));
  for (std::size_t i = 1; i < DragSteps.size(); ++i)
    EXPECT_EQ(DragSteps[i].x - DragSteps[i - 1].x, -(DragSteps[i].y - DragSteps[i - 1].y))
        << "along the diagonal";
  // 75 pixels on each axis at 325 per second: 228 ms of the virtual clock.
  EXPECT_GE(elapsed, 227'000);
  EXPECT_LE(elapsed, 260'000);
  release(centreOf("d4"));
  EXPECT_EQ(SideToMove, Black) << "the release after the slide changes nothing";
}

// a1xc3xe5xg7 clicked jump by jump: the piece stays selected on each landing square until the
// capture is complete; the jumped pieces come off at the end.
TEST_F(BoardTest, ThreeJumpCaptureJumpByJump) {
  setUpPosition("W:Wa1:Bb2,d4,f6,h8.");
  redrawAll();
  click(centreOf("a1"));
  ASSERT_EQ(SelectedFrom, cellNamed("a1"));
  press(centreOf("c3"));
  release(centreOf("c3"));
  EXPECT_EQ(piece("c3"), WhiteMan);
  EXPECT_EQ(SideToMove, White) << "the capture goes on";
  EXPECT_EQ(SelectedFrom, cellNamed("c3")) << "the piece stays selected";
  EXPECT_EQ(piece("b2"), BlackMan * JumpedFactor);
  click(centreOf("e5"));
  EXPECT_EQ(piece("e5"), WhiteMan);
  EXPECT_EQ(SelectedFrom, cellNamed("e5"));
  EXPECT_EQ(SideToMove, White);
  click(centreOf("g7"));
  EXPECT_EQ(piece("g7"), WhiteMan);
  EXPECT_EQ(SideToMove, Black);
  EXPECT_EQ(SelectedFrom, NoSquare);
  for (const char* jumped : {"b2", "d4", "f6"}) EXPECT_EQ(piece(jumped), Empty) << jumped;
  for (const char* jumped : {"a1", "b2", "c3", "d4", "e5", "f6"})
    EXPECT_FALSE(imageShowsPieceOn(jumped)) << jumped;
  EXPECT_TRUE(imageShowsPieceOn("g7"));
}

// The same capture dragged jump by jump.
TEST_F(BoardTest, ThreeJumpCaptureDraggedJumpByJump) {
  setUpPosition("W:Wa1:Bb2,d4,f6,h8.");
  redrawAll();
  drag(centreOf("a1"), centreOf("c3"));
  EXPECT_EQ(piece("c3"), WhiteMan);
  EXPECT_EQ(SideToMove, White);
  EXPECT_EQ(SelectedFrom, cellNamed("c3"));
  drag(centreOf("c3"), centreOf("e5"));
  drag(centreOf("e5"), centreOf("g7"));
  EXPECT_EQ(piece("g7"), WhiteMan);
  EXPECT_EQ(SideToMove, Black);
  EXPECT_EQ(position(), "B:Wg7:Bh8.");
}

// In the middle of a capture a refused square does not drop the piece that has to go on: after
// a1xc3 the man dragged to b4 (a plain step), back to a1 or off the board, or a click on b4,
// shows the arrows as any refused square does and leaves the man on c3 selected and framed;
// the capture then goes on from c3.
TEST_F(BoardTest, WrongSquareInTheMiddleOfACaptureKeepsThePieceSelected) {
  setUpPosition("W:Wa1:Bb2,d4,f6,h8.");
  redrawAll();
  drag(centreOf("a1"), centreOf("c3"));
  ASSERT_EQ(SelectedFrom, cellNamed("c3"));
  ASSERT_EQ(SideToMove, White);
  const auto expectStillSelected = [&] {
    EXPECT_EQ(piece("c3"), WhiteMan);
    EXPECT_EQ(piece("b2"), BlackMan * JumpedFactor) << "the jump made stays";
    EXPECT_EQ(SideToMove, White);
    EXPECT_EQ(withoutMark(SelectedFrom), cellNamed("c3"));
    EXPECT_NE(squareMarks(cellNamed("c3")) & SelectedMark, 0) << "framed";
    EXPECT_EQ(MoveFrom, NoSquare);
    EXPECT_EQ(Dragging, 0);
  };
  struct Drop {
    const char* what;
    Point at;
    bool arrows;  // dragged over the frame's edge the drag ends before any drop
  };
  for (const Drop& drop : {Drop{"b4", centreOf("b4"), true}, Drop{"a1", centreOf("a1"), true},
                           Drop{"off the board", {10, 300}, false}}) {
    SCOPED_TRACE(drop.what);
    TargetsAtRedraw.clear();
    drag(centreOf("c3"), drop.at);
    if (drop.arrows) {
      ASSERT_FALSE(TargetsAtRedraw.empty());
      EXPECT_EQ(TargetsAtRedraw[0], cellsNamed({"e5"})) << "the arrow on the jump that goes on";
    }
    expectStillSelected();
  }
  TargetsAtRedraw.clear();
  click(centreOf("b4"));
  ASSERT_FALSE(TargetsAtRedraw.empty());
  EXPECT_EQ(TargetsAtRedraw[0], cellsNamed({"c3"})) << "the arrow on the piece that has to move";
  expectStillSelected();
  drag(centreOf("c3"), centreOf("e5"));
  EXPECT_EQ(piece("e5"), WhiteMan);
  EXPECT_EQ(withoutMark(SelectedFrom), cellNamed("e5"));
  click(centreOf("g7"));
  EXPECT_EQ(position(), "B:Wg7:Bh8.");
}

// Dropped with its centre over c5, where it cannot go: its targets show the arrow for a moment
// and the piece is back on c3, drawn as before.
TEST_F(BoardTest, DropOnAnIllegalSquareShowsTheTargetsAndPutsThePieceBack) {
  redrawPieces(window);
  const PixelOffset c3 = squarePositionOfCell(cellNamed("c3"));
  const Bitmap before = squareOf(BoardImage, c3.x, c3.y);
  TargetsAtRedraw.clear();
  drag(centreOf("c3"), centreOf("c5"));
  ASSERT_GE(TargetsAtRedraw.size(), 2u);
  EXPECT_EQ(TargetsAtRedraw[0], cellsNamed({"b4", "d4"}));
  EXPECT_TRUE(TargetsAtRedraw.back().empty()) << "the markers are taken away";
  EXPECT_EQ(piece("c3"), WhiteMan);
  EXPECT_EQ(piece("b4"), Empty);
  EXPECT_EQ(piece("d4"), Empty);
  EXPECT_EQ(piece("c5"), Empty);
  EXPECT_EQ(SideToMove, White);
  EXPECT_EQ(MoveFrom, NoSquare);
  EXPECT_EQ(MoveTo, NoSquare);
  EXPECT_EQ(Dragging, 0);
  EXPECT_EQ(squareOf(BoardImage, c3.x, c3.y), before);
}

// A press on a square without a movable piece shows the arrow on every piece that can move
// for a second and a pause of 100 ms; input waiting in the queue cuts the waits short.
TEST_F(BoardTest, WrongPressShowsTheMovablePiecesUntilInputArrives) {
  redrawPieces(window);
  std::int64_t started = virtualMicroseconds();
  press(centreOf("a1"));
  EXPECT_EQ(virtualMicroseconds() - started, 1'100'000);
  ASSERT_GE(TargetsAtRedraw.size(), 2u);
  EXPECT_EQ(TargetsAtRedraw[0], cellsNamed({"a3", "c3", "e3", "g3"}));
  EXPECT_TRUE(TargetsAtRedraw[1].empty());
  EXPECT_EQ(piece("c3"), WhiteMan);
  EXPECT_EQ(MoveFrom, NoSquare);
  release(centreOf("a1"));
  started = virtualMicroseconds();
  pressLeft(window, centreOf("d4").x, centreOf("d4").y);
  releaseLeft(window, centreOf("d4").x, centreOf("d4").y);
  pumpMessages();
  EXPECT_EQ(virtualMicroseconds() - started, 0) << "the waiting release ends the waits";
  for (const char* name : {"a3", "c3", "e3", "g3"}) EXPECT_EQ(piece(name), WhiteMan) << name;
}

// Dragging within 14 pixels of the left or top edge, or beyond 626 on the right or bottom,
// abandons the drag: no move, the piece back on its square, the mouse released.
TEST_F(BoardTest, DragAbandonedAtTheFramesEdge) {
  const std::string start = position();
  for (Point edge : {Point{10, 300}, Point{300, 8}, Point{630, 300}, Point{300, 635}}) {
    SCOPED_TRACE(::testing::Message() << edge.x << "," << edge.y);
    redrawAll();
    const PixelOffset c3 = squarePositionOfCell(cellNamed("c3"));
    const Bitmap before = squareOf(BoardImage, c3.x, c3.y);
    press(centreOf("c3"));
    moveTo({centreOf("c3").x, centreOf("c3").y - 20});
    ASSERT_EQ(Dragging, 1);
    moveTo(edge);
    EXPECT_EQ(Dragging, 0);
    EXPECT_EQ(ButtonDown, 0);
    EXPECT_EQ(MoveFrom, NoSquare);
    EXPECT_EQ(mouseCapture(), NoWindow);
    EXPECT_EQ(squareOf(BoardImage, c3.x, c3.y), before) << "the piece is back";
    moveTo({edge.x + 1, edge.y});
    release(centreOf("d4"));
    EXPECT_EQ(position(), start) << "no move is made";
  }
}

// Before the edge the piece keeps inside the board image and the drag goes on.
TEST_F(BoardTest, DragNearTheEdgeKeepsThePieceInside) {
  redrawPieces(window);
  press(centreOf("a3"));
  moveTo({20, centreOf("a3").y});
  EXPECT_EQ(Dragging, 1);
  EXPECT_EQ(FloatingAt.x, FloatingMinimum);
  release({20, centreOf("a3").y});
  EXPECT_EQ(piece("a3"), WhiteMan);
  EXPECT_EQ(SideToMove, White);
}

struct HitCase {
  int reversed;
  int mirrored;
  int toolbar;
  int x;
  int y;
  int square;  // 0: off the squares
};

TEST(HitTest, SquareNumbersByOrientationAndToolbar) {
  const HitCase cases[] = {
      {1, 1, 0, 21, 21, 57},    {1, 1, 0, 20, 21, 0},      {1, 1, 0, 619, 619, 8},
      {1, 1, 0, 620, 300, 0},   {1, 1, 0, 94, 619, 1},     {1, 1, 0, 95, 619, 2},
      {1, 1, 1, 21, 51, 57},    {1, 1, 1, 21, 50, 0},      {1, 1, 1, 21, 649, 1},
      {1, 1, 1, 21, 650, 0},    {1, -1, 0, 616, 21, 57},   {1, -1, 0, 617, 21, 0},
      {1, -1, 0, 18, 21, 64},   {1, -1, 0, 17, 21, 0},     {1, -1, 1, 616, 51, 57},
      {-1, 1, 0, 21, 21, 8},    {-1, 1, 0, 619, 619, 57},  {-1, -1, 0, 616, 21, 8},
      {-1, -1, 1, 18, 649, 57}, {-1, -1, 1, 18, 50, 0},
  };
  for (const HitCase& c : cases) {
    BoardReversed = c.reversed;
    BoardMirrored = c.mirrored;
    ToolbarShown = c.toolbar;
    EXPECT_EQ(squareAtPoint(c.x, c.y), c.square)
        << c.reversed << " " << c.mirrored << " " << c.toolbar << " at " << c.x << "," << c.y;
  }
  resetSettingsOptions();
}

// The hit test finds every cell where the board draws it, in every view.
TEST_F(BoardTest, HitTestAgreesWithTheDrawing) {
  for (int toolbar : {0, 1})
    for (int reversed : {1, -1})
      for (int mirrored : {1, -1}) {
        ToolbarShown = toolbar;
        BoardReversed = reversed;
        BoardMirrored = mirrored;
        for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
          const PixelOffset at = squarePositionOfCell(cell);
          const int y = at.y + toolbar * ToolbarStripPixels;
          EXPECT_EQ(squareAtPoint(at.x + 4, y + 4), cell - 8) << cell;
          EXPECT_EQ(squareAtPoint(at.x + 70, y + 70), cell - 8) << cell;
        }
      }
}

// With the toolbar shown and the board mirrored, a drag is judged where the board is drawn.
TEST_F(BoardTest, DragWithTheToolbarShownAndTheBoardMirrored) {
  ToolbarShown = 1;
  BoardMirrored = -1;
  setClientSize(window, BoardImagePixels, BoardImagePixels + ToolbarStripPixels);
  redrawAll();
  drag(centreOf("e3"), centreOf("f4"));
  EXPECT_EQ(piece("f4"), WhiteMan);
  EXPECT_EQ(piece("e3"), Empty);
  EXPECT_EQ(SideToMove, Black);
  BoardReversed = -1;
  redrawAll();
  click(centreOf("f6"));
  click(centreOf("g5"));
  EXPECT_EQ(piece("g5"), BlackMan);
  EXPECT_EQ(SideToMove, White);
}

// A right click abandons a piece selected by a click as it abandons one picked by a drag: the
// next click on a target of that piece does not move it. In the middle of a capture the jumps
// made stay and the capture still has to go on from its landing square, without a message.
TEST_F(BoardTest, RightClickAbandonsAClickedSelection) {
  redrawPieces(window);
  click(centreOf("c3"));
  ASSERT_EQ(SelectedFrom, cellNamed("c3"));
  pressRight(window, centreOf("h8").x, centreOf("h8").y);
  pumpMessages();
  EXPECT_EQ(SelectedFrom, NoSquare);
  click(centreOf("d4"));
  EXPECT_EQ(piece("c3"), WhiteMan);
  EXPECT_EQ(piece("d4"), Empty);
  EXPECT_EQ(SideToMove, White);

  setUpPosition("W:Wa1:Bb2,d4,f6,h8.");
  redrawAll();
  click(centreOf("a1"));
  click(centreOf("c3"));
  ASSERT_EQ(SelectedFrom, cellNamed("c3"));
  ShownMessageBoxes.clear();
  pressRight(window, centreOf("c3").x, centreOf("c3").y);
  pumpMessages();
  EXPECT_TRUE(ShownMessageBoxes.empty());
  EXPECT_EQ(SelectedFrom, NoSquare);
  EXPECT_EQ(piece("c3"), WhiteMan) << "the jump made stays";
  EXPECT_EQ(piece("b2"), BlackMan * JumpedFactor);
  EXPECT_EQ(SideToMove, White) << "the capture still goes on";
  EXPECT_EQ(std::string(CurrentMoveText), "C3");
  click(centreOf("e5"));
  EXPECT_EQ(piece("e5"), Empty) << "no piece is selected any more";
  click(centreOf("c3"));
  click(centreOf("e5"));
  EXPECT_EQ(piece("e5"), WhiteMan);
  click(centreOf("g7"));
  EXPECT_EQ(SideToMove, Black);
}

// A right click abandons a capture being entered.
TEST_F(BoardTest, RightClickAbandonsTheEntry) {
  redrawPieces(window);
  press(centreOf("c3"));
  ASSERT_EQ(MoveFrom, cellNamed("c3"));
  pressRight(window, centreOf("c3").x, centreOf("c3").y);
  pumpMessages();
  EXPECT_EQ(MoveFrom, NoSquare);
  EXPECT_EQ(CurrentMoveText[0], '\0');
  EXPECT_EQ(ButtonDown, 0);
  EXPECT_EQ(piece("c3"), WhiteMan);
  EXPECT_EQ(SideToMove, White);
}

// A press while the computer thinks is ignored; the button still held when its move ended
// picks the piece under it (MsgResumeClick) and the drag goes on from there.
TEST_F(BoardTest, ResumedClickPicksThePieceAndTheDragGoesOn) {
  redrawPieces(window);
  EngineState = EngineThinking;
  press(centreOf("e3"));
  EXPECT_EQ(MoveFrom, NoSquare);
  EngineState = EngineIdle;
  sendMessage(window, MsgResumeClick, 0, makePointParam(centreOf("e3").x, centreOf("e3").y));
  EXPECT_EQ(MoveFrom, cellNamed("e3"));
  EXPECT_EQ(Dragging, 1);
  moveTo(centreOf("f4"));
  release(centreOf("f4"));
  EXPECT_EQ(piece("f4"), WhiteMan);
  EXPECT_EQ(SideToMove, Black);
}

}  // namespace
