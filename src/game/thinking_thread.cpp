// The thinking thread and the computer's move.
#include "game/thinking_thread.h"

#include "engine/engine_board.h"
#include "engine/move_generators.h"
#include "game/play_modes.h"
#include "rules/game_position.h"
#include "search/root_search.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Module state

std::thread ThinkingThread;
std::thread::id ThinkingThreadId;
int RootListIsCapture = 0;

// ---------------------------------------------------------------------------------------------
// Functions

void listRootMoves(int side) {
  if (EngineState == EngineThinking) {
    loadEnginePosition();
  } else {
    rebuildBitboards();
  }
  MoveStackTop = 0;
  generateMoves(side, 0, 0);
  RootListIsCapture = LastListIsCapture;
  copyListToRootMoves();
  MoveStackTop = 0;
}

void joinThinkingThread() {
  if (ThinkingThread.joinable()) ThinkingThread.join();
}

void resetThinkingThread() {
  joinThinkingThread();
  ThinkingThreadId = std::thread::id();
  RootListIsCapture = 0;
}

}  // namespace tavrin
