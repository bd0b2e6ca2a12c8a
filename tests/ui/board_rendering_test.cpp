// The board image pixel by pixel: where cell 9 and the dark squares are in the four
// orientations, the coordinate strips, the tinted rim of a piece, the Setup crosses, the target
// marker over a piece, and that every build gives the same picture.
#include "ui/board_rendering.h"

#include <gtest/gtest.h>

#include "board_fixture.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

bool isDarkTexture(const Bitmap& square) {
  for (int id : DarkSquareBitmaps)
    if (square == boardBitmap(id)) return true;
  return false;
}

bool isLightTexture(const Bitmap& square) {
  for (int id : LightSquareBitmaps)
    if (square == boardBitmap(id)) return true;
  return false;
}

// The screen squares whose picture differs from the empty board.
std::vector<std::pair<int, int>> squaresWithPieces() {
  std::vector<std::pair<int, int>> found;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column)
      if (screenSquare(BoardImage, column, row) != screenSquare(BoardBackground, column, row))
        found.emplace_back(column, row);
  return found;
}

struct OrientationCase {
  int reversed;
  int mirrored;
  int cell9Column;
  int cell9Row;
  bool lowerLeftDark;
};

// Only a white king on a1 (cell 9): the one square that shows a piece is where cell 9 is.
TEST_F(BoardTest, CellNineAndTheDarkSquaresInEveryOrientation) {
  const OrientationCase cases[] = {
      {1, 1, 0, 7, true},     // White at the bottom, a1 in the lower-left corner
      {-1, 1, 7, 0, true},    // turned by 180 degrees: a1 in the upper-right corner
      {1, -1, 7, 7, false},   // mirrored: a1 in the lower-right corner, lower-left light
      {-1, -1, 0, 0, false},  // both: a1 in the upper-left corner
  };
  setUpPosition("W:WKa1:Bh8.");
  for (const OrientationCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "reversed " << c.reversed << " mirrored " << c.mirrored);
    BoardReversed = c.reversed;
    BoardMirrored = c.mirrored;
    GameBoard[cellNamed("h8")] = Empty;
    redrawAll();
    EXPECT_EQ(isDarkTexture(screenSquare(BoardBackground, 0, 7)), c.lowerLeftDark);
    EXPECT_EQ(isLightTexture(screenSquare(BoardBackground, 0, 7)), !c.lowerLeftDark);
    const std::vector<std::pair<int, int>> expected = {{c.cell9Column, c.cell9Row}};
    EXPECT_EQ(squaresWithPieces(), expected);
    EXPECT_TRUE(isDarkTexture(screenSquare(BoardBackground, c.cell9Column, c.cell9Row)));
    EXPECT_EQ(cellAtScreenSquare(c.cell9Column, c.cell9Row), 9);
    const PixelOffset at = squarePositionOfCell(9);
    EXPECT_EQ(at.x, BoardFramePixels + SquarePixels * c.cell9Column);
    EXPECT_EQ(at.y, BoardFramePixels + SquarePixels * c.cell9Row);
    GameBoard[cellNamed("h8")] = BlackMan;
  }
}

// Every playable cell is on a dark square, every other square light, in all four views.
TEST_F(BoardTest, PiecesStandOnDarkSquaresOnly) {
  for (int reversed : {1, -1}) {
    for (int mirrored : {1, -1}) {
      BoardReversed = reversed;
      BoardMirrored = mirrored;
      buildBoardImages(window);
      for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
          const int32_t cell = cellAtScreenSquare(column, row);
          const Bitmap square = screenSquare(BoardBackground, column, row);
          EXPECT_EQ(isDarkTexture(square), isPlayable(cell)) << column << "," << row;
          EXPECT_EQ(isLightTexture(square), !isPlayable(cell)) << column << "," << row;
        }
      }
    }
  }
}

struct StripCase {
  int shown;
  int reversed;
  int mirrored;
  int top;
  int bottom;
  int left;
  int right;
};

