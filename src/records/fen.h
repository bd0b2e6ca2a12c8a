// The program's own FEN form of a position, e.g. "W:Wa1,c1,Kb2:Bb8,d8.": the side, then each
// colour's pieces in coordinate notation (a1 = cell 9), kings marked K. No module state: the
// PDN reader and writer and tavrin-cli call it with their own buffers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/game_position.h"

namespace tavrin {

// A position read from a FEN: the side it names and a full 83-cell board (border and light
// squares blocked, the pieces on their cells).
struct FenPosition {
  int side = White;
  int32_t cells[BoardCells] = {};
};

// Reads text in the program's FEN form. The side and list letters and the king mark may be in
// either case; the lists may come in either order and may be empty; the second list ends with
// "." or the end of the text. On success fills position and returns true; otherwise returns
// false with a message in error and leaves position unspecified. Never reads past text.
bool readFen(std::string_view text, FenPosition& position, std::string& error);

// Writes side and the pieces of board (83 cells) in the program's FEN form, pieces in cell
// order, White's list ended by ":" and Black's by ".". Cells holding no piece code are skipped.
std::string writeFen(int side, const int32_t* board);

}  // namespace tavrin
