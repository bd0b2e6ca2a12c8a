// Reading, checking and restoring the game in progress kept by both byte-layout files.
#include "records/stored_game.h"

#include <cstring>

namespace tavrin {

namespace {

bool isStepSquare(int value) { return value == NoSquare || isPlayable(value); }

}  // namespace

void readStoredClock(ByteFieldReader& in, char* digits) {
  for (int index : FileClockOrder) digits[index] = static_cast<char>(in.byte());
}

void writeStoredClock(std::vector<uint8_t>& out, const char* digits) {
  for (int index : FileClockOrder) putByte(out, digits[index]);
}

bool isStoredClockDigits(const char* digits) {
  for (int i = 0; i < 4; ++i)
    if (digits[i] < '0' || digits[i] > (i == 2 ? '5' : '9')) return false;
  return true;
}

bool isStoredRecordLength(int32_t length) {
  return length >= 0 && length <= MaxRecordBytes && length % HistoryEntryBytes == 0;
}

bool readStoredBoardAndRecord(ByteFieldReader& in, StoredGame& game) {
  in.bytes(reinterpret_cast<uint8_t*>(game.currentMoveText), sizeof game.currentMoveText);
  in.bytes(game.board, BoardCells);
  if (in.failed() || !storedBoardIsSound(game.board)) return false;
  game.history.resize(static_cast<size_t>(game.historyLength) + 1);
  in.bytes(game.history.data(), game.history.size());
  game.removalCount = in.byte();
  if (in.failed() || game.removalCount >= MaxPendingRemovals) return false;
  for (int i = 0; i <= game.removalCount; ++i) {
    game.removalCells[i] = in.byte();
    game.removalCodes[i] = in.byte();
  }
  return !in.failed();
}

bool storedGameIsSound(const StoredGame& game) {
  if (!storedRecordIsSound(game.history.data(), game.historyLength)) return false;
  for (int i = 0; i < game.removalCount; ++i)
    if (!isPlayable(game.removalCells[i])) return false;
  return (game.sideToMove == White || game.sideToMove == Black) && game.drawState % 5 == 0 &&
         game.drawState <= 20 && game.customStart <= 1 && game.continuationPending <= 1 &&
         (!game.continuationPending || isPlayable(game.continuationSquare)) &&
         isStepSquare(game.moveFrom > ContinuesMark ? game.moveFrom - ContinuesMark
                                                    : game.moveFrom) &&
         isStepSquare(game.moveTo);
}

void restoreStoredGame(const StoredGame& game) {
  ContinuationPending = game.continuationPending;
  ContinuationSquare = game.continuationSquare;
  HistoryLength = game.historyLength;
  HistoryEnd = game.historyLength;
  ClocksPaused = game.clocksPaused;
  MoveFrom = game.moveFrom;
  MoveTo = game.moveTo;
  std::memcpy(CurrentMoveText, game.currentMoveText, sizeof game.currentMoveText);
  CurrentMoveText[sizeof game.currentMoveText] = '\0';
  for (int cell = 0; cell < BoardCells; ++cell) GameBoard[cell] = game.board[cell];
  GameBoard[BoardCells - 1] = 0;
  std::memcpy(PositionHistory, game.history.data(), game.history.size());
  PendingRemovals.count = game.removalCount;
  for (int i = 0; i < MaxPendingRemovals; ++i) {
    PendingRemovals.cells[i] = i <= game.removalCount ? game.removalCells[i] : 0;
    PendingRemovals.codes[i] = i <= game.removalCount ? game.removalCodes[i] : 0;
  }
  SideToMove = game.sideToMove;
  DrawState = game.drawState;
  CustomStart = game.customStart;
}

}  // namespace tavrin
