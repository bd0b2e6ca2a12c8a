// Raster operations checked pixel by pixel, and the bitmap file reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/raster.h"

namespace tavrin {
namespace {

// A bitmap whose every pixel has its own colour, so a misplaced pixel shows.
Bitmap numbered(int width, int height) {
  Bitmap bitmap = createBitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) setPixel(bitmap, x, y, rgb(x * 16 + 1, y * 16 + 1, 200));
  return bitmap;
}

class RasterTest : public ::testing::Test {
 protected:
  void SetUp() override { ActiveTextRenderer = TextRenderer{}; }
};

TEST_F(RasterTest, PixelsOutsideTheBitmapReadBlackAndAreNotWritten) {
  Bitmap bitmap = createBitmap(2, 2, ColourWhite);
  setPixel(bitmap, -1, 0, ColourBlack);
  setPixel(bitmap, 2, 1, ColourBlack);
  setPixel(bitmap, 0, 2, ColourBlack);
  EXPECT_EQ(bitmap, createBitmap(2, 2, ColourWhite));
  EXPECT_EQ(getPixel(bitmap, 5, 0), ColourBlack);
  setPixel(bitmap, 1, 1, rgb(1, 2, 3));
  EXPECT_EQ(getPixel(bitmap, 1, 1), rgb(1, 2, 3));
  EXPECT_EQ(bitmap.pixels[3], 0xFF010203u);
}

TEST_F(RasterTest, BlitCombinesEachPixelByItsOperation) {
  struct Case {
    RasterOp op;
    Colour expected;
  };
  const Colour below = rgb(0xF0, 0x0F, 0xAA);
  const Colour above = rgb(0x3C, 0x3C, 0x55);
  for (const Case& c : {Case{RasterOp::Copy, above}, Case{RasterOp::And, rgb(0x30, 0x0C, 0x00)},
                        Case{RasterOp::Or, rgb(0xFC, 0x3F, 0xFF)}}) {
    Bitmap target = createBitmap(3, 3, below);
    const Bitmap source = createBitmap(1, 1, above);
    blit(target, 1, 1, 1, 1, source, 0, 0, c.op);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(getPixel(target, x, y), (x == 1 && y == 1) ? c.expected : below)
            << static_cast<int>(c.op) << " at " << x << "," << y;
    EXPECT_EQ(target.pixels[4] >> 24, 0xFFu) << "the spare byte stays set";
  }
}

TEST_F(RasterTest, BlitIsClippedToBothBitmaps) {
  const Bitmap source = numbered(4, 4);
  // Hanging over the top-left corner of the target: only the lower-right 2 x 2 of the source
  // rectangle lands, at the target's corner.
  Bitmap target = createBitmap(3, 3, ColourWhite);
  blit(target, -2, -2, 4, 4, source, 0, 0);
  EXPECT_EQ(getPixel(target, 0, 0), getPixel(source, 2, 2));
  EXPECT_EQ(getPixel(target, 1, 1), getPixel(source, 3, 3));
  EXPECT_EQ(getPixel(target, 2, 0), ColourWhite);
  EXPECT_EQ(getPixel(target, 0, 2), ColourWhite);
  // A source rectangle beyond the source bitmap copies only what exists.
  Bitmap second = createBitmap(4, 4, ColourWhite);
  blit(second, 0, 0, 4, 4, source, 3, 3);
  EXPECT_EQ(getPixel(second, 0, 0), getPixel(source, 3, 3));
  EXPECT_EQ(getPixel(second, 1, 0), ColourWhite);
  EXPECT_EQ(getPixel(second, 0, 1), ColourWhite);
}

TEST_F(RasterTest, BlitWithinOneBitmapHandlesOverlap) {
  Bitmap bitmap = numbered(4, 1);
  const Bitmap before = bitmap;
  blit(bitmap, 1, 0, 3, 1, bitmap, 0, 0);
  EXPECT_EQ(getPixel(bitmap, 0, 0), getPixel(before, 0, 0));
  for (int x = 1; x < 4; ++x) EXPECT_EQ(getPixel(bitmap, x, 0), getPixel(before, x - 1, 0));
}

TEST_F(RasterTest, MaskedDrawAndsTheMaskThenOrsTheImage) {
  // Mask: black (opaque) in the left column, white elsewhere; image black outside the opaque
  // part. The background must survive where the mask is white, the image show where black.
  const Colour background = rgb(0x12, 0x34, 0x56);
  const Colour piece = rgb(0xE0, 0x10, 0x20);
  Bitmap mask = createBitmap(2, 2, ColourWhite);
  Bitmap image = createBitmap(2, 2, ColourBlack);
  for (int y = 0; y < 2; ++y) {
    setPixel(mask, 0, y, ColourBlack);
    setPixel(image, 0, y, piece);
  }
  Bitmap target = createBitmap(4, 4, background);
  drawMasked(target, 1, 1, image, mask);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool opaque = x == 1 && (y == 1 || y == 2);
      EXPECT_EQ(getPixel(target, x, y), opaque ? piece : background) << x << "," << y;
    }
}

