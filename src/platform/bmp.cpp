// Reading and writing bitmap files held in memory. The reader checks every size and offset
// against the buffer before it reads, so a damaged resource gives false, never a stray read.
#include <cstdint>

#include "platform/raster.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::int64_t MaxSide = 16384;  // no picture of this program comes near it
constexpr std::uint32_t UncompressedRgb = 0;
constexpr std::uint32_t ChannelMasks = 3;  // 32-bit pictures often carry masks; the usual ones

// ---------------------------------------------------------------------------------------------
// Functions

std::uint32_t readU16(const unsigned char* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t readU32(const unsigned char* p) {
  return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
void writeU16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void writeU32(std::vector<unsigned char>& out, std::uint32_t v) {
  writeU16(out, v & 0xFFFF);
  writeU16(out, v >> 16);
}

}  // namespace

bool decodeBmp(const unsigned char* data, std::size_t size, Bitmap& out) {
  out = Bitmap{};
  if (data == nullptr || size < FileHeaderSize + InfoHeaderSize) return false;
  if (data[0] != 'B' || data[1] != 'M') return false;
  const std::uint64_t pixelOffset = readU32(data + 10);
  const std::uint64_t infoSize = readU32(data + 14);
  if (infoSize < InfoHeaderSize || FileHeaderSize + infoSize > size) return false;
  const auto width = static_cast<std::int32_t>(readU32(data + 18));
  const auto rawHeight = static_cast<std::int32_t>(readU32(data + 22));
  const std::uint32_t planes = readU16(data + 26);
  const std::uint32_t bitsPerPixel = readU16(data + 28);
  const std::uint32_t compression = readU32(data + 30);
  const std::uint64_t coloursUsed = readU32(data + 46);
  const bool topDown = rawHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (planes != 1 || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return false;
  if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
  if (compression != UncompressedRgb && !(bitsPerPixel == 32 && compression == ChannelMasks))
    return false;

  // An 8-bit picture's palette follows the header: coloursUsed entries (0 means 256) of blue,
  // green, red and a spare byte.
  std::vector<std::uint32_t> palette;
  if (bitsPerPixel == 8) {
    const std::uint64_t entries = coloursUsed == 0 ? 256 : coloursUsed;
    const std::uint64_t paletteStart = FileHeaderSize + infoSize;
    if (entries > 256 || paletteStart + entries * 4 > size) return false;
    for (std::uint64_t i = 0; i < entries; ++i) {
      const unsigned char* p = data + paletteStart + i * 4;
      palette.push_back(packPixel(rgb(p[2], p[1], p[0])));
    }
  }

  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
  if (pixelOffset > size || stride * static_cast<std::uint64_t>(height) > size - pixelOffset)
    return false;

  Bitmap bitmap = createBitmap(width, static_cast<int>(height));
  for (std::int64_t row = 0; row < height; ++row) {
    const std::int64_t fileRow = topDown ? row : height - 1 - row;
    const unsigned char* in = data + pixelOffset + static_cast<std::uint64_t>(fileRow) * stride;
    std::uint32_t* target = &bitmap.pixels[static_cast<std::size_t>(row) * width];
    for (std::int32_t x = 0; x < width; ++x) {
      if (bitsPerPixel == 8) {
        const unsigned index = in[x];
        target[x] = index < palette.size() ? palette[index] : packPixel(ColourBlack);
      } else {
        const unsigned char* p = in + static_cast<std::size_t>(x) * (bitsPerPixel / 8);
        target[x] = packPixel(rgb(p[2], p[1], p[0]));
      }
    }
  }
  out = std::move(bitmap);
  return true;
}

std::vector<unsigned char> encodeBmp(const Bitmap& bitmap) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(bitmap.width) * 24 + 31) / 32 * 4;
  const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(bitmap.height);
  std::vector<unsigned char> out;
  out.reserve(FileHeaderSize + InfoHeaderSize + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  writeU32(out, static_cast<std::uint32_t>(FileHeaderSize + InfoHeaderSize) + pixelBytes);
  writeU32(out, 0);
  writeU32(out, static_cast<std::uint32_t>(FileHeaderSize + InfoHeaderSize));
  writeU32(out, static_cast<std::uint32_t>(InfoHeaderSize));
  writeU32(out, static_cast<std::uint32_t>(bitmap.width));
  writeU32(out, static_cast<std::uint32_t>(bitmap.height));
  writeU16(out, 1);
  writeU16(out, 24);
  writeU32(out, UncompressedRgb);
  writeU32(out, pixelBytes);
  writeU32(out, 2835);  // 72 dots per inch
  writeU32(out, 2835);
  writeU32(out, 0);
  writeU32(out, 0);
  for (int row = bitmap.height - 1; row >= 0; --row) {
    for (int x = 0; x < bitmap.width; ++x) {
      const Colour c = getPixel(bitmap, x, row);
      out.push_back(c.blue);
      out.push_back(c.green);
      out.push_back(c.red);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(bitmap.width) * 3; pad < stride; ++pad)
      out.push_back(0);
  }
  return out;
}

}  // namespace tavrin
