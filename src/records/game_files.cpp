// Save and Open of a single game.
#include "records/game_files.h"

#include "records/game_header.h"
#include "records/legacy_game_file.h"
#include "records/pdn_export.h"
#include "records/pdn_index.h"
#include "rules/variants.h"

namespace tavrin {

void saveGameFile(WindowId window, const std::string& path) {
  for (char* field : {GameHeader.event, GameHeader.site, GameHeader.round, GameHeader.white,
                      GameHeader.black, GameHeader.whiteElo, GameHeader.blackElo})
    field[0] = '\0';
  exportPdn(window, path, SaveGameFile);
}

int openGameFile(WindowId window, const std::string& path) {
  ImportGameType = 0;
  ImportStyle = StyleNormal;
  if (indexPdnFile(window, path, ImportGameFile) == 1) return OpenedPdnGame;
  return readLegacyGameFile(path) == 0 ? OpenedLegacyGame : OpenedNothing;
}

}  // namespace tavrin
