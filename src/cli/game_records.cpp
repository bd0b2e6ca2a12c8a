// Writing and reading the games file.
#include "cli/game_records.h"

#include "cli/engine_process.h"

namespace tavrin {

namespace {

constexpr size_t MaxGameTurns = 2000;

}  // namespace

std::string gameRecordLine(const char* result, const std::vector<std::string>& moves) {
  std::string line = result;
  for (const std::string& move : moves) line += " " + move;
  return line;
}

bool readGameRecords(std::istream& input, const std::string& name, std::vector<GameRecord>& games,
                     std::string& error) {
  int number = 0;
  for (std::string line; std::getline(input, line);) {
    ++number;
    auto fail = [&](const std::string& reason) {
      error = name + ":" + std::to_string(number) + ": " + reason;
      return false;
    };
    if (line.size() > MaxEngineLineBytes) return fail("line too long");
    std::vector<std::string> words = splitCommandWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    GameRecord game;
    game.line = number;
    if (words[0] == "1-0") game.whiteScore = 1;
    else if (words[0] == "0-1") game.whiteScore = 0;
    else if (words[0] == "1/2-1/2") game.whiteScore = 0.5;
    else return fail("the result '" + words[0].substr(0, 20) + "' is not 1-0, 0-1 or 1/2-1/2");
    if (words.size() < 2) return fail("a game without turns");
    if (words.size() - 1 > MaxGameTurns) return fail("more turns than a game can have");
    game.moves.assign(words.begin() + 1, words.end());
    games.push_back(std::move(game));
  }
  return true;
}

}  // namespace tavrin
