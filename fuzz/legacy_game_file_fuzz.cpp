// Fuzz target: the legacy game file reader, then the referee on the position it leaves.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

using namespace tavrin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::resetForInput();
  loadLegacyGameBytes(data, size);
  fuzzing::checkGamePosition();
  applyVariantRules(VariantCzech);
  listLegalMoves(SideToMove, ContinuationPending, ContinuationSquare);
  return 0;
}
