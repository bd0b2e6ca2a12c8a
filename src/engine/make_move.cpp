// Make and unmake: one shared walk for the three kinds of make.
#include "engine/make_move.h"


namespace tavrin {

using namespace make_move_detail;

uint32_t UndoStack[UndoStackSize] = {};
int UndoTop = 0;
int32_t IncrementalScore = 0;
int32_t MaterialCount[4] = {};
int PromotedFlag = 0;

int32_t makeMoveUnscored(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes,
                         int& jumpedCount, int isCapture, int continues) {
  return makeOnEngineBoard<MakeKind::Unscored>(from, to, jumpedCells, jumpedCodes, jumpedCount,
                                               isCapture, continues);
}

void makeCaptureAnti(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes, int& jumpedCount,
                     int continues) {
  makeOnEngineBoard<MakeKind::Anti>(from, to, jumpedCells, jumpedCodes, jumpedCount, 1, continues);
}

void countMaterial() {
  for (int32_t& count : MaterialCount) count = 0;
  for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
    int32_t v = EngineBoard[cell];
    if (isPieceCode(v)) MaterialCount[materialIndex(v)] += materialUnit(v);
  }
}

void resetMakeMove() {
  UndoTop = 0;
  IncrementalScore = 0;
  for (int32_t& count : MaterialCount) count = 0;
  PromotedFlag = 0;
}

}  // namespace tavrin
