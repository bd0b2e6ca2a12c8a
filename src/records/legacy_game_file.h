// The legacy game file: a snapshot of a Czech game in a fixed byte layout, read only (by the
// Open command when a file holds no PDN game). Owns LegacyStyle; writes the game position, the
// record, the game-control state and the clocks of an accepted file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavrin {

extern int LegacyStyle;  // StyleNormal or StyleAnti: the style of the last legacy file read

// Reads the bytes of a legacy game file. Accepted (0): the stored game becomes the current one.
// Refused (1): a new game is set up. Nothing of a refused file is stored.
int loadLegacyGameBytes(const uint8_t* data, size_t size);

// Reads the legacy game file at path: 0 when it was read, 1 when it cannot be opened or was
// refused ("In the Game there is an Error!" is shown for a refused file).
int readLegacyGameFile(const std::string& path);

void resetLegacyGameFile();

}  // namespace tavrin
