// The board at any scale: the generator's pictures made at the scale's sizes and kept for the
// last scales asked, and the board composed from them square by square as the 640-pixel board
// shows it now.
#include "ui/scaled_board.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/game_course.h"
#include "game/play_modes.h"
#include "records/settings_file.h"
#include "resources/generator/pieces.h"
#include "resources/generator/toolbar.h"
#include "resources/generator/wood.h"
#include "rules/game_position.h"
#include "ui/board_markers.h"
#include "ui/board_rendering.h"
#include "ui/move_animation.h"
#include "ui/mouse_entry.h"
#include "ui/toolbar.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

namespace {

// The labels of each coordinate strip bitmap; the plain strips have none.
struct StripLabels {
  int id;
  gen::StripSide side;
  const char* labels;
};
constexpr StripLabels StripTable[] = {
    {208, gen::StripSide::Top, "ABCDEFGH"},    {209, gen::StripSide::Bottom, "ABCDEFGH"},
    {210, gen::StripSide::Left, "87654321"},   {211, gen::StripSide::Right, "87654321"},
    {212, gen::StripSide::Top, "HGFEDCBA"},    {213, gen::StripSide::Bottom, "HGFEDCBA"},
    {214, gen::StripSide::Left, "12345678"},   {215, gen::StripSide::Right, "12345678"},
    {216, gen::StripSide::Top, ""},            {217, gen::StripSide::Bottom, ""},
    {218, gen::StripSide::Left, ""},           {219, gen::StripSide::Right, ""},
};
constexpr int StripCount = static_cast<int>(sizeof(StripTable) / sizeof(StripTable[0]));

// Pictures of two scales are kept: the one shown and the one before (a window going back and
// forth between normal and maximised draws nothing twice).
constexpr std::size_t KeptScales = 2;

// ---------------------------------------------------------------------------------------------
// Types

// A picture and how much of each of its pixels it covers, 0..255.
struct CoveredBitmap {
  Bitmap image;
  std::vector<std::uint8_t> cover;
};

struct ScaledArt {
  double scale = 0;
  gen::BoardGeometry geometry;
  gen::Canvas frameCanvas;  // the strips are cut from it when first needed
  Bitmap frame;
  Bitmap light[3];
  Bitmap dark[3];
  Bitmap strips[StripCount];
  CoveredBitmap pieces[4];  // white man, white king, black man, black king
  CoveredBitmap arrow;
  CoveredBitmap cross;
  gen::Canvas toolbarCanvas;  // the faces are drawn over it when first needed
  Bitmap toolbar;
  Bitmap clockMen[2];  // white, black
  std::vector<std::pair<int, Bitmap>> faces;  // by image id
};

// ---------------------------------------------------------------------------------------------
// Module state

// The pictures take a while at a large scale: the window makes them on a thread of their own
// and shows the stretched board until they are there. ArtLock guards Arts; one thread at a time.
std::mutex ArtLock;
std::vector<ScaledArt> Arts;
std::atomic<bool> MakingArt{false};

// ---------------------------------------------------------------------------------------------
// Functions

std::uint8_t channel(double value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

Bitmap bitmapOf(const gen::Canvas& canvas) {
  Bitmap bitmap = createBitmap(canvas.width, canvas.height);
  for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
    const gen::Colour& c = canvas.pixels[i];
    bitmap.pixels[i] = packPixel(Colour{channel(c.r), channel(c.g), channel(c.b)});
  }
  return bitmap;
}

CoveredBitmap coveredOf(const gen::CoveredPicture& picture) {
  CoveredBitmap covered{bitmapOf(picture.image), {}};
  covered.cover.reserve(picture.cover.size());
  for (double c : picture.cover) covered.cover.push_back(channel(c * 255));
  return covered;
}

ScaledArt makeArt(double scale) {
  ScaledArt art;
  art.scale = scale;
  art.geometry = gen::boardGeometryAt(scale);
  art.frameCanvas = gen::makeFrame(art.geometry);
  art.frame = bitmapOf(art.frameCanvas);
  const int side = art.geometry.square;
  for (int i = 0; i < 3; ++i) {
    art.light[i] = bitmapOf(gen::makeSquareTexture(false, i, side));
    art.dark[i] = bitmapOf(gen::makeSquareTexture(true, i, side));
  }
  art.pieces[0] = coveredOf(gen::makeScaledPiece(true, false, side));
  art.pieces[1] = coveredOf(gen::makeScaledPiece(true, true, side));
  art.pieces[2] = coveredOf(gen::makeScaledPiece(false, false, side));
  art.pieces[3] = coveredOf(gen::makeScaledPiece(false, true, side));
  art.arrow = coveredOf(gen::makeScaledArrowMarker(side));
  art.cross = coveredOf(gen::makeScaledCrossMarker(side));
  art.toolbarCanvas = gen::makeToolbarBackground(scale);
  art.toolbar = bitmapOf(art.toolbarCanvas);
  art.clockMen[0] = bitmapOf(gen::makeSmallMan(true, gen::clockPanelColour(), scale));
  art.clockMen[1] = bitmapOf(gen::makeSmallMan(false, gen::clockPanelColour(), scale));
  return art;
}

ScaledArt* findArt(double scale) {
  for (ScaledArt& art : Arts)
    if (art.scale == scale) return &art;
  return nullptr;
}

void keepArt(ScaledArt art) {
  if (Arts.size() >= KeptScales) Arts.erase(Arts.begin());
  Arts.push_back(std::move(art));
}

// With ArtLock held.
ScaledArt& artFor(double scale) {
  if (ScaledArt* art = findArt(scale)) return *art;
  keepArt(makeArt(scale));
  return Arts.back();
}

// The maker thread is detached, so that a program ending while it works is not held up.
void waitForArtMaker() {
  while (MakingArt) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Starts making the pictures of scale unless pictures are being made already.
void startMakingArt(double scale) {
  if (MakingArt.exchange(true)) return;
  std::thread([scale] {
    ScaledArt art = makeArt(scale);
    {
      std::lock_guard lock(ArtLock);
      if (findArt(scale) == nullptr) keepArt(std::move(art));
    }
    MakingArt = false;
  }).detach();
}

void drawBoardWithArt(ScaledArt& art, Bitmap& target, int top);
void drawToolbarWithArt(ScaledArt& art, Bitmap& target);

const Bitmap& stripOf(ScaledArt& art, int id) {
  for (int i = 0; i < StripCount; ++i) {
    if (StripTable[i].id != id) continue;
    if (art.strips[i].width == 0)
      art.strips[i] = bitmapOf(gen::makeScaledStrip(art.frameCanvas, art.geometry, StripTable[i].side,
                                                    StripTable[i].labels));
    return art.strips[i];
  }
  return art.strips[0];
}

const Bitmap& faceOf(ScaledArt& art, int id) {
  for (const auto& [faceId, face] : art.faces)
    if (faceId == id) return face;
  art.faces.emplace_back(id, bitmapOf(gen::makeScaledFace(art.toolbarCanvas, id, art.scale)));
  return art.faces.back().second;
}

// A rectangle copied row by row, clipped to both pictures.
void copyRect(Bitmap& target, int x, int y, const Bitmap& source, int sourceX, int sourceY, int width, int height) {
  if (x < 0) { sourceX -= x; width += x; x = 0; }
  if (y < 0) { sourceY -= y; height += y; y = 0; }
  width = std::min({width, target.width - x, source.width - sourceX});
  height = std::min({height, target.height - y, source.height - sourceY});
  if (width <= 0 || height <= 0 || sourceX < 0 || sourceY < 0) return;
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* from = &source.pixels[static_cast<std::size_t>(sourceY + row) * source.width + sourceX];
    std::copy(from, from + width, &target.pixels[static_cast<std::size_t>(y + row) * target.width + x]);
  }
}

void placeStrip(Bitmap& target, ScaledArt& art, int id, int top) {
  for (const StripLabels& strip : StripTable) {
    if (strip.id != id) continue;
    const gen::StripPlace place = gen::stripPlace(art.geometry, strip.side);
    const Bitmap& picture = stripOf(art, id);
    copyRect(target, place.x, top + place.y, picture, 0, 0, picture.width, picture.height);
  }
}

// Lays a covered picture over target at (x, y), clipped to target and to the rows from
// clipTop down.
void layOver(Bitmap& target, int x, int y, const CoveredBitmap& picture, int clipTop) {
  const int width = picture.image.width;
  for (int row = 0; row < picture.image.height; ++row) {
    const int ty = y + row;
    if (ty < clipTop || ty >= target.height) continue;
    for (int column = 0; column < width; ++column) {
      const int tx = x + column;
      if (tx < 0 || tx >= target.width) continue;
      const std::size_t from = static_cast<std::size_t>(row) * width + column;
      const unsigned cover = picture.cover[from];
      if (cover == 0) continue;
      std::uint32_t& out = target.pixels[static_cast<std::size_t>(ty) * target.width + tx];
      const std::uint32_t in = picture.image.pixels[from];
      if (cover == 255) {
        out = in;
        continue;
      }
      std::uint32_t mixed = 0xFF000000u;
      for (int shift : {0, 8, 16}) {
        const unsigned a = (in >> shift) & 0xFF, b = (out >> shift) & 0xFF;
        mixed |= ((a * cover + b * (255 - cover) + 127) / 255) << shift;
      }
      out = mixed;
    }
  }
}

const CoveredBitmap* pictureOfCode(const ScaledArt& art, int32_t code) {
  for (int32_t factor : {1, JumpedFactor}) {
    if (code == WhiteMan * factor) return &art.pieces[0];
    if (code == WhiteKing * factor) return &art.pieces[1];
    if (code == BlackMan * factor) return &art.pieces[2];
    if (code == BlackKing * factor) return &art.pieces[3];
  }
  return nullptr;
}

// What one square shows: its texture, then the piece, the target marker over what the square
// showed before it, or the Setup cross on an empty square; a piece lifted by a drag has left
// its square.
void drawScaledSquare(Bitmap& target, const ScaledArt& art, int column, int row, int top) {
  const int side = art.geometry.square;
  const int x = art.geometry.frame + side * column;
  const int y = top + art.geometry.frame + side * row;
  const int texture = std::clamp(SquareTexture[row][column], 0, 2);
  const Bitmap& wood = isDarkScreenSquare(column, row) ? art.dark[texture] : art.light[texture];
  copyRect(target, x, y, wood, 0, 0, side, side);
  const int32_t cell = cellAtScreenSquare(column, row);
  if (Dragging == 1 && MoveFrom != NoSquare && withoutMark(MoveFrom) == cell) return;
  int32_t code = ShownPiece[cell];
  const bool marked = code == TargetMarker;
  if (marked) code = CodeUnderMarker[cell];
  if (const CoveredBitmap* piece = pictureOfCode(art, code)) layOver(target, x, y, *piece, top);
  else if (code == Empty && PlayMode == ModeSetup && !marked) layOver(target, x, y, art.cross, top);
  if (marked) layOver(target, x, y, art.arrow, top);
  else if (ShownMarks[cell] != 0) drawSquareMarks(target, x, y, side, ShownMarks[cell]);
}

// The piece under the user's hand (or sliding for the computer), where the 640-pixel board
// last drew it.
void drawScaledFloatingPiece(Bitmap& target, const ScaledArt& art, int top) {
  if (Dragging != 1 || FloatingAt.x == -1 || MoveFrom == NoSquare) return;
  const int32_t from = withoutMark(MoveFrom);
  if (!isSquareCell(from)) return;
  const CoveredBitmap* piece = pictureOfCode(art, GameBoard[from]);
  if (piece == nullptr) return;
  const double unit = double(art.geometry.square) / SquarePixels;
  const int x = art.geometry.frame + static_cast<int>(std::lround((FloatingAt.x - BoardFramePixels) * unit));
  const int y = art.geometry.frame + static_cast<int>(std::lround((FloatingAt.y - BoardFramePixels) * unit));
  layOver(target, x, top + y, *piece, top);
}

}  // namespace