TEST_F(RasterTest, StretchedCopyPicksTheNearestSourcePixel) {
  const Bitmap source = numbered(2, 2);
  Bitmap doubled = createBitmap(4, 4);
  stretchBlit(doubled, Rect{0, 0, 4, 4}, source, Rect{0, 0, 2, 2});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(getPixel(doubled, x, y), getPixel(source, x / 2, y / 2));

  const Bitmap large = numbered(6, 6);
  Bitmap shrunk = createBitmap(3, 3, ColourWhite);
  stretchBlit(shrunk, Rect{1, 1, 3, 3}, large, Rect{2, 2, 6, 6});
  EXPECT_EQ(getPixel(shrunk, 1, 1), getPixel(large, 2, 2));
  EXPECT_EQ(getPixel(shrunk, 2, 2), getPixel(large, 4, 4));
  EXPECT_EQ(getPixel(shrunk, 0, 0), ColourWhite);
}

TEST_F(RasterTest, RectanglesAndLines) {
  Bitmap bitmap = createBitmap(5, 5, ColourWhite);
  drawRectangle(bitmap, Rect{0, 0, 4, 4}, ColourBlack, true, rgb(9, 9, 9));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      Colour expected = ColourWhite;
      if (x < 4 && y < 4) expected = (x == 0 || y == 0 || x == 3 || y == 3) ? ColourBlack : rgb(9, 9, 9);
      EXPECT_EQ(getPixel(bitmap, x, y), expected) << x << "," << y;
    }

  Bitmap line = createBitmap(4, 4, ColourWhite);
  drawLine(line, 0, 0, 3, 3, ColourBlack);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(getPixel(line, i, i), ColourBlack);
  EXPECT_EQ(getPixel(line, 3, 3), ColourWhite) << "the end point is not drawn";
  EXPECT_EQ(getPixel(line, 1, 0), ColourWhite);

  Bitmap filled = createBitmap(3, 3, ColourWhite);
  fillRectangle(filled, Rect{-5, 1, 10, 2}, ColourBlack);
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(getPixel(filled, x, 1), ColourBlack);
    EXPECT_EQ(getPixel(filled, x, 0), ColourWhite);
  }
  EXPECT_EQ(nearestColour(rgb(1, 2, 3)), rgb(1, 2, 3));
}

TEST_F(RasterTest, BuiltinTextStaysInsideItsExtent) {
  const Font font{"Courier New", -12, false};
  const Size extent = textExtent("12:34", font);
  EXPECT_EQ(extent.height, 12);
  EXPECT_EQ(extent.width, 5 * builtinCellWidth(font));
  EXPECT_EQ(textExtent("Černý", font).width, 5 * builtinCellWidth(font)) << "characters, not bytes";

  Bitmap bitmap = createBitmap(60, 20, ColourBlack);
  drawText(bitmap, 3, 4, "12:34", font, rgb(0, 255, 128));
  int lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      if (getPixel(bitmap, x, y) == ColourBlack) continue;
      ++lit;
      EXPECT_EQ(getPixel(bitmap, x, y), rgb(0, 255, 128));
      EXPECT_TRUE(x >= 3 && x < 3 + extent.width && y >= 4 && y < 4 + extent.height) << x << "," << y;
    }
  EXPECT_GT(lit, 20);

  Bitmap opaque = createBitmap(60, 20, ColourWhite);
  drawText(opaque, 0, 0, " ", font, ColourWhite, true, ColourBlack);
  EXPECT_EQ(getPixel(opaque, 0, 0), ColourBlack);
  EXPECT_EQ(getPixel(opaque, extent.width / 5 - 1, 11), ColourBlack);
  EXPECT_EQ(getPixel(opaque, extent.width / 5, 0), ColourWhite);
}

TEST_F(RasterTest, AnInstalledRendererTakesOverText) {
  std::string drawn;
  ActiveTextRenderer.draw = [&](Bitmap&, int, int, const std::string& text, const Font& font,
                                Colour, bool, Colour) { drawn = text + "/" + font.face; };
  ActiveTextRenderer.measure = [](const std::string& text, const Font&) {
    return Size{static_cast<int>(text.size()) * 100, 7};
  };
  Bitmap bitmap = createBitmap(4, 4);
  drawText(bitmap, 0, 0, "ab", Font{}, ColourWhite);
  EXPECT_EQ(drawn, "ab/Courier New");
  EXPECT_EQ(textExtent("ab", Font{}), (Size{200, 7}));
}

// --- Bitmap files -----------------------------------------------------------------------------

