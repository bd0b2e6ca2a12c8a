// Fuzz target: the PDN index, the chooser's header reading, and the game reader replaying the
// first games found through the square entry and the course of a game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "records/pdn_reader.h"
#include "ui/mouse_entry.h"

using namespace tavrin;

namespace {

constexpr int GamesReplayed = 4;

// The variant of a game type, or the one the input's first byte picks.
int variantFor(int gameType, uint8_t pick) {
  for (const VariantInfo& info : VariantTable)
    if (std::atoi(info.gameType) == gameType) return info.code;
  return VariantTable[pick % VariantCount].code;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::resetForInput();
  resetMouseEntry();
  ImportText.assign(reinterpret_cast<const char*>(data), size);
  ImportPath = "fuzz input";
  indexPdnText(ImportText);
  for (CurrentGame = 0; CurrentGame < GameCount; ++CurrentGame) {
    if (GameIndex[CurrentGame].headerStart >= size) __builtin_trap();
    ImportGameType = 0;
    loadChosenGameHeader();
    if (CurrentGame >= GamesReplayed) continue;
    Variant = variantFor(ImportGameType, size > 0 ? data[0] : 0);
    Style = ImportStyle;
    applyVariantRules(Variant);
    PlayMode = ModePlayerPlayer;
    readPdnGame(NoWindow, ImportPath);
    fuzzing::checkGamePosition();
  }
  return 0;
}
