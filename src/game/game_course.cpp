// Position history and game-control state.
#include "game/game_course.h"

#include <cstring>

#include "rules/game_position.h"

namespace tavrin {

uint8_t PositionHistory[PositionHistoryBytes] = {};
int32_t HistoryLength = 0;
int32_t HistoryEnd = 0;

uint8_t DrawState = DrawNone;
int ContinuationPending = 0;
int32_t ContinuationSquare = NoSquare;
PendingRemovalList PendingRemovals;
int PromotionEndsTurn = 0;
int ComputerToMove = 0;
int StepAlreadyApplied = 0;
int ClocksPaused = 0;
int CustomStart = 0;
int32_t MoveFrom = NoSquare;
int32_t MoveTo = NoSquare;
char CurrentMoveText[MoveTextSize] = {};

void resetGameCourse() {
  std::memset(PositionHistory, 0, sizeof PositionHistory);
  HistoryLength = 0;
  HistoryEnd = 0;
  DrawState = DrawNone;
  ContinuationPending = 0;
  ContinuationSquare = NoSquare;
  PendingRemovals = PendingRemovalList{};
  PromotionEndsTurn = 0;
  ComputerToMove = 0;
  StepAlreadyApplied = 0;
  ClocksPaused = 0;
  CustomStart = 0;
  MoveFrom = NoSquare;
  MoveTo = NoSquare;
  CurrentMoveText[0] = '\0';
}

}  // namespace tavrin
