// Option parsing and position set-up for tavrin-cli.
#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "game/game_course.h"
#include "game/new_game.h"
#include "records/fen.h"
#include "rules/game_position.h"

namespace tavrin {

namespace {

bool parseCount(const char* text, int& value) {
  const char* end = text + std::strlen(text);
  auto [rest, fault] = std::from_chars(text, end, value);
  return fault == std::errc() && rest == end && value >= 0;
}

}  // namespace

bool parseCliOptions(int argc, char** argv, int first, CliOptions& options, std::string& error) {
  for (int i = first; i < argc; ++i) {
    std::string option = argv[i];
    if (option.rfind("--", 0) != 0) {
      options.arguments.push_back(option);
      continue;
    }
    if (option == "--divide" || option == "--classic" || option == "--classic-eval") {
      (option == "--divide"    ? options.divide
       : option == "--classic" ? options.classic
                               : options.classicEvaluation) = true;
      continue;
    }
    bool takesValue = option == "--variant" || option == "--style" || option == "--fen" ||
                      option == "--depth" || option == "--seconds";
    if (!takesValue) {
      error = "unknown option '" + option + "'";
      return false;
    }
    if (i + 1 >= argc) {
      error = "option " + option + " needs a value";
      return false;
    }
    const char* value = argv[++i];
    if (option == "--variant") {
      options.variant = findVariantByName(value);
      if (!options.variant) {
        error = std::string("unknown variant '") + value + "'";
        return false;
      }
    } else if (option == "--style") {
      if (std::strcmp(value, "normal") == 0) options.style = StyleNormal;
      else if (std::strcmp(value, "anti") == 0) options.style = StyleAnti;
      else {
        error = std::string("unknown style '") + value + "' (normal or anti)";
        return false;
      }
    } else if (option == "--fen") {
      options.hasFen = true;
      options.fen = value;
    } else {
      int& target = option == "--depth" ? options.depth : options.seconds;
      if (!parseCount(value, target)) {
        error = "option " + option + " needs a whole number, not '" + value + "'";
        return false;
      }
    }
  }
  return true;
}

bool setUpCliPosition(const CliOptions& options, std::string& error) {
  if (!options.variant) {
    error = "missing --variant";
    return false;
  }
  FenPosition position;
  if (options.hasFen && !readFen(options.fen, position, error)) return false;
  buildDirectionTable();
  Variant = options.variant->code;
  Style = options.style;
  applyVariantRules(Variant);
  startNewGame();
  if (!options.hasFen) return true;
  for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
    int32_t code = position.cells[cell];
    if (code == BlackMan && rowOf(cell) == 0) code = BlackKing;
    if (code == WhiteMan && rowOf(cell) == 7) code = WhiteKing;
    GameBoard[cell] = code;
  }
  SideToMove = position.side;
  CustomStart = 1;
  return true;
}

std::string squareName(int cell) {
  char name[2];
  writeSquareName(name, cell, SquareLetters::Small);
  return {name, 2};
}

}  // namespace tavrin