ScaledBoardLayout scaledBoardLayout(double scale) {
  const gen::BoardGeometry geometry = gen::boardGeometryAt(scale);
  return {geometry.size, geometry.frame, geometry.square};
}

void prepareScaledBoard(double scale) {
  std::lock_guard lock(ArtLock);
  artFor(scale);
}

void drawScaledBoard(double scale, Bitmap& target, int top) {
  std::lock_guard lock(ArtLock);
  drawBoardWithArt(artFor(scale), target, top);
}

namespace {

// The frame's four bands; the squares cover the rest.
void drawBoardWithArt(ScaledArt& art, Bitmap& target, int top) {
  const int size = art.geometry.size;
  const int inner = art.geometry.frame + 8 * art.geometry.square;
  copyRect(target, 0, top, art.frame, 0, 0, size, art.geometry.frame);
  copyRect(target, 0, top + inner, art.frame, 0, inner, size, size - inner);
  copyRect(target, 0, top, art.frame, 0, 0, art.geometry.frame, size);
  copyRect(target, inner, top, art.frame, inner, 0, size - inner, size);
  if (ShownTurn == White || ShownTurn == Black) {
    const PixelOffset corner = turnMarkerCorner(ShownTurn, size, art.geometry.frame);
    drawTurnMarker(target, corner.x, top + corner.y, art.geometry.frame, ShownTurn);
  }
  const StripBitmaps strips = shownStrips();
  for (int id : {strips.top, strips.bottom, strips.left, strips.right}) placeStrip(target, art, id, top);
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) drawScaledSquare(target, art, column, row, top);
  drawScaledFloatingPiece(target, art, top);
}

