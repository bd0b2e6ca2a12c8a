// 24-bit pixel buffers and the drawing operations the board, the toolbar and the child windows
// are composed with: block copies with copy/AND/OR, stretched copies, pixels, rectangles, lines
// and text. Plain C++; the one piece of module state is the text renderer, which a backend may
// replace (the built-in one draws a small bitmap font) and the drawing code reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Types

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Colour&) const = default;
};

constexpr Colour rgb(int red, int green, int blue) {
  return Colour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                static_cast<std::uint8_t>(blue)};
}

constexpr Colour ColourBlack = rgb(0, 0, 0);
constexpr Colour ColourWhite = rgb(255, 255, 255);

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;

  bool operator==(const Size&) const = default;
};

// A rectangle from (left, top) inclusive to (right, bottom) exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool operator==(const Rect&) const = default;
};

// A 24-bit picture, row-major, top row first. Each pixel is stored as 0xFFRRGGBB (the unused
// top byte always 0xFF), which a toolkit can show without conversion. The block operations keep
// the top byte, so AND and OR act on the three colour channels only.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool operator==(const Bitmap&) const = default;
};

enum class RasterOp { Copy, And, Or };

// A font asked for by face name and pixel height (a negative height is the character height, as
// the program asks for it; a positive one the cell height: both are treated as the cell height).
struct Font {
  std::string face = "Courier New";
  int height = -12;
  bool bold = false;

  bool operator==(const Font&) const = default;
};

// Text drawing as a backend may provide it: draws UTF-8 text with its top-left corner at
// (x, y), in colour, onto the given bitmap, clipped to it; with opaque set the text cells are
// first filled with background. measure returns the size the text takes.
struct TextRenderer {
  std::function<void(Bitmap& target, int x, int y, const std::string& text, const Font& font,
                     Colour colour, bool opaque, Colour background)>
      draw;
  std::function<Size(const std::string& text, const Font& font)> measure;
};

// ---------------------------------------------------------------------------------------------
// Module state

// The renderer drawText and textExtent use. Empty functions mean the built-in bitmap font.
extern TextRenderer ActiveTextRenderer;

// ---------------------------------------------------------------------------------------------
// Pixels and bitmaps

constexpr std::uint32_t packPixel(Colour c) {
  return 0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}
constexpr Colour unpackPixel(std::uint32_t p) {
  return Colour{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p)};
}

// A bitmap of the given size filled with one colour (sizes below 0 count as 0).
Bitmap createBitmap(int width, int height, Colour fill = ColourBlack);

// Reads one pixel; a point outside the bitmap reads as black.
Colour getPixel(const Bitmap& bitmap, int x, int y);
// Writes one pixel; a point outside the bitmap is ignored.
void setPixel(Bitmap& bitmap, int x, int y, Colour colour);

// The colour the surface really shows for a wanted colour. Every surface of this program holds
// 24-bit colour, so every colour is shown as it is.
Colour nearestColour(Colour wanted);

// Block transfer of a width x height rectangle from source at (sourceX, sourceY) to target at
// (targetX, targetY), combining each pixel by op. Clipped to both bitmaps; source and target
// may be the same bitmap (overlapping rectangles are handled as a copy through a buffer).
void blit(Bitmap& target, int targetX, int targetY, int width, int height, const Bitmap& source,
          int sourceX, int sourceY, RasterOp op = RasterOp::Copy);

// The masked draw of a piece or marker: AND the mask into the target, then OR the image. The
// mask is black where the picture is opaque and white elsewhere; the image black outside it.
void drawMasked(Bitmap& target, int targetX, int targetY, const Bitmap& image, const Bitmap& mask);

// Stretched copy: the source rectangle is scaled to the target rectangle by picking the nearest
// source pixel (colour pictures lose no colours). Clipped to the target; source pixels outside
// the source bitmap read as black.
void stretchBlit(Bitmap& target, const Rect& targetRect, const Bitmap& source,
                 const Rect& sourceRect);

// Fills a rectangle (clipped).
void fillRectangle(Bitmap& bitmap, const Rect& rect, Colour colour);
// A rectangle outlined in pen and filled inside with brush (filled only when fill is set).
void drawRectangle(Bitmap& bitmap, const Rect& rect, Colour pen, bool fill, Colour brush);
// A one-pixel line from (x0, y0) to (x1, y1); the end point itself is not drawn.
void drawLine(Bitmap& bitmap, int x0, int y0, int x1, int y1, Colour pen);

// Text in a named font with its top-left corner at (x, y). With opaque set the text cells get
// background first (the toolbar's clocks: green on black).
void drawText(Bitmap& bitmap, int x, int y, const std::string& text, const Font& font,
              Colour colour, bool opaque = false, Colour background = ColourBlack);
// The size the text takes in the font.
Size textExtent(const std::string& text, const Font& font);

// The built-in bitmap font that serves when no backend renderer is installed: fixed-pitch cells
// of cellWidth(font) x |font.height| pixels.
int builtinCellWidth(const Font& font);
void drawBuiltinText(Bitmap& bitmap, int x, int y, const std::string& text, const Font& font,
                     Colour colour, bool opaque, Colour background);
Size builtinTextExtent(const std::string& text, const Font& font);

// ---------------------------------------------------------------------------------------------
// Loading

// Decodes a Windows bitmap file held in memory: uncompressed 24-bit (also 32-bit and 8-bit
// palette pictures), bottom-up or top-down rows. Returns false, leaving out empty, for anything
// else or for bytes that do not hold the whole picture; never reads outside the buffer.
bool decodeBmp(const unsigned char* data, std::size_t size, Bitmap& out);

// Encodes a bitmap as an uncompressed bottom-up 24-bit bitmap file (used by tests and tools).
std::vector<unsigned char> encodeBmp(const Bitmap& bitmap);

// Loads bitmap resource id from the program's embedded resources. False (out empty) when the
// resource is unknown or is not a readable bitmap.
bool loadBitmapResource(int resourceId, Bitmap& out);

}  // namespace tavrin
