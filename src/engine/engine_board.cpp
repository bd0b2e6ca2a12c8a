// The engine position and the move stack.
#include "engine/engine_board.h"

#include <algorithm>

namespace tavrin {

int32_t EngineBoard[BoardCells] = {};
uint32_t WhiteMen = 0;
uint32_t WhiteKings = 0;
uint32_t BlackMen = 0;
uint32_t BlackKings = 0;

uint32_t MoveStack[MoveStackSize] = {};
// The word just below the top holds the newest list's start index, which popList restores as the
// top.
int MoveStackTop = 0;
int LastListIsCapture = 0;

void rebuildBitboards() {
  // The loop sets bits by XOR, so the boards must start at zero; cells that are not playable have
  // a zero CellBit and change nothing.
  WhiteMen = WhiteKings = BlackMen = BlackKings = 0;
  for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
    switch (EngineBoard[cell]) {
      case WhiteMan: WhiteMen ^= CellBit[cell]; break;
      case WhiteKing: WhiteKings ^= CellBit[cell]; break;
      case BlackMan: BlackMen ^= CellBit[cell]; break;
      case BlackKing: BlackKings ^= CellBit[cell]; break;
      default: break;
    }
  }
}

void loadEnginePosition() {
  std::copy(std::begin(GameBoard), std::end(GameBoard), std::begin(EngineBoard));
  rebuildBitboards();
}

void resetEngineBoard() {
  std::fill(std::begin(EngineBoard), std::end(EngineBoard), 0);
  WhiteMen = WhiteKings = BlackMen = BlackKings = 0;
  // At 0 there is no list to read, so one must be generated before listStart, popList or
  // listLength is called.
  MoveStackTop = 0;
  LastListIsCapture = 0;
}

int listLength() {
  int count = 0;
  // Moves are from/to pairs: the words 18, 27, ListEnd count as 1, and a leading ListEnd gives 0.
  for (uint32_t index = listStart(); MoveStack[index] != uint32_t(ListEnd); index += 2) ++count;
  return count;
}

}  // namespace tavrin