int scaledPixels(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

// The strip as it is painted, drawn at scale: its background with the clocks panel, the
// panel's text in the strip's font at the scaled size, the two small men and the faces its
// buttons show now.
void drawToolbarWithArt(ScaledArt& art, Bitmap& target) {
  const double scale = art.scale;
  copyRect(target, 0, 0, art.toolbar, 0, 0, art.toolbar.width, art.toolbar.height);
  drawClocksPanelText(target, scale);
  for (int side : {White, Black}) {
    const Bitmap& man = art.clockMen[side == White ? 0 : 1];
    copyRect(target, scaledPixels(clockManX(side), scale), scaledPixels(ButtonImageY, scale), man, 0, 0,
             man.width, man.height);
  }
  for (int i = 0; i < ToolbarButtonCount; ++i) {
    const Bitmap& face = faceOf(art, toolbarButtonImage(i, ToolbarButtons[i].look));
    copyRect(target, scaledPixels(ButtonImageX[i], scale), scaledPixels(ButtonImageY, scale), face, 0, 0,
             face.width, face.height);
  }
}

// The pictures of scale with lock held, or none: then they are being made on a thread, and
// the lock is let go.
ScaledArt* readyArt(double scale, std::unique_lock<std::mutex>& lock) {
  ScaledArt* art = findArt(scale);
  if (art != nullptr) return art;
  lock.unlock();
  startMakingArt(scale);
  return nullptr;
}

}  // namespace

