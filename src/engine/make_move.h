// Making and unmaking moves on the engine position: the undo stack, the Normal-style incremental
// score, the Anti-style material counters and the promotion flag. Written only by the make and
// unmake operations (and the root, which sets the score and the counters before a search); read
// by the search, the evaluation and the majority filter.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/capture_rules.h"
#include "engine/engine_board.h"
#include "engine/evaluation.h"
#include "rules/variants.h"

namespace tavrin {

// A record is at most 23 words (a king crossing the whole long diagonal). The search's deepest
// line (levels below 80) plus a majority probe (one jump per piece taken) fits many times over.
constexpr int MaxUndoRecordWords = 25;
constexpr int UndoStackSize = 4096;

// Indices of MaterialCount: men are counted times ten, kings singly.
constexpr int CountWhiteMen = 0;
constexpr int CountBlackMen = 1;
constexpr int CountWhiteKings = 2;
constexpr int CountBlackKings = 3;

extern uint32_t UndoStack[UndoStackSize];
extern int UndoTop;               // first free word; the newest record starts at UndoStack[UndoTop - 1]
extern int32_t IncrementalScore;  // material and square-table balance from White's point of view
extern int32_t MaterialCount[4];  // Anti style: white men x 10, black men x 10, white kings, black kings
extern int PromotedFlag;          // 1 when the last make promoted a man

// Normal style: plays one move or one jump (from without ContinuesMark) on the engine position,
// updating the bitboards and IncrementalScore. A jumped piece is marked and appended to the
// caller's jumped-piece list (cells, codes, count), or emptied under capturedRemovedAtOnce.
// isCapture is LastListIsCapture of the move's list; continues is 1 for a move with ContinuesMark.
inline void makeMove(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes, int& jumpedCount,
                     int isCapture, int continues);

// Undoes the newest record of makeMove or of the majority filter's counting make.
inline void unmakeMove();

// Anti style: the same without the score; a jumped piece or a promotion changes MaterialCount.
inline void makeMoveAnti(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes,
                         int& jumpedCount, int isCapture, int continues);
inline void unmakeMoveAnti();

// The capture part of makeMoveAnti (steps are made inline).
void makeCaptureAnti(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes, int& jumpedCount,
                     int continues);

// makeMove without the score update (the record keeps IncrementalScore unchanged). Returns the
// code of the piece the jump takes, 0 for none. The majority filter counts with it.
int32_t makeMoveUnscored(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes,
                         int& jumpedCount, int isCapture, int continues);

// Counts MaterialCount from EngineBoard (white men x 10, black men x 10, white kings, black kings).
void countMaterial();

// Empties the undo stack and clears the score, the counters and the promotion flag.
void resetMakeMove();

// ---- The make and unmake of the search's hot path, inlined ----

namespace make_move_detail {

enum class MakeKind { Scored, Unscored, Anti };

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

// A man of code piece arriving on cell to stands on its last row.
inline bool reachesLastRow(int32_t piece, int to) {
  return (piece == WhiteMan && to > 65) || (piece == BlackMan && to < 16);
}

// The stack and the board are never written outside; that a move joins two different dark
// squares is the generators' promise, checked in debug builds.
inline void checkMakeBounds(int from, int to) {
  TAVRIN_CHECK(unsigned(UndoTop) <= unsigned(UndoStackSize - MaxUndoRecordWords) &&
               unsigned(from) < unsigned(BoardCells) && unsigned(to) < unsigned(BoardCells));
  assert(CellBit[from] != 0 && CellBit[to] != 0 && from != to);
}

// The head of an undo record: the four bitboards, then the score (not in Anti style). Returns
// where the record goes on.
template <MakeKind Kind>
inline uint32_t* writeRecordHead(uint32_t* word, uint32_t whiteMen, uint32_t whiteKings,
                                 uint32_t blackMen, uint32_t blackKings, int32_t score) {
  word[0] = whiteMen;
  word[1] = whiteKings;
  word[2] = blackMen;
  word[3] = blackKings;
  word += 4;
  if (Kind != MakeKind::Anti) *word++ = uint32_t(score);
  return word;
}

// What crowning a man of White (or Black) on cell adds to the score, from White's point of view.
inline int32_t crowningScore(bool white, int cell) {
  return white ? PromotionBonus + KingTable[cell] : -(PromotionBonus + KingTable[cell]);
}

// The Anti-style counters of a crowning (times 1: a man less, a king more) or of its undoing
// (times -1).
inline void countCrowning(bool white, int times = 1) {
  MaterialCount[white ? CountWhiteMen : CountBlackMen] -= 10 * times;
  MaterialCount[white ? CountWhiteKings : CountBlackKings] += times;
}

// A step (no capture) of the search: the same record as makeOnEngineBoard writes, built without
// the capture walk so that it can be inlined into the node functions.
template <MakeKind Kind>
inline void makeStepOnEngineBoard(int from, int to, int continues) {
  checkMakeBounds(from, to);
  const uint32_t recordStart = uint32_t(UndoTop);
  uint32_t* word = writeRecordHead<Kind>(UndoStack + recordStart, WhiteMen, WhiteKings, BlackMen,
                                         BlackKings, IncrementalScore);
  const int32_t piece = EngineBoard[from];
  TAVRIN_CHECK(isPieceCode(piece));
  const int32_t previousTo = EngineBoard[to];
  word[0] = uint32_t(from);
  word[1] = uint32_t(piece);
  word[2] = uint32_t(to);
  word[3] = uint32_t(previousTo);
  word[4] = uint32_t(ListEnd);
  word += 5;
  const uint32_t bits = CellBit[from] | CellBit[to];
  int32_t placed = piece;
  if (Kind == MakeKind::Scored) IncrementalScore += pieceScore(piece, to) - pieceScore(piece, from);
  uint32_t promotion = 0;
  if (reachesLastRow(piece, to) && !(continues != 0 && RuleSet.passThroughAsMan)) {
    const bool white = piece == WhiteMan;
    placed = white ? WhiteKing : BlackKing;
    promotion = white ? 1 : 2;
    (white ? WhiteMen : BlackMen) ^= CellBit[from];
    (white ? WhiteKings : BlackKings) ^= CellBit[to];
    if (Kind == MakeKind::Scored) IncrementalScore += crowningScore(white, to);
    if (Kind == MakeKind::Anti) countCrowning(white);
  } else {
    switch (piece) {
      case WhiteMan: WhiteMen ^= bits; break;
      case WhiteKing: WhiteKings ^= bits; break;
      case BlackMan: BlackMen ^= bits; break;
      default: BlackKings ^= bits; break;
    }
  }
  EngineBoard[to] = placed;
  EngineBoard[from] = Empty;
  if (Kind == MakeKind::Anti) *word++ = promotion;
  *word++ = recordStart;
  UndoTop = int(word - UndoStack);
  PromotedFlag = promotion != 0 ? 1 : 0;
}

// Applies one move or jump and pushes its undo record. Returns the code of the piece taken.
template <MakeKind Kind>
inline int32_t makeOnEngineBoard(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes,
                                 int& jumpedCount, int isCapture, int continues) {
  checkMakeBounds(from, to);
  int32_t* board = EngineBoard;
  // Work on local copies: the record's stores would otherwise force every global to be reloaded.
  uint32_t whiteMen = WhiteMen, whiteKings = WhiteKings, blackMen = BlackMen, blackKings = BlackKings;
  auto toggle = [&](int32_t piece, uint32_t bits) {
    switch (piece) {
      case WhiteMan: whiteMen ^= bits; break;
      case WhiteKing: whiteKings ^= bits; break;
      case BlackMan: blackMen ^= bits; break;
      default: blackKings ^= bits; break;
    }
  };
  int32_t score = IncrementalScore;
  uint32_t recordStart = uint32_t(UndoTop);
  uint32_t* word = writeRecordHead<Kind>(UndoStack + recordStart, whiteMen, whiteKings, blackMen,
                                         blackKings, score);

  int32_t piece = board[from];
  TAVRIN_CHECK(isPieceCode(piece));
  toggle(piece, CellBit[from] | CellBit[to]);
  if (Kind == MakeKind::Scored) score += pieceScore(piece, to) - pieceScore(piece, from);
  int32_t previousTo = board[to];
  board[to] = piece;
  board[from] = Empty;
  word[0] = uint32_t(from);
  word[1] = uint32_t(piece);
  word += 2;

  int32_t taken = 0;
  if (isCapture != 0) {
    int d = DirectionTable[from][to];
    TAVRIN_CHECK(d != 0);
    bool removeAtOnce = RuleSet.capturedRemovedAtOnce != 0;
    for (int cell = from + d; cell != to; cell += d) {
      int32_t v = board[cell];
      word[0] = uint32_t(cell);
      word[1] = uint32_t(v);
      word += 2;
      if (!isPieceCode(v)) continue;
      taken = v;
      toggle(v, CellBit[cell]);
      if (Kind == MakeKind::Scored) score -= pieceScore(v, cell);
      if (Kind == MakeKind::Anti) MaterialCount[materialIndex(v)] -= materialUnit(v);
      if (removeAtOnce) {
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
  word[0] = uint32_t(to);
  word[1] = uint32_t(previousTo);
  word[2] = uint32_t(ListEnd);
  word += 3;

  uint32_t promotion = 0;
  if (reachesLastRow(piece, to) && !(continues != 0 && RuleSet.passThroughAsMan)) {
    bool white = piece == WhiteMan;
    board[to] = white ? WhiteKing : BlackKing;
    if (white) {
      whiteMen ^= CellBit[to];
      whiteKings ^= CellBit[to];
    } else {
      blackMen ^= CellBit[to];
      blackKings ^= CellBit[to];
    }
    promotion = white ? 1 : 2;
    if (Kind == MakeKind::Scored) score += crowningScore(white, to);
    if (Kind == MakeKind::Anti) countCrowning(white);
  }
  if (Kind == MakeKind::Anti) *word++ = promotion;
  *word++ = recordStart;
  UndoTop = int(word - UndoStack);
  WhiteMen = whiteMen;
  WhiteKings = whiteKings;
  BlackMen = blackMen;
  BlackKings = blackKings;
  if (Kind == MakeKind::Scored) IncrementalScore = score;
  PromotedFlag = promotion != 0 ? 1 : 0;
  return taken;
}

// Where the newest undo record starts (its last word says so).
inline uint32_t newestRecordStart() {
  TAVRIN_CHECK(UndoTop > 0);
  const uint32_t start = UndoStack[UndoTop - 1];
  TAVRIN_CHECK(start < uint32_t(UndoTop));
  return start;
}

// Puts back the four bitboards at the head of the record at start; returns what follows them.
inline const uint32_t* restoreRecordBitboards(uint32_t start) {
  const uint32_t* word = UndoStack + start;
  WhiteMen = word[0];
  WhiteKings = word[1];
  BlackMen = word[2];
  BlackKings = word[3];
  return word + 4;
}

}  // namespace make_move_detail

inline void makeMove(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes, int& jumpedCount,
                     int isCapture, int continues) {
  using namespace make_move_detail;
  if (isCapture == 0)
    makeStepOnEngineBoard<MakeKind::Scored>(from, to, continues);
  else
    makeOnEngineBoard<MakeKind::Scored>(from, to, jumpedCells, jumpedCodes, jumpedCount, isCapture,
                                        continues);
}

inline void makeMoveAnti(int from, int to, int32_t* jumpedCells, int32_t* jumpedCodes,
                         int& jumpedCount, int isCapture, int continues) {
  if (isCapture == 0)
    make_move_detail::makeStepOnEngineBoard<make_move_detail::MakeKind::Anti>(from, to, continues);
  else
    makeCaptureAnti(from, to, jumpedCells, jumpedCodes, jumpedCount, continues);
}

// Restores the bitboards and the cells; every piece written back was taken by the move, so its
// counter goes up again; then the promotion is reversed.
inline void unmakeMoveAnti() {
  using namespace make_move_detail;
  const uint32_t start = newestRecordStart();
  const uint32_t* word = restoreRecordBitboards(start);
  EngineBoard[word[0]] = int32_t(word[1]);
  for (word += 2; *word != uint32_t(ListEnd); word += 2) {
    int32_t v = int32_t(word[1]);
    EngineBoard[word[0]] = v;
    if (isPieceCode(v)) MaterialCount[materialIndex(v)] += materialUnit(v);
  }
  const uint32_t promotion = word[1];
  if (promotion != 0) countCrowning(promotion == 1, -1);
  UndoTop = int(start);
}

// Restores the bitboards and the score wholesale, then every recorded cell.
inline void unmakeMove() {
  using namespace make_move_detail;
  const uint32_t start = newestRecordStart();
  const uint32_t* word = restoreRecordBitboards(start);
  IncrementalScore = int32_t(word[0]);
  for (word += 1; *word != uint32_t(ListEnd); word += 2) EngineBoard[word[0]] = int32_t(word[1]);
  UndoTop = int(start);
}


}  // namespace tavrin
