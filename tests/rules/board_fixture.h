// Small positions for the rules tests: pieces placed by square name on an empty board, and the
// referee's list read back as (from, to, continues) steps.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "records/fen.h"
#include "rules/game_position.h"
#include "rules/referee.h"

namespace tavrin::testing {

struct Piece {
  const char* square;  // "a1".."h8"
  int code;
};

struct Step {
  int from;
  int to;
  bool continues = false;
  bool operator==(const Step&) const = default;
};

// a1 = cell 9, h8 = cell 72.
inline int cellNamed(const char* name) { return cellOf(name[1] - '1', name[0] - 'a'); }

inline std::string squareName(int cell) {
  return {static_cast<char>('a' + columnOf(cell)), static_cast<char>('1' + rowOf(cell))};
}

inline void placePieces(std::initializer_list<Piece> pieces) {
  emptyBoard();
  for (const Piece& piece : pieces) GameBoard[cellNamed(piece.square)] = piece.code;
}

// Puts the FEN's position on GameBoard and returns its side to move (0 when the FEN is bad).
inline int loadPosition(const char* fen) {
  FenPosition position;
  std::string error;
  if (!readFen(fen, position, error)) return 0;
  std::copy(std::begin(position.cells), std::end(position.cells), GameBoard);
  return position.side;
}

inline std::vector<Step> listedSteps() {
  std::vector<Step> steps;
  for (int i = 0; LegalMoveList[2 * i] != ListEnd; ++i) {
    int from = LegalMoveList[2 * i];
    bool continues = from > ContinuesMark;
    steps.push_back({continues ? from - ContinuesMark : from, LegalMoveList[2 * i + 1], continues});
  }
  return steps;
}

// "a1-d4 +" style text of a list, for readable failure messages.
inline std::string describe(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps) {
    if (!text.empty()) text += ", ";
    text += squareName(step.from) + "-" + squareName(step.to) + (step.continues ? " +" : "");
  }
  return text.empty() ? "(none)" : text;
}

}  // namespace tavrin::testing