Bitmap scaledToolbarFace(double scale, int id) {
  if (scale <= 0) return {};
  std::lock_guard lock(ArtLock);
  return faceOf(artFor(scale), id);
}

// The strip above the board belongs to the toolbar window, which paints over it with its own
// sharp painter; it gets the surface's pixels stretched.
bool paintClientScaled(WindowId window, double scale, Bitmap& target) {
  if (BoardImage.width != BoardImagePixels || scale <= 0) return false;
  const ScaledBoardLayout layout = scaledBoardLayout(scale);
  const int top = ToolbarShown == 1 ? static_cast<int>(std::lround(ToolbarStripPixels * scale)) : 0;
  if (target.width < layout.size || target.height < top + layout.size) return false;
  std::unique_lock lock(ArtLock);
  ScaledArt* art = readyArt(scale, lock);
  if (art == nullptr) return false;
  if (top > 0) {
    const Bitmap& surface = windowSurface(window);
    stretchBlit(target, Rect{0, 0, target.width, top}, surface, Rect{0, 0, surface.width, ToolbarStripPixels});
  }
  drawBoardWithArt(*art, target, top);
  return true;
}

bool paintToolbarScaled(WindowId strip, double scale, Bitmap& target) {
  if (scale <= 0) return false;
  const Bitmap& surface = windowSurface(strip);
  if (surface.width < BoardImagePixels || surface.height < ToolbarStripPixels) return false;
  if (target.width < scaledPixels(BoardImagePixels, scale) || target.height < scaledPixels(ToolbarStripPixels, scale))
    return false;
  std::unique_lock lock(ArtLock);
  ScaledArt* art = readyArt(scale, lock);
  if (art == nullptr) return false;
  drawToolbarWithArt(*art, target);
  return true;
}

void resetScaledBoard() {
  waitForArtMaker();
  std::lock_guard lock(ArtLock);
  Arts.clear();
}

}  // namespace tavrin
