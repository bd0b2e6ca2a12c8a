// perft over complete turns.
#include "engine/perft.h"

#include "engine/capture_rules.h"
#include "engine/engine_board.h"
#include "engine/make_move.h"
#include "engine/move_generators.h"
#include "rules/variants.h"

namespace tavrin {

namespace {

// The pieces marked during the turn under way.
struct TurnJumps {
  int32_t cells[JumpedListSize];
  int32_t codes[JumpedListSize];
  int count = 0;
};

// Applies the majority rule to the newest list when it holds two captures or more.
void applyMajority(int side, int singlePiece, int cell) {
  if (LastListIsCapture && RuleSet.majorityCapture && listLength() >= 2) {
    ProbeDepth = 0;
    filterMajority(side, singlePiece, cell);
  }
}

// Plays one move of the list; a continuing jump goes on with the same piece, and the end of the
// turn is handed to atTurnEnd. Returns the number of turn sequences counted below the move.
template <typename AtTurnEnd>
uint64_t playJump(int side, uint32_t from, uint32_t to, int isCapture, TurnJumps& jumps,
                  AtTurnEnd& atTurnEnd);

// Plays every move of the newest list (pops it afterwards).
template <typename AtTurnEnd>
uint64_t playList(int side, TurnJumps& jumps, AtTurnEnd& atTurnEnd) {
  int isCapture = LastListIsCapture;
  uint64_t total = 0;
  for (uint32_t index = listStart(); MoveStack[index] != uint32_t(ListEnd); index += 2)
    total += playJump(side, MoveStack[index], MoveStack[index + 1], isCapture, jumps, atTurnEnd);
  popList();
  return total;
}

template <typename AtTurnEnd>
uint64_t playJump(int side, uint32_t from, uint32_t to, int isCapture, TurnJumps& jumps,
                  AtTurnEnd& atTurnEnd) {
  bool continues = from > uint32_t(ContinuesMark);
  int cell = int(continues ? from - ContinuesMark : from);
  if (!continues && atTurnEnd.isLastTurn()) return 1;  // counted without playing it
  int savedCount = jumps.count;
  makeMove(cell, int(to), jumps.cells, jumps.codes, jumps.count, isCapture, continues ? 1 : 0);
  uint64_t count;
  if (continues) {
    generateContinuation(side, int(to));
    applyMajority(side, 1, int(to));
    if (MoveStack[listStart()] == uint32_t(ListEnd)) {
      popList();  // nowhere to go on: the turn ends here
      count = atTurnEnd(jumps, cell, int(to));
    } else {
      atTurnEnd.enterJump(cell, int(to));
      count = playList(side, jumps, atTurnEnd);
      atTurnEnd.leaveJump();
    }
  } else {
    count = atTurnEnd(jumps, cell, int(to));
  }
  unmakeMove();
  jumps.count = savedCount;
  return count;
}

uint64_t perftNode(int side, int depth);

// At the end of a turn: take the jumped pieces off, count the other side's turns, put them back.
struct CountBelow {
  int side;
  int depth;  // turns still to count after this one
  uint64_t operator()(TurnJumps& jumps, int, int) const {
    if (depth == 0) return 1;
    for (int n = 0; n < jumps.count; ++n) EngineBoard[jumps.cells[n]] = Empty;
    uint64_t count = perftNode(otherSide(side), depth);
    for (int n = 0; n < jumps.count; ++n) EngineBoard[jumps.cells[n]] = jumps.codes[n];
    return count;
  }
  bool isLastTurn() const { return depth == 0; }
  void enterJump(int, int) const {}
  void leaveJump() const {}
};

uint64_t perftNode(int side, int depth) {
  if (depth == 1) {
    // Bulk count of the last turn: without a capture every step is one turn.
    int steps = countStepsIfNoCapture(side);
    if (steps >= 0) return uint64_t(steps);
  }
  generateMoves(side, 0, 0);
  applyMajority(side, 0, 0);
  if (depth == 1 && !LastListIsCapture) {
    // Bulk count: a list of steps is never filtered, so its length is where the end was written.
    uint64_t count = uint64_t(GenWriteIndex - int(listStart())) / 2;
    popList();
    return count;
  }
  TurnJumps jumps;
  CountBelow below{side, depth - 1};
  return playList(side, jumps, below);
}

// Divide: like CountBelow, but writes one line per complete turn with its path.
struct DivideBelow {
  int side;
  int depth;
  std::vector<PerftDivideLine>* lines;
  std::string path;
  std::vector<size_t> marks;

  uint64_t operator()(TurnJumps& jumps, int from, int to) {
    std::string move = path.empty() ? cellName(from) : path;
    move += captureTurn ? 'x' : '-';
    move.append(cellName(to));
    uint64_t count = CountBelow{side, depth}(jumps, from, to);
    lines->push_back({move, count});
    return count;
  }
  bool isLastTurn() const { return false; }
  void enterJump(int from, int to) {
    marks.push_back(path.size());
    if (path.empty()) path = cellName(from);
    path += 'x';
    path.append(cellName(to));
  }
  void leaveJump() {
    path.resize(marks.back());
    marks.pop_back();
  }
  bool captureTurn = false;
};

}  // namespace

std::string cellName(int cell) {
  std::string name;
  name += char('a' + columnOf(cell));
  name += char('1' + rowOf(cell));
  return name;
}

uint64_t perft(int side, int depth) {
  if (depth <= 0) return 1;
  int savedTop = MoveStackTop;
  MoveStackTop = 0;
  uint64_t count = perftNode(side, depth);
  MoveStackTop = savedTop;
  return count;
}

std::vector<PerftDivideLine> perftDivide(int side, int depth) {
  std::vector<PerftDivideLine> lines;
  if (depth <= 0) return lines;
  int savedTop = MoveStackTop;
  MoveStackTop = 0;
  generateMoves(side, 0, 0);
  applyMajority(side, 0, 0);
  TurnJumps jumps;
  DivideBelow below{side, depth - 1, &lines, {}, {}, LastListIsCapture != 0};
  playList(side, jumps, below);
  MoveStackTop = savedTop;
  return lines;
}

}  // namespace tavrin