bool stripIs(int x, int y, int resourceId) {
  const Bitmap& strip = boardBitmap(resourceId);
  Bitmap part = createBitmap(strip.width, strip.height);
  blit(part, 0, 0, strip.width, strip.height, BoardImage, x, y);
  return part == strip;
}

TEST_F(BoardTest, CoordinateStripsFollowTheOrientation) {
  const StripCase cases[] = {
      {1, 1, 1, 208, 209, 210, 211},  {1, -1, 1, 212, 213, 214, 215},
      {1, 1, -1, 212, 213, 210, 211}, {1, -1, -1, 208, 209, 214, 215},
      {0, 1, 1, 216, 217, 218, 219},  {0, -1, -1, 216, 217, 218, 219},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shown << " " << c.reversed << " " << c.mirrored);
    CoordinatesShown = c.shown;
    BoardReversed = c.reversed;
    BoardMirrored = c.mirrored;
    redrawCoordinates(window);
    EXPECT_TRUE(stripIs(LetterStripX, TopStripY, c.top));
    EXPECT_TRUE(stripIs(LetterStripX, BottomStripY, c.bottom));
    EXPECT_TRUE(stripIs(LeftStripX, DigitStripY, c.left));
    EXPECT_TRUE(stripIs(RightStripX, DigitStripY, c.right));
    // The screen shows the strips as the board image holds them.
    Bitmap& screen = windowSurface(window);
    EXPECT_EQ(getPixel(screen, LeftStripX + 4, DigitStripY + 300),
              getPixel(BoardImage, LeftStripX + 4, DigitStripY + 300));
  }
}

// The rim is the ring of the mask: opaque points with a transparent neighbour, around the
// centre of the 75 x 75 square.
TEST_F(BoardTest, OutlinePointsAreTheEdgeOfThePieceMask) {
  const Bitmap& mask = boardBitmap(WhitePieceMask);
  EXPECT_EQ(OutlinePointCount, 176) << "the edge of our disc";
  ASSERT_LE(OutlinePointCount, MaxOutlinePoints);
  for (int i = 0; i < OutlinePointCount; ++i) {
    const PixelOffset p = OutlinePoints[i];
    EXPECT_EQ(getPixel(mask, p.x, p.y), ColourBlack);
    const bool touchesOutside = getPixel(mask, p.x - 1, p.y) != ColourBlack ||
                                getPixel(mask, p.x + 1, p.y) != ColourBlack ||
                                getPixel(mask, p.x, p.y - 1) != ColourBlack ||
                                getPixel(mask, p.x, p.y + 1) != ColourBlack;
    EXPECT_TRUE(touchesOutside) << p.x << "," << p.y;
  }
  // The centre is no rim point, and the ring is closed around it on all four sides.
  int left = 75, right = 0, top = 75, bottom = 0;
  for (int i = 0; i < OutlinePointCount; ++i) {
    left = std::min(left, OutlinePoints[i].x);
    right = std::max(right, OutlinePoints[i].x);
    top = std::min(top, OutlinePoints[i].y);
    bottom = std::max(bottom, OutlinePoints[i].y);
  }
  EXPECT_NEAR((left + right) / 2, 37, 1);
  EXPECT_NEAR((top + bottom) / 2, 37, 1);
}

struct RimCase {
  int side;
  Colour piece;
  Colour square;
  Colour expected;
};

