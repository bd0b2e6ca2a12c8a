// GameHeader: the PDN tag values of the game being exported or imported. Written by the Game
// Header dialog, the game chooser and the Save command; read by the PDN writer and the chooser.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace tavrin {

// Longest value each field keeps (what the PDN reader takes; the dialog allows less).
constexpr size_t HeaderNameChars = 100;   // Event, Site, White, Black
constexpr size_t HeaderDateChars = 20;
constexpr size_t HeaderShortChars = 10;   // Round, the Elos, the clocks, PlyCount, Result, GameType

struct GameHeaderFields {
  char event[HeaderNameChars + 1];
  char site[HeaderNameChars + 1];
  char date[HeaderDateChars + 1];
  char round[HeaderShortChars + 1];
  char white[HeaderNameChars + 1];
  char black[HeaderNameChars + 1];
  char whiteElo[HeaderShortChars + 1];
  char blackElo[HeaderShortChars + 1];
  char whiteClock[HeaderShortChars + 1];
  char blackClock[HeaderShortChars + 1];
  char plyCount[HeaderShortChars + 1];
  char result[HeaderShortChars + 1];
  char gameType[HeaderShortChars + 1];
};

extern GameHeaderFields GameHeader;

// Empties every field.
void clearGameHeader();

// Puts the current language's labels, group box and Storno button on a dialog of the Game
// Header template (the Game Header dialog and the game chooser), with the text in slot
// acceptTextSlot on its accept button.
void setHeaderDialogLabels(WindowId dialog, int acceptTextSlot);

}  // namespace tavrin
