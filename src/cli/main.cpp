// tavrin-cli: drives the program's rules, engine and records without a window.
#include <cstdio>
#include <cstring>

#include "cli/commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);  // the arguments after the command name
  const char* usage;
};

// One line per command.
const Command Commands[] = {
    {"moves", tavrin::runMovesCommand, "moves   --variant V [--style normal|anti] [--fen F]"},
    {"perft", tavrin::runPerftCommand,
     "perft   --variant V [--style normal|anti] [--fen F] --depth N [--divide]"},
    {"analyse", tavrin::runAnalyseCommand, "analyse --variant V [--style S] [--fen F] (--depth N | --seconds S) [--classic] [--classic-eval]"},
    {"bench", tavrin::runBenchCommand, "bench   [--depth N] [--classic] [--classic-eval]"},
    {"pdn-check", tavrin::runPdnCheckCommand, "pdn-check FILE [--variant V]"},
    {"engine", tavrin::runEngineCommand, "engine  [--variant V] [--style S] [--classic] [--classic-eval] (line protocol on stdin)"},
    {"match", tavrin::runMatchCommand,
     "match   --engine-a CMD --engine-b CMD --variant V [--style S] [--games N]\n"
     "          [--seconds T | --depth D] [--concurrency K] [--openings FILE] [--sprt E0,E1]\n"
     "          [--max-moves PLIES] [--adjudicate MOVES] [--move-timeout MS] [--games-out FILE]"},
    {"tune", tavrin::runTuneCommand,
     "tune    --variant V [--iterations N] [--step S] [--first-ply P] FILE..."},
    {"openings", tavrin::runOpeningsCommand,
     "openings --variant V [--style S] [--plies N] [--depth D] [--margin M]"},
    {"pdn-convert", tavrin::runPdnConvertCommand, "pdn-convert IN OUT [--variant V]"},
};

int printHelp() {
  std::puts("usage: tavrin-cli COMMAND [options]\n       tavrin-cli --version\ncommands:\n  help");
  for (const Command& command : Commands) std::printf("  %s\n", command.usage);
  std::puts(
      "V is a variant name (czech, slovak, russian, english, brazilian, thai, italian, spanish,\n"
      "argentinian, pool, german, central-south-german, myanmar, malaysian) or its code;\n"
      "F is a position such as W:Wa1,c1,Kb2:Bb8,d8.");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0)
    return printHelp();
  if (std::strcmp(argv[1], "--version") == 0) {
    std::puts("tavrin-cli " TAVRIN_VERSION);
    return 0;
  }
  for (const Command& command : Commands)
    if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 2, argv + 2);
  std::fprintf(stderr, "tavrin-cli: unknown command '%s'\n", argv[1]);
  return 2;
}
