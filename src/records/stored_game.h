// The game in progress as the settings file and the legacy game file both store it: the move
// being entered, the board, the record and the captured pieces still standing, with their
// reading, their checks and their restoring. No module state; used by both files' readers.
#pragma once

#include <cstdint>
#include <vector>

#include "game/game_course.h"
#include "records/byte_fields.h"
#include "rules/game_position.h"

namespace tavrin {

// The largest record the settings file and the legacy game file may carry: the course of a
// game never keeps more than this in PositionHistory.
constexpr int32_t MaxRecordBytes = 32500;

// Order of a clock's digits in both files: seconds tens, seconds units, minutes tens, minutes
// units, as indexes into ClockDigits (minutes tens, minutes units, seconds tens, seconds units).
constexpr int FileClockOrder[4] = {2, 3, 0, 1};

// The fields both files hold for the game in progress, in the program's own units.
struct StoredGame {
  uint8_t customStart = 0;
  uint8_t sideToMove = White;
  uint8_t drawState = 0;
  uint8_t continuationPending = 0;
  uint8_t continuationSquare = NoSquare;
  int32_t historyLength = 0;
  uint8_t clocksPaused = 0;
  uint8_t moveFrom = NoSquare;
  uint8_t moveTo = NoSquare;
  char currentMoveText[6] = {};
  uint8_t board[BoardCells] = {};
  std::vector<uint8_t> history;  // bytes 0 to historyLength of PositionHistory
  uint8_t removalCount = 0;
  uint8_t removalCells[MaxPendingRemovals] = {};
  uint8_t removalCodes[MaxPendingRemovals] = {};
};

// Reads a clock's four digits in the files' order into digits (ClockDigits order).
void readStoredClock(ByteFieldReader& in, char* digits);
void writeStoredClock(std::vector<uint8_t>& out, const char* digits);

// True for four clock digits the program writes: 0-9, with 0-5 for the tens of seconds.
bool isStoredClockDigits(const char* digits);

// True when a record of length bytes fits the record buffer (with the one byte after it) and
// is whole entries.
bool isStoredRecordLength(int32_t length);

// Reads the move text, the board, the record of game.historyLength bytes (and the one byte
// after it) and the captured pieces still standing. False when the file ends first, the board
// is not sound or the removal count is out of range.
bool readStoredBoardAndRecord(ByteFieldReader& in, StoredGame& game);

// True when the fields read are ones the program can have written: a sound record, captured
// pieces on playable squares, a side to move, a draw state, the continuation and the move
// squares in their ranges.
bool storedGameIsSound(const StoredGame& game);

// Makes the stored game the current one: board, record, move being entered, captured pieces,
// side to move, draw state and custom start.
void restoreStoredGame(const StoredGame& game);

}  // namespace tavrin
