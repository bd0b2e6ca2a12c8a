// The record of the game: one 66-byte snapshot per turn (side not to move, draw state, the 64
// cells 9..72), the length leading to the shown position and the length of the whole game.
// Written by the course of a game, take-back and forward, new game and the file readers; read
// by the records (move list, PDN, game files, settings), the clocks and the front end.
#pragma once

#include <cstdint>

namespace tavrin {

// One history entry: side not to move, draw state, then the 64 cells 9..72.
constexpr int HistoryEntryBytes = 66;
constexpr int PositionHistoryBytes = 40000;
constexpr int HistoryCellsOffset = 2;
// Recording restarts at the buffer's start when an entry would pass this length.
constexpr int32_t HistoryWrapBytes = 32500;
// At 480 entries the game is drawn, well before the buffer is full.
constexpr int32_t HistoryDrawBytes = 31679;
// The draw rules are looked at once the record holds more than three entries.
constexpr int32_t DrawCheckBytes = 198;
// King moves without a capture and without a man moving that draw the game (turns).
constexpr int KingMoveDrawTurns = 30;

// moveBack and moveForward modes.
constexpr int StepOneTurn = 1;
constexpr int StepToEnd = 2;  // moveBack: to the start; moveForward: to the end
constexpr int StepCounted = 3;

extern uint8_t PositionHistory[PositionHistoryBytes];
extern int32_t HistoryLength;  // bytes of the entries leading to the current position
extern int32_t HistoryEnd;     // bytes of the whole game; beyond HistoryLength after a take-back
// Turns passed by replayToEnd and moveForward(StepCounted); what moveBack(StepCounted) goes back.
extern int32_t ReplayCount;

// Appends the current position (GameBoard, DrawState, side not to move = sideNotToMove) at
// HistoryLength; restarts at the buffer's start when the record would pass HistoryWrapBytes.
// Moves HistoryLength, and HistoryEnd with it when moveEnd is set.
void appendHistoryEntry(int sideNotToMove, bool moveEnd);

// Copies the entry at byte offset into GameBoard and restores DrawState and SideToMove.
void loadHistoryEntry(int32_t offset);

// Copies the 64 cells of the entry at byte offset into cells 9..72 of an 83-cell board.
void copyHistoryCells(int32_t offset, int32_t* board);

// Take-back: StepOneTurn one turn, StepToEnd to the start, StepCounted ReplayCount turns.
void moveBack(int mode);

// Forward: StepOneTurn one turn, StepToEnd to the end, StepCounted one turn counted in
// ReplayCount.
void moveForward(int mode);

// Forward entry by entry to the end of the record; ReplayCount = the turns passed.
void replayToEnd();

// The draw rules after a turn: a full record, the third repetition of the position with the
// same side to move, or 30 turns of king moves without capture or man move draw the game
// (DrawState = 20).
void checkRepetitionDraw();

// Empties the record.
void resetPositionHistory();

}  // namespace tavrin