// value = piece + (square - 128) / 2, +10 on bright squares (black: -10 on the others), then
// the upper limit 210 and the lower limit 45 shift all three channels together.
TEST_F(BoardTest, ShadeRimTintsAndHoldsTheBrightness) {
  const RimCase cases[] = {
      {White, rgb(100, 150, 200), rgb(128, 200, 128), rgb(110, 196, 210)},  // bright square, +10
      {White, rgb(180, 200, 230), rgb(128, 128, 128), rgb(160, 180, 210)},  // blue over 210
      {White, rgb(200, 200, 200), rgb(255, 255, 255), rgb(210, 210, 210)},  // all over 210
      {White, rgb(100, 100, 100), rgb(127, 129, 126), rgb(100, 100, 99)},   // truncation to zero
      {Black, rgb(40, 40, 60), rgb(100, 60, 40), rgb(65, 45, 55)},          // dark, -10, under 45
      {Black, rgb(60, 60, 60), rgb(200, 200, 200), rgb(106, 106, 106)},     // black, bright, +10
  };
  for (const RimCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "piece " << int(c.piece.red) << " square " << int(c.square.red));
    const int rim = c.side == White ? 0 : 1;
    for (int i = 0; i < OutlinePointCount; ++i) {
      PieceRimColours[rim][i] = c.piece;
      SquareRimColours[i] = c.square;
    }
    Bitmap image = createBitmap(SquarePixels, SquarePixels);
    shadeRim(image, 0, 0, c.side);
    EXPECT_EQ(getPixel(image, OutlinePoints[0].x, OutlinePoints[0].y), c.expected);
    EXPECT_EQ(getPixel(image, 37, 37), ColourBlack) << "only the rim is written";
  }
}

// A drawn piece: the inside is the piece picture, the rim the piece's colour tinted by the
// square that was under it.
TEST_F(BoardTest, PieceIsDrawnWithItsRimTinted) {
  setUpPosition("W:Wc3:Bf6.");
  redrawAll();
  ASSERT_EQ(PieceRimFilled[0], 1);
  const PixelOffset at = squarePositionOfCell(cellNamed("c3"));
  const Bitmap& man = boardBitmap(WhiteManBitmap);
  EXPECT_EQ(getPixel(BoardImage, at.x + 37, at.y + 37), getPixel(man, 37, 37));
  int tinted = 0;
  int checked = 0;
  for (int i = 0; i < OutlinePointCount; ++i) {
    const PixelOffset p = OutlinePoints[i];
    const Colour square = getPixel(BoardBackground, at.x + p.x, at.y + p.y);
    const Colour piece = PieceRimColours[0][i];
    // Recomputed with the rule for the one channel that limits cannot move here (none exceed).
    int red = piece.red + (square.red - 128) / 2 + (square.green > 160 ? 10 : 0);
    int green = piece.green + (square.green - 128) / 2 + (square.green > 160 ? 10 : 0);
    int blue = piece.blue + (square.blue - 128) / 2 + (square.green > 160 ? 10 : 0);
    const Colour shown = getPixel(BoardImage, at.x + p.x, at.y + p.y);
    if (red <= 210 && green <= 210 && blue <= 210 && red >= 45 && green >= 45 && blue >= 45) {
      EXPECT_EQ(shown, rgb(red, green, blue)) << p.x << "," << p.y;
      ++checked;
    }
    if (shown != piece) ++tinted;
  }
  EXPECT_GT(tinted, OutlinePointCount / 2) << "the rim takes the square's colour";
  EXPECT_GT(checked, OutlinePointCount / 2) << "most points need no limit";
}

// In Setup mode every empty dark square shows the cross; light squares never do.
TEST_F(BoardTest, SetupCrossesOnEmptyDarkSquaresOnly) {
  setUpPosition("W:Wc3:Bf6.");
  PlayMode = ModeSetup;
  redrawAll();
  Bitmap crossed = boardBitmap(DarkSquareBitmaps[0]);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int32_t cell = cellAtScreenSquare(column, row);
      const Bitmap shown = screenSquare(BoardImage, column, row);
      Bitmap expected = screenSquare(BoardBackground, column, row);
      if (isPlayable(cell) && GameBoard[cell] == Empty) {
        drawMasked(expected, 0, 0, boardBitmap(SetupCrossBitmap), boardBitmap(SetupCrossMask));
        EXPECT_EQ(shown, expected) << "cross on " << column << "," << row;
      } else if (!isPlayable(cell)) {
        EXPECT_EQ(shown, expected) << "light square " << column << "," << row;
      } else {
        EXPECT_NE(shown, expected) << "piece on " << column << "," << row;
      }
    }
  }
}

