// The majority filter and its counting make.
#include "engine/capture_rules.h"

#include "engine/make_move.h"
#include "engine/move_generators.h"

namespace tavrin {

int32_t SequenceValue = 0;
int ProbeDepth = 0;
int32_t JumpedCells[JumpedListSize] = {};
int32_t JumpedCodes[JumpedListSize] = {};
int JumpedCount = 0;

namespace {

// The king bonus of qualityRule for taking a king now, SequenceValue still holding the value
// before this jump.
int32_t kingBonus() {
  switch (RuleSet.qualityRule) {
    case 1: return 5000;
    case 2: return 5200 - SequenceValue / PieceValueInSequence;
    default: return 0;
  }
}

// Plays one jump of the list at index, probes on when it continues, and undoes it. Returns the
// value of the best sequence through this jump; sets *mover to the piece that jumped.
int32_t probeJump(int side, uint32_t index, int isCapture, int32_t* mover);

// The recursive form: the best value reachable by the piece on cell continuing its capture.
int32_t probeContinuation(int side, int cell) {
  generateContinuation(side, cell);
  int isCapture = LastListIsCapture;
  uint32_t start = listStart();
  int32_t best = 0;
  for (uint32_t index = start; MoveStack[index] != uint32_t(ListEnd); index += 2) {
    int32_t mover = 0;
    int32_t value = probeJump(side, index, isCapture, &mover);
    if (value > best) best = value;
  }
  popList();
  return best;
}

int32_t probeJump(int side, uint32_t index, int isCapture, int32_t* mover) {
  int32_t saved = SequenceValue;
  uint32_t from = MoveStack[index], to = MoveStack[index + 1];
  int32_t value;
  if (from > uint32_t(ContinuesMark)) {
    *mover = EngineBoard[from - ContinuesMark];
    makeJumpCounting(int(from) - ContinuesMark, int(to), isCapture, 1);
    ++ProbeDepth;
    value = probeContinuation(side, int(to));
    --ProbeDepth;
  } else {
    *mover = EngineBoard[from];
    makeJumpCounting(int(from), int(to), isCapture, 0);
    value = SequenceValue;
  }
  if (JumpedCount != 0) --JumpedCount;
  SequenceValue = saved;
  unmakeMove();
  return value;
}

}  // namespace

void makeJumpCounting(int from, int to, int isCapture, int continues) {
  int32_t bonus = 0;
  int32_t taken = makeMoveUnscored(from, to, JumpedCells, JumpedCodes, JumpedCount, isCapture,
                                   continues);
  if (taken == 0) return;
  if (taken == WhiteKing || taken == BlackKing) bonus = kingBonus();
  SequenceValue += PieceValueInSequence + bonus;
}

// At the top level the newest list is filtered in place: the kept moves are copied to the front
// and a new ListEnd is written behind them, the old terminator pair staying where it was.
int32_t filterMajority(int side, int singlePiece, int cell) {
  if (ProbeDepth > 0) {
    generateMoves(side, singlePiece, cell);
    int isCapture = LastListIsCapture;
    int32_t best = 0;
    for (uint32_t index = listStart(); MoveStack[index] != uint32_t(ListEnd); index += 2) {
      int32_t mover = 0;
      int32_t value = probeJump(side, index, isCapture, &mover);
      if (value > best) best = value;
    }
    popList();
    return best;
  }
  uint32_t start = listStart();
  LastListIsCapture = 1;
  SequenceValue = 0;
  int32_t best = 0;
  uint32_t kept = start;
  for (uint32_t index = start; MoveStack[index] != uint32_t(ListEnd); index += 2) {
    int32_t mover = 0;
    int32_t value = probeJump(side, index, 1, &mover);
    if (RuleSet.preferKingCapturer && (mover == WhiteKing || mover == BlackKing)) ++value;
    if (value < best) continue;
    if (value > best) {
      kept = start;
      best = value;
    }
    MoveStack[kept] = MoveStack[index];
    MoveStack[kept + 1] = MoveStack[index + 1];
    kept += 2;
  }
  MoveStack[kept] = uint32_t(ListEnd);
  LastListIsCapture = 1;
  return best;
}

void resetCaptureRules() {
  SequenceValue = 0;
  ProbeDepth = 0;
  JumpedCount = 0;
  for (int n = 0; n < JumpedListSize; ++n) JumpedCells[n] = JumpedCodes[n] = 0;
}

}  // namespace tavrin
