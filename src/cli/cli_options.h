// Options shared by the tavrin-cli commands and the set-up of the position they work on.
// No module state of its own: each command parses into a CliOptions and sets up the game
// position (GameBoard, SideToMove, Variant, Style, RuleSet) from it.
#pragma once

#include <string>
#include <vector>

#include "rules/variants.h"

namespace tavrin {

struct CliOptions {
  const VariantInfo* variant = nullptr;  // --variant NAME|CODE
  int style = StyleNormal;               // --style normal|anti
  bool hasFen = false;                   // --fen F
  std::string fen;
  int depth = -1;                        // --depth N
  int seconds = -1;                      // --seconds S
  bool divide = false;                   // --divide
  bool classic = false;                  // --classic: search with the Classic engine
  bool classicEvaluation = false;        // --classic-eval: the default engine scores as Classic
  std::vector<std::string> arguments;    // everything that is not an option, in order
};

// Parses argv[first..argc). Returns false with a message in error for an unknown option, a
// missing or bad value, an unknown variant or style.
bool parseCliOptions(int argc, char** argv, int first, CliOptions& options, std::string& error);

// Makes the options' variant and style current (Variant, Style, RuleSet) and sets up a new
// game; with a FEN the board and the side to move then come from it (a man on its last row is
// taken as a king, as the PDN reader does). Returns false with a message in error when there
// is no variant or the FEN is malformed.
bool setUpCliPosition(const CliOptions& options, std::string& error);

// The coordinate name of a cell, "a1".."h8".
std::string squareName(int cell);

}  // namespace tavrin
