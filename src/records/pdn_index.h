// The PDN game index and the game chooser: where each game of a PDN file starts, which game is
// chosen, and what its header says (variant, style, clocks). Written by indexPdnFile and the
// chooser (dialog 144); read by the PDN game reader and the Open and Import PDN commands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"


namespace tavrin {

constexpr int MaxIndexedGames = 1000;
constexpr size_t NoMoveStart = static_cast<size_t>(-1);

// ImportMode values.
constexpr int ImportCollection = 1;  // Import PDN: the user chooses a game
constexpr int ImportGameFile = 2;    // Open: the first game is taken without asking

struct GameIndexEntry {
  size_t headerStart = 0;         // the game's first "["
  size_t moveStart = NoMoveStart;  // where the reader expects the "." of the first move number
};

extern GameIndexEntry GameIndex[MaxIndexedGames];
extern int GameCount;
extern int CurrentGame;      // 0-based index of the game shown or chosen
extern int ImportGameType;   // GameType number of the chosen game, 0 when none was recognised
extern int ImportStyle;      // StyleNormal or StyleAnti, from the game's comment token
extern int ImportMode;
extern std::string ImportPath;  // the file indexed last
extern std::string ImportText;  // its contents
// The chosen game's clocks as MM:SS texts, put on the clocks by the game reader.
extern char ImportClockText[2][6];

// Finds every game of text (at most MaxIndexedGames) into GameIndex and GameCount.
void indexPdnText(std::string_view text);

// Reads the header of game CurrentGame of ImportText into GameHeader, ImportGameType,
// ImportStyle, the FEN position and the clock texts.
void loadChosenGameHeader();

// True when number is one of the fourteen PDN game types of the variant table.
bool isKnownGameType(int number);


// Indexes the PDN file at path and lets the user choose a game (mode ImportCollection) or
// takes the first one (ImportGameFile). Returns 1 when a game was chosen.
int indexPdnFile(WindowId window, const std::string& path, int mode);

// The procedure of the game chooser, dialog 144.
std::int64_t GameChooserDialogProc(WindowId dialog, std::uint32_t message, std::int64_t wParam,
                                   std::int64_t lParam);

// Empties the index and the import results.
void resetPdnIndex();

}  // namespace tavrin
