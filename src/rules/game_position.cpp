// The game board, its starting templates and the diagonal step table.
#include "rules/game_position.h"

#include <algorithm>

#include "engine/hash_table.h"
#include "game/clocks.h"
#include "game/game_course.h"
#include "game/game_end.h"
#include "game/play_modes.h"
#include "rules/variants.h"
#include "search/root_search.h"
#include "ui/mouse_entry.h"
#include "ui/toolbar.h"

namespace tavrin {

namespace {

// Border and light squares blocked, cell 82 spare, white men on the playable squares of the
// first menRows rows and black men on the last menRows rows.
constexpr std::array<int32_t, BoardCells> makeTemplate(int menRows) {
  std::array<int32_t, BoardCells> cells{};
  for (int cell = 0; cell < BoardCells - 1; ++cell) cells[cell] = Blocked;
  cells[BoardCells - 1] = 0;
  for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
    if (!isPlayable(cell)) continue;
    int row = rowOf(cell);
    cells[cell] = row < menRows ? WhiteMan : row >= 8 - menRows ? BlackMan : Empty;
  }
  return cells;
}

constexpr int Directions[4] = {7, 9, -7, -9};

}  // namespace

const std::array<int32_t, BoardCells> TwelveMenTemplate = makeTemplate(3);
const std::array<int32_t, BoardCells> EightMenTemplate = makeTemplate(2);

int32_t GameBoard[BoardCells] = {};
int SideToMove = White;
int32_t DirectionTable[DirectionTableSize][DirectionTableSize] = {};
int KeepBoard = 0;

// Walks from every playable cell along each diagonal until a blocking cell, writing the
// direction into every cell passed. Uses a template for the blocking cells, so it does not
// depend on what GameBoard holds at the time.
void buildDirectionTable() {
  for (auto& row : DirectionTable) std::fill(std::begin(row), std::end(row), 0);
  for (int from = FirstSquare; from <= LastSquare; ++from) {
    if (!isPlayable(from)) continue;
    for (int step : Directions) {
      for (int cell = from + step; cell >= 0 && cell < BoardCells - 1 &&
                                   TwelveMenTemplate[cell] != Blocked;
           cell += step)
        DirectionTable[from][cell] = step;
    }
  }
}

void emptyBoard() {
  for (int cell = 0; cell < BoardCells; ++cell)
    GameBoard[cell] = TwelveMenTemplate[cell] == Blocked ? Blocked : Empty;
}

// In Setup mode a kept board may still hold the marks of a capture that was under way; the
// pieces get their plain codes back so that the user edits real pieces.
void setUpStartingPosition() {
  if (KeepBoard) {
    if (PlayMode == ModeSetup) {
      for (int cell = FirstSquare; cell <= LastSquare; ++cell)
        if (GameBoard[cell] > Blocked) GameBoard[cell] /= JumpedFactor;
    }
  } else if (PlayMode == ModeSetup) {
    emptyBoard();
  } else {
    const auto& source = RuleSet.eightMen ? EightMenTemplate : TwelveMenTemplate;
    std::copy(source.begin(), source.end(), GameBoard);
  }
  KeepBoard = 0;
}

void startNewGame() {
  if (HashEnabled) clearHashTable();
  SideToMove = RuleSet.blackBegins ? Black : White;
  DrawState = DrawNone;
  CustomStart = 0;
  TournamentLock = 0;
  setUpStartingPosition();
  ContinuationPending = 0;
  CurrentMoveText[0] = '\0';
  MoveFrom = NoSquare;
  MoveTo = NoSquare;
  SelectedFrom = NoSquare;
  SelectedTo = NoSquare;
  HistoryLength = 0;
  HistoryEnd = 0;
  PositionHistory[0] = 2;  // "White began" until a first move says otherwise
  ComputerToMove = 0;
  StepAlreadyApplied = 0;
  PendingRemovals.count = 0;
  ExpectedReply.valid = 0;
  ClocksPaused = 0;
  GameEndShown = 0;  // the result of the new game is shown once again
  if (PlayMode != ModeTournament) resetClocks(ClockResetZero);
  repaintToolbar();
}

}  // namespace tavrin
