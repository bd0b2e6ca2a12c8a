// The games file of tavrin-cli match --games-out and tavrin-cli tune: one game a line, its
// result (1-0, 0-1 or 1/2-1/2) and then its turns from the starting position, as the match's
// referee played them. Written by match, read by tune. No module state.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace tavrin {

struct GameRecord {
  double whiteScore = 0.5;  // 1 for a White win, 0 for a Black win
  std::vector<std::string> moves;
  int line = 0;             // its line in the file
};

// The line of one game, without its end.
std::string gameRecordLine(const char* result, const std::vector<std::string>& moves);

// Reads every game of input (name is for the messages); blank lines and lines starting with #
// are skipped. False with "name:LINE: reason" in error at the first bad line: one too long, a
// result that is none of the three, a game of no turns or more turns than a game can have.
bool readGameRecords(std::istream& input, const std::string& name, std::vector<GameRecord>& games,
                     std::string& error);

}  // namespace tavrin
