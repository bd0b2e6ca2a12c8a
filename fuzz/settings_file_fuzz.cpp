// Fuzz target: the settings file reader, then what start-up does with the state it leaves:
// the referee lists the side to move's steps.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"

using namespace tavrin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::resetForInput();
  loadSettingsFromBytes(data, size);
  fuzzing::checkGamePosition();
  applyVariantRules(Variant);
  listLegalMoves(SideToMove, ContinuationPending, ContinuationSquare);
  // What was read must be writable again and read back.
  SettingsImage image;
  if (captureSettings(image)) {
    std::vector<uint8_t> bytes = encodeSettings(image);
    SettingsImage again;
    if (!decodeSettings(bytes.data(), bytes.size(), again)) __builtin_trap();
  }
  return 0;
}
