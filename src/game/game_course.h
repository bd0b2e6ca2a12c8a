// The course of a game: the position history (one 66-byte snapshot per turn) and the
// game-control flags carried from step to step. Written by the course of a game, new game, the
// file readers and the commands; read by the records, the front end and the thinking thread.
#pragma once

#include <cstdint>

namespace tavrin {

// One history entry: side not to move, draw state, then the 64 cells 9..72.
constexpr int HistoryEntryBytes = 66;
constexpr int PositionHistoryBytes = 40000;
// Pieces jumped in one turn: each jump takes a different enemy piece, at most 31 of them.
constexpr int MaxPendingRemovals = 32;
constexpr int MoveTextSize = 7;  // "C3-D4" style text of 6 characters at most, plus the end

// DrawState values.
constexpr uint8_t DrawNone = 0;
constexpr uint8_t DrawWinAnnounced = 5;
constexpr uint8_t DrawProposed = 10;
constexpr uint8_t DrawDeclined = 15;
constexpr uint8_t DrawAgreed = 20;

// The pieces jumped in the current turn, in jump order, with the code written on each cell.
struct PendingRemovalList {
  int count = 0;
  int32_t cells[MaxPendingRemovals] = {};
  int32_t codes[MaxPendingRemovals] = {};
};

extern uint8_t PositionHistory[PositionHistoryBytes];
extern int32_t HistoryLength;  // bytes of the entries leading to the current position
extern int32_t HistoryEnd;     // bytes of the whole recorded game (beyond HistoryLength after take-back)

extern uint8_t DrawState;
extern int ContinuationPending;      // the side to move is in the middle of a capture...
extern int32_t ContinuationSquare;   // ...and goes on with the piece on this cell
extern PendingRemovalList PendingRemovals;
extern int PromotionEndsTurn;
extern int ComputerToMove;           // the next step belongs to the computer
extern int StepAlreadyApplied;       // the thinking thread has applied the computer's move
extern int ClocksPaused;             // a message box is up or the game is over
extern int CustomStart;              // the game began from a hand-made position
extern int32_t MoveFrom;             // the step to apply; NoSquare when none
extern int32_t MoveTo;
extern char CurrentMoveText[MoveTextSize];

// Puts the history and every game-control flag back to their start-up values.
void resetGameCourse();

}  // namespace tavrin