// The marker is drawn over the piece; taking it away draws the piece afresh.
TEST_F(BoardTest, TargetMarkerOverAPieceAndBack) {
  setUpPosition("W:Wc3:Bf6.");
  redrawAll();
  const PixelOffset at = squarePositionOfCell(cellNamed("c3"));
  const Bitmap before = squareOf(BoardImage, at.x, at.y);
  GameBoard[cellNamed("c3")] = TargetMarker;
  redrawPieces(window);
  Bitmap expected = before;
  drawMasked(expected, 0, 0, boardBitmap(TargetMarkerBitmap), boardBitmap(TargetMarkerMask));
  EXPECT_EQ(squareOf(BoardImage, at.x, at.y), expected);
  EXPECT_NE(expected, before);
  GameBoard[cellNamed("c3")] = WhiteMan;
  redrawPieces(window);
  EXPECT_EQ(squareOf(BoardImage, at.x, at.y), before);
}

// A jumped piece looks like the piece and marking it does not redraw it; only changed squares
// reach the screen, 30 pixels lower with the toolbar shown.
TEST_F(BoardTest, OnlyChangedSquaresReachTheScreen) {
  ToolbarShown = 1;
  setClientSize(window, BoardImagePixels, BoardImagePixels + ToolbarStripPixels);
  setUpPosition("W:Wc3:Bd4,h8.");
  redrawAll();
  Bitmap& screen = windowSurface(window);
  const PixelOffset c3 = squarePositionOfCell(cellNamed("c3"));
  const PixelOffset d4 = squarePositionOfCell(cellNamed("d4"));
  EXPECT_EQ(squareOf(screen, c3.x, c3.y + ToolbarStripPixels), squareOf(BoardImage, c3.x, c3.y));
  fillRectangle(screen, Rect{0, 0, 640, 670}, ColourBlack);
  GameBoard[cellNamed("d4")] = BlackMan * JumpedFactor;
  redrawPieces(window);
  EXPECT_EQ(getPixel(screen, d4.x + 37, d4.y + 37 + ToolbarStripPixels), ColourBlack)
      << "a jumped piece is not drawn again";
  GameBoard[cellNamed("d4")] = Empty;
  GameBoard[cellNamed("c3")] = WhiteKing;
  redrawPieces(window);
  EXPECT_EQ(squareOf(screen, d4.x, d4.y + ToolbarStripPixels), squareOf(BoardBackground, d4.x, d4.y));
  EXPECT_EQ(squareOf(screen, c3.x, c3.y + ToolbarStripPixels), squareOf(BoardImage, c3.x, c3.y));
  const PixelOffset h8 = squarePositionOfCell(cellNamed("h8"));
  EXPECT_EQ(getPixel(screen, h8.x + 37, h8.y + 37 + ToolbarStripPixels), ColourBlack)
      << "an unchanged square is not copied";
}

// Textures are taken in turn from counters reset by every build, so builds agree.
TEST_F(BoardTest, EveryBuildGivesTheSamePicture) {
  redrawAll();
  const Bitmap first = BoardImage;
  const Bitmap firstBackground = BoardBackground;
  redrawAll();
  EXPECT_EQ(BoardImage, first);
  EXPECT_EQ(BoardBackground, firstBackground);
  BoardMirrored = -1;
  rebuildInPlace(window);
  BoardMirrored = 1;
  rebuildInPlace(window);
  EXPECT_EQ(BoardBackground, firstBackground);
  EXPECT_EQ(BoardBackground2, firstBackground);
  // The three textures of a colour are used in turn: neighbours along a row differ.
  EXPECT_NE(screenSquare(BoardBackground, 1, 0), screenSquare(BoardBackground, 3, 0));
}

// Nothing is drawn while the record runs through quietly.
TEST_F(BoardTest, QuietReplayDrawsNothing) {
  redrawAll();
  const Bitmap before = BoardImage;
  QuietReplay = 1;
  GameBoard[cellNamed("c3")] = Empty;
  redrawPieces(window);
  buildBoardImages(window);
  EXPECT_EQ(BoardImage, before);
  QuietReplay = 0;
}

}  // namespace