void putU32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST_F(RasterTest, BmpRoundTripKeepsEveryPixelWithRowPadding) {
  // Width 3 gives 9 bytes of pixels per row, padded to 12.
  const Bitmap original = numbered(3, 2);
  const std::vector<unsigned char> file = encodeBmp(original);
  EXPECT_EQ(file.size(), 54u + 12u * 2u);
  Bitmap decoded;
  ASSERT_TRUE(decodeBmp(file.data(), file.size(), decoded));
  EXPECT_EQ(decoded, original);
}

TEST_F(RasterTest, BmpRowsBottomUpAndTopDown) {
  Bitmap original = createBitmap(1, 2);
  setPixel(original, 0, 0, rgb(255, 0, 0));  // top
  setPixel(original, 0, 1, rgb(0, 0, 255));  // bottom
  std::vector<unsigned char> file = encodeBmp(original);
  // The file stores the bottom row first: blue, green, red bytes of the blue pixel.
  EXPECT_EQ(file[54], 255);
  EXPECT_EQ(file[56], 0);
  // The same bytes read as top-down (negative height) turn the picture over.
  putU32(file, 22, static_cast<std::uint32_t>(-2));
  Bitmap flipped;
  ASSERT_TRUE(decodeBmp(file.data(), file.size(), flipped));
  EXPECT_EQ(getPixel(flipped, 0, 0), rgb(0, 0, 255));
  EXPECT_EQ(getPixel(flipped, 0, 1), rgb(255, 0, 0));
}

TEST_F(RasterTest, BmpWithPalette) {
  // A 2 x 1 picture of 8 bits with a palette of two entries; index 5 lies outside it.
  std::vector<unsigned char> file(54 + 8 + 4, 0);
  file[0] = 'B';
  file[1] = 'M';
  putU32(file, 10, 54 + 8);
  putU32(file, 14, 40);
  putU32(file, 18, 2);
  putU32(file, 22, 1);
  file[26] = 1;
  file[28] = 8;
  putU32(file, 46, 2);
  const unsigned char palette[8] = {10, 20, 30, 0, 40, 50, 60, 0};
  std::memcpy(&file[54], palette, 8);
  file[62] = 1;
  file[63] = 5;
  Bitmap decoded;
  ASSERT_TRUE(decodeBmp(file.data(), file.size(), decoded));
  EXPECT_EQ(getPixel(decoded, 0, 0), rgb(60, 50, 40));
  EXPECT_EQ(getPixel(decoded, 1, 0), ColourBlack);
}

TEST_F(RasterTest, DamagedBmpIsRefusedWithoutReadingPastTheBuffer) {
  const std::vector<unsigned char> good = encodeBmp(numbered(4, 4));
  struct Damage {
    const char* what;
    std::size_t at;  // where a 32-bit value is written; SIZE_MAX: cut the file instead
    std::uint32_t value;
    std::size_t keep;
  };
  const Damage damages[] = {
      {"magic", 0, 0x00004D41, 0},
      {"pixel data cut short", SIZE_MAX, 0, 54 + 47},
      {"header cut short", SIZE_MAX, 0, 30},
      {"pixel offset past the end", 10, 100000, 0},
      {"pixel offset overflow", 10, 0xFFFFFFF0u, 0},
      {"huge width", 18, 0x7FFFFFFF, 0},
      {"zero height", 22, 0, 0},
      {"16 bits per pixel", 28, 16, 0},
      {"run-length compression", 30, 1, 0},
      {"info header larger than the file", 14, 5000, 0},
  };
  for (const Damage& damage : damages) {
    std::vector<unsigned char> bytes = good;
    if (damage.at == SIZE_MAX)
      bytes.resize(damage.keep);
    else
      putU32(bytes, damage.at, damage.value);
    // An exact-size heap copy lets the sanitizer catch any read past the end.
    auto exact = std::make_unique<unsigned char[]>(bytes.size());
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    Bitmap decoded = createBitmap(1, 1);
    EXPECT_FALSE(decodeBmp(exact.get(), bytes.size(), decoded)) << damage.what;
    EXPECT_EQ(decoded.width, 0) << damage.what;
    EXPECT_TRUE(decoded.pixels.empty()) << damage.what;
  }
  Bitmap none;
  EXPECT_FALSE(decodeBmp(nullptr, 0, none));
}

TEST_F(RasterTest, BitmapResourcesLoadFromTheEmbeddedLibrary) {
  Bitmap piece;
  ASSERT_TRUE(loadBitmapResource(105, piece));  // white man
  EXPECT_EQ(piece.width, 75);
  EXPECT_EQ(piece.height, 75);
  Bitmap strip;
  ASSERT_TRUE(loadBitmapResource(208, strip));  // column letters
  EXPECT_EQ(strip.width, 536);
  EXPECT_EQ(strip.height, 12);
  Bitmap unknown = createBitmap(1, 1);
  EXPECT_FALSE(loadBitmapResource(99999, unknown));
  EXPECT_TRUE(unknown.pixels.empty());
}

}  // namespace
}  // namespace tavrin
