// Game files: "&Save" writes one game as PDN text in a file of its own, "&Open" reads such a file
// (its first PDN game, without the chooser) or else a legacy game file. The commands around
// them (file dialogs, parking while the engine ponders, the variant switch) are the front end's.
#pragma once

#include <string>

#include "platform/platform.h"

namespace tavrin {

// What openGameFile found.
constexpr int OpenedNothing = 0;     // no game: the file could not be read or was refused
constexpr int OpenedPdnGame = 1;     // a PDN game is chosen: the import steps follow
constexpr int OpenedLegacyGame = 2;  // a legacy game file was read; LegacyStyle tells its style

// The Save command's writing: the header texts that a Save never writes are emptied, then the
// game is written in Save mode (the file replaced after asking when it exists).
void saveGameFile(WindowId window, const std::string& path);

// The Open command's reading: the import results cleared, then the file indexed in open mode;
// without a PDN game it is read as a legacy game file.
int openGameFile(WindowId window, const std::string& path);

}  // namespace tavrin
