// The PDN game reader: replays the chosen game of the indexed file through the same square
// entry as the mouse and the course of a game, so that every move passes the referee. Writes
// the game position, the record and the clocks; reads the index, the FEN tag and the header.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tavrin {

// Reads game CurrentGame of the PDN file at path: 0 when it was read to its result, 1 on an
// error (an illegal or unreadable move, a FEN piece off the board, an unfinished comment, a
// file that can no longer be read).
int readPdnGame(WindowId window, const std::string& path);

// The same on text already in memory (the indexed file's contents).
int readPdnGameText(WindowId window, std::string_view text);

}  // namespace tavrin
