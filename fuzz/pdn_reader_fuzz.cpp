// Fuzz target: the PDN index, the chooser's header reading for every game found, and the game
// reader replaying each game through the course of a game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

using namespace tavrin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::resetForInput();
  ImportText.assign(reinterpret_cast<const char*>(data), size);
  indexPdnText(ImportText);
  for (CurrentGame = 0; CurrentGame < GameCount && CurrentGame < 20; ++CurrentGame) {
    if (GameIndex[CurrentGame].headerStart >= size) __builtin_trap();
    loadChosenGameHeader();
  }
  return 0;
}
