// Make and unmake: one shared walk for the three kinds of make.
#include "engine/make_move.h"

#include "engine/capture_rules.h"
#include "engine/engine_board.h"
#include "engine/evaluation.h"
#include "rules/variants.h"

namespace tavrin {

uint32_t UndoStack[UndoStackSize] = {};
int UndoTop = 0;
int32_t IncrementalScore = 0;
int32_t MaterialCount[4] = {};
int PromotedFlag = 0;

namespace {

enum class MakeKind { Scored, Unscored, Anti };

inline uint32_t& bitboardOf(int32_t piece) {
  switch (piece) {
    case WhiteMan: return WhiteMen;
    case WhiteKing: return WhiteKings;
    case BlackMan: return BlackMen;
    default: return BlackKings;
  }
}

inline bool isPieceCode(int32_t v) {
  return v == WhiteMan || v == WhiteKing || v == BlackMan || v == BlackKing;
}

// The score of a piece of code v on cell, from White's point of view.
inline int32_t pieceScore(int32_t v, int cell) {
  switch (v) {
    case WhiteMan: return 80 * ManWeight + WhiteManTable[cell];
    case BlackMan: return -(80 * ManWeight + BlackManTable[cell]);
    case WhiteKing: return 360 + KingTable[cell];
    default: return -(360 + KingTable[cell]);
  }
}

inline int materialIndex(int32_t v) {
  switch (v) {
    case WhiteMan: return CountWhiteMen;
    case BlackMan: return CountBlackMen;
    case WhiteKing: return CountWhiteKings;
    default: return CountBlackKings;
  }
}

inline int32_t materialUnit(int32_t v) { return v == WhiteMan || v == BlackMan ? 10 : 1; }

// Applies one move or jump and pushes its undo record. Returns the code of the piece taken.
template <MakeKind Kind>
int32_t makeOnEngineBoard(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes,
                          int& jumpedCount, int isCapture, int continues) {
  TAVRIN_CHECK(UndoTop >= 0 && UndoTop + MaxUndoRecordWords <= UndoStackSize);
  TAVRIN_CHECK(unsigned(from) < unsigned(BoardCells) && unsigned(to) < unsigned(BoardCells) &&
               CellBit[from] != 0 && CellBit[to] != 0 && from != to);
  int32_t* board = EngineBoard;
  uint32_t recordStart = uint32_t(UndoTop);
  uint32_t* word = UndoStack + UndoTop;
  *word++ = WhiteMen;
  *word++ = WhiteKings;
  *word++ = BlackMen;
  *word++ = BlackKings;
  if (Kind != MakeKind::Anti) *word++ = uint32_t(IncrementalScore);
  PromotedFlag = 0;

  int32_t piece = board[from];
  uint32_t moveBits = CellBit[from] | CellBit[to];
  switch (piece) {
    case WhiteMan:
      WhiteMen ^= moveBits;
      if (Kind == MakeKind::Scored) IncrementalScore += WhiteManTable[to] - WhiteManTable[from];
      break;
    case BlackMan:
      BlackMen ^= moveBits;
      if (Kind == MakeKind::Scored) IncrementalScore -= BlackManTable[to] - BlackManTable[from];
      break;
    case WhiteKing:
      WhiteKings ^= moveBits;
      if (Kind == MakeKind::Scored) IncrementalScore += KingTable[to] - KingTable[from];
      break;
    case BlackKing:
      BlackKings ^= moveBits;
      if (Kind == MakeKind::Scored) IncrementalScore -= KingTable[to] - KingTable[from];
      break;
    default:
      TAVRIN_CHECK(isPieceCode(piece));
  }
  int32_t previousTo = board[to];
  board[to] = piece;

  int32_t taken = 0;
  if (isCapture == 0) {
    *word++ = uint32_t(from);
    *word++ = uint32_t(piece);
    board[from] = Empty;
  } else {
    int d = DirectionTable[from][to];
    TAVRIN_CHECK(d != 0);
    *word++ = uint32_t(from);
    *word++ = uint32_t(piece);
    board[from] = Empty;
    for (int cell = from + d; cell != to; cell += d) {
      int32_t v = board[cell];
      *word++ = uint32_t(cell);
      *word++ = uint32_t(v);
      if (!isPieceCode(v)) continue;
      taken = v;
      bitboardOf(v) ^= CellBit[cell];
      if (Kind == MakeKind::Scored) IncrementalScore -= pieceScore(v, cell);
      if (Kind == MakeKind::Anti) MaterialCount[materialIndex(v)] -= materialUnit(v);
      if (RuleSet.capturedRemovedAtOnce) {
        board[cell] = Empty;
      } else {
        TAVRIN_CHECK(jumpedCount >= 0 && jumpedCount < JumpedListSize);
        board[cell] = v * JumpedFactor;
        jumpedCells[jumpedCount] = cell;
        jumpedCodes[jumpedCount] = v * JumpedFactor;
        ++jumpedCount;
      }
    }
  }
  *word++ = uint32_t(to);
  *word++ = uint32_t(previousTo);
  *word++ = uint32_t(ListEnd);

  uint32_t promotion = 0;
  bool staysMan = continues != 0 && RuleSet.passThroughAsMan;
  if (piece == WhiteMan && to > 65 && !staysMan) {
    board[to] = WhiteKing;
    WhiteMen ^= CellBit[to];
    WhiteKings ^= CellBit[to];
    promotion = 1;
    if (Kind == MakeKind::Scored) IncrementalScore += PromotionBonus + KingTable[to];
  } else if (piece == BlackMan && to < 16 && !staysMan) {
    board[to] = BlackKing;
    BlackMen ^= CellBit[to];
    BlackKings ^= CellBit[to];
    promotion = 2;
    if (Kind == MakeKind::Scored) IncrementalScore -= PromotionBonus + KingTable[to];
  }
  if (promotion != 0) {
    PromotedFlag = 1;
    if (Kind == MakeKind::Anti) {
      MaterialCount[promotion == 1 ? CountWhiteMen : CountBlackMen] -= 10;
      MaterialCount[promotion == 1 ? CountWhiteKings : CountBlackKings] += 1;
    }
  }
  if (Kind == MakeKind::Anti) *word++ = promotion;
  *word++ = recordStart;
  UndoTop = int(word - UndoStack);
  return taken;
}

}  // namespace

void makeMove(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes, int& jumpedCount,
              int isCapture, int continues) {
  makeOnEngineBoard<MakeKind::Scored>(from, to, jumpedCells, jumpedCodes, jumpedCount, isCapture,
                                      continues);
}

int32_t makeMoveUnscored(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes,
                         int& jumpedCount, int isCapture, int continues) {
  return makeOnEngineBoard<MakeKind::Unscored>(from, to, jumpedCells, jumpedCodes, jumpedCount,
                                               isCapture, continues);
}

void makeMoveAnti(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes, int& jumpedCount,
                  int isCapture, int continues) {
  makeOnEngineBoard<MakeKind::Anti>(from, to, jumpedCells, jumpedCodes, jumpedCount, isCapture,
                                    continues);
}

// Restores the bitboards and the score wholesale, then every recorded cell.
void unmakeMove() {
  TAVRIN_CHECK(UndoTop > 0);
  uint32_t start = UndoStack[UndoTop - 1];
  const uint32_t* word = UndoStack + start;
  WhiteMen = word[0];
  WhiteKings = word[1];
  BlackMen = word[2];
  BlackKings = word[3];
  IncrementalScore = int32_t(word[4]);
  for (word += 5; *word != uint32_t(ListEnd); word += 2) EngineBoard[word[0]] = int32_t(word[1]);
  UndoTop = int(start);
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
