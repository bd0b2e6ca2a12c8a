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

void makeMoveAnti(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes, int& jumpedCount,
                  int isCapture, int continues) {
  if (isCapture == 0) {
    makeStepOnEngineBoard<MakeKind::Anti>(from, to, continues);
    return;
  }
  makeOnEngineBoard<MakeKind::Anti>(from, to, jumpedCells, jumpedCodes, jumpedCount, isCapture,
                                    continues);
}

// Restores the bitboards and the cells; every piece written back was taken by the move, so its
// counter goes up again; then the promotion is reversed.
void unmakeMoveAnti() {
  TAVRIN_CHECK(UndoTop > 0);
  uint32_t start = UndoStack[UndoTop - 1];
  const uint32_t* word = UndoStack + start;
  WhiteMen = word[0];
  WhiteKings = word[1];
  BlackMen = word[2];
  BlackKings = word[3];
  word += 4;
  EngineBoard[word[0]] = int32_t(word[1]);
  for (word += 2; *word != uint32_t(ListEnd); word += 2) {
    int32_t v = int32_t(word[1]);
    EngineBoard[word[0]] = v;
    if (isPieceCode(v)) MaterialCount[materialIndex(v)] += materialUnit(v);
  }
  uint32_t promotion = word[1];
  if (promotion != 0) {
    MaterialCount[promotion == 1 ? CountWhiteMen : CountBlackMen] += 10;
    MaterialCount[promotion == 1 ? CountWhiteKings : CountBlackKings] -= 1;
  }
  UndoTop = int(start);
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
