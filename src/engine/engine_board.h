// The engine's own position (EngineBoard and the four bitboards) and the stack of move lists
// that every engine generator writes. Written by loadEnginePosition, the generators and the
// make/unmake operations; read by the whole engine, the search and the move finder of the records.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "rules/game_position.h"

namespace tavrin {

// Always-on contract check: the stacks below are sized so that it never fires, and it costs
// one predictable branch per list or record.
#define TAVRIN_CHECK(condition)                                                   \
  do {                                                                            \
    if (!(condition)) {                                                           \
      std::fprintf(stderr, "tavrin: check failed: %s (%s:%d)\n", #condition, __FILE__, \
                   __LINE__);                                                     \
      std::abort();                                                               \
    }                                                                             \
  } while (0)

constexpr uint32_t SacrificeMark = 500;  // Anti style: a step that offers the man, inside the generator

// A list holds either only captures or only steps. Each is fixed by its to-cell and the
// direction it arrives from (4 x 32 pairs), so a list never holds more than 128 moves.
constexpr int MaxListMoves = 128;
constexpr int MaxListWords = 2 * MaxListMoves + 2;
// The search builds lists for levels below 80; the majority filter nests at most one list per
// piece taken (at most 32) on top of the deepest one.
constexpr int MoveStackSize = (80 + 32 + 16) * MaxListWords;

// Bit i of a bitboard stands for the i-th playable cell in ascending order.
constexpr std::array<uint32_t, BoardCells> makeCellBit() {
  std::array<uint32_t, BoardCells> bits{};
  for (int cell = FirstSquare; cell <= LastSquare; ++cell)
    if (isPlayable(cell)) bits[cell] = 1u << (4 * rowOf(cell) + columnOf(cell) / 2);
  return bits;
}
constexpr std::array<int8_t, 32> makeBitCell() {
  std::array<int8_t, 32> cells{};
  for (int bit = 0; bit < 32; ++bit) cells[bit] = int8_t(cellOf(bit / 4, 2 * (bit % 4) + (bit / 4) % 2));
  return cells;
}
inline constexpr std::array<uint32_t, BoardCells> CellBit = makeCellBit();
inline constexpr std::array<int8_t, 32> BitCell = makeBitCell();  // the cell of each bit

extern int32_t EngineBoard[BoardCells];
extern uint32_t WhiteMen;
extern uint32_t WhiteKings;
extern uint32_t BlackMen;
extern uint32_t BlackKings;

extern uint32_t MoveStack[MoveStackSize];
extern int MoveStackTop;       // index of the first free word
extern int LastListIsCapture;  // 1 when the newest generated list holds captures

// Copies all cells of GameBoard into EngineBoard and rebuilds the bitboards.
void loadEnginePosition();

// Rebuilds the four bitboards from EngineBoard (cells 9 to 72, pieces 1, 3, 4, 12 only).
void rebuildBitboards();

// Empties the engine board and the move stack (start-up state).
void resetEngineBoard();

// The first word of the newest list.
inline uint32_t listStart() { return MoveStack[MoveStackTop - 1]; }

// Drops the newest list.
inline void popList() { MoveStackTop = int(listStart()); }

// Number of moves in the newest list (up to its first ListEnd).
int listLength();

}  // namespace tavrin
