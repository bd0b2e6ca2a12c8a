// Pixel buffers, block transfers and the drawing primitives.
#include "platform/raster.h"

#include <algorithm>
#include <cstdlib>

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Module state

TextRenderer ActiveTextRenderer;

// ---------------------------------------------------------------------------------------------
// Functions

namespace {

bool inside(const Bitmap& bitmap, int x, int y) {
  return x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height;
}

std::uint32_t combine(std::uint32_t target, std::uint32_t source, RasterOp op) {
  switch (op) {
    case RasterOp::Copy:
      return source;
    case RasterOp::And:
      return target & source;
    case RasterOp::Or:
      return target | source;
  }
  return source;
}

// Clips a transfer of width x height from (sourceX, sourceY) to (targetX, targetY) to both
// bitmaps. Returns false when nothing is left.
bool clipTransfer(const Bitmap& target, int& targetX, int& targetY, int& width, int& height,
                  const Bitmap& source, int& sourceX, int& sourceY) {
  if (sourceX < 0) {
    targetX -= sourceX;
    width += sourceX;
    sourceX = 0;
  }
  if (sourceY < 0) {
    targetY -= sourceY;
    height += sourceY;
    sourceY = 0;
  }
  if (targetX < 0) {
    sourceX -= targetX;
    width += targetX;
    targetX = 0;
  }
  if (targetY < 0) {
    sourceY -= targetY;
    height += targetY;
    targetY = 0;
  }
  width = std::min({width, source.width - sourceX, target.width - targetX});
  height = std::min({height, source.height - sourceY, target.height - targetY});
  return width > 0 && height > 0;
}

}  // namespace

Bitmap createBitmap(int width, int height, Colour fill) {
  Bitmap bitmap;
  bitmap.width = std::max(0, width);
  bitmap.height = std::max(0, height);
  bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, packPixel(fill));
  return bitmap;
}

Colour getPixel(const Bitmap& bitmap, int x, int y) {
  if (!inside(bitmap, x, y)) return ColourBlack;
  return unpackPixel(bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x]);
}

void setPixel(Bitmap& bitmap, int x, int y, Colour colour) {
  if (!inside(bitmap, x, y)) return;
  bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] = packPixel(colour);
}

Colour nearestColour(Colour wanted) { return wanted; }

void blit(Bitmap& target, int targetX, int targetY, int width, int height, const Bitmap& source,
          int sourceX, int sourceY, RasterOp op) {
  if (!clipTransfer(target, targetX, targetY, width, height, source, sourceX, sourceY)) return;
  // A transfer within one bitmap reads from a copy, so overlapping rectangles come out right.
  Bitmap copy;
  const Bitmap* from = &source;
  if (&source == &target) {
    copy = source;
    from = &copy;
  }
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* in =
        &from->pixels[static_cast<std::size_t>(sourceY + row) * from->width + sourceX];
    std::uint32_t* out =
        &target.pixels[static_cast<std::size_t>(targetY + row) * target.width + targetX];
    for (int column = 0; column < width; ++column) out[column] = combine(out[column], in[column], op);
  }
}

void drawMasked(Bitmap& target, int targetX, int targetY, const Bitmap& image, const Bitmap& mask) {
  blit(target, targetX, targetY, mask.width, mask.height, mask, 0, 0, RasterOp::And);
  blit(target, targetX, targetY, image.width, image.height, image, 0, 0, RasterOp::Or);
}

void stretchBlit(Bitmap& target, const Rect& targetRect, const Bitmap& source,
                 const Rect& sourceRect) {
  if (targetRect.empty() || sourceRect.empty()) return;
  const int left = std::max(0, targetRect.left);
  const int top = std::max(0, targetRect.top);
  const int right = std::min(target.width, targetRect.right);
  const int bottom = std::min(target.height, targetRect.bottom);
  const long long targetWidth = targetRect.width();
  const long long targetHeight = targetRect.height();
  for (int y = top; y < bottom; ++y) {
    const int sourceY =
        sourceRect.top + static_cast<int>((y - targetRect.top) * sourceRect.height() / targetHeight);
    for (int x = left; x < right; ++x) {
      const int sourceX = sourceRect.left +
                          static_cast<int>((x - targetRect.left) * sourceRect.width() / targetWidth);
      setPixel(target, x, y, getPixel(source, sourceX, sourceY));
    }
  }
}

void fillRectangle(Bitmap& bitmap, const Rect& rect, Colour colour) {
  const int left = std::max(0, rect.left);
  const int top = std::max(0, rect.top);
  const int right = std::min(bitmap.width, rect.right);
  const int bottom = std::min(bitmap.height, rect.bottom);
  const std::uint32_t pixel = packPixel(colour);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] = pixel;
}

void drawRectangle(Bitmap& bitmap, const Rect& rect, Colour pen, bool fill, Colour brush) {
  if (rect.empty()) return;
  if (fill) fillRectangle(bitmap, Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, brush);
  fillRectangle(bitmap, Rect{rect.left, rect.top, rect.right, rect.top + 1}, pen);
  fillRectangle(bitmap, Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, pen);
  fillRectangle(bitmap, Rect{rect.left, rect.top, rect.left + 1, rect.bottom}, pen);
  fillRectangle(bitmap, Rect{rect.right - 1, rect.top, rect.right, rect.bottom}, pen);
}

void drawLine(Bitmap& bitmap, int x0, int y0, int x1, int y1, Colour pen) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  int x = x0;
  int y = y0;
  while (x != x1 || y != y1) {
    setPixel(bitmap, x, y, pen);
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

void drawText(Bitmap& bitmap, int x, int y, const std::string& text, const Font& font,
              Colour colour, bool opaque, Colour background) {
  if (ActiveTextRenderer.draw) {
    ActiveTextRenderer.draw(bitmap, x, y, text, font, colour, opaque, background);
    return;
  }
  drawBuiltinText(bitmap, x, y, text, font, colour, opaque, background);
}

Size textExtent(const std::string& text, const Font& font) {
  if (ActiveTextRenderer.measure) return ActiveTextRenderer.measure(text, font);
  return builtinTextExtent(text, font);
}

}  // namespace tavrin
