// The tavrin-cli commands. Each takes the arguments after its name and returns the exit
// status; errors go to standard error.
#pragma once

namespace tavrin {

// moves --variant V [--style normal|anti] [--fen F]: the referee's list for the side to move.
int runMovesCommand(int argc, char** argv);

// perft --variant V [--style S] [--fen F] --depth N [--divide]: complete turns per depth with the
// engine's generator, the speed, and with --divide the count below each root turn.
int runPerftCommand(int argc, char** argv);
// analyse --variant V [--style S] [--fen F] (--depth N | --seconds S): the deepening loop's
// analysis lines, then the move found and its score.
int runAnalyseCommand(int argc, char** argv);

// bench [--depth N]: the fixed benchmark positions, their node counts and the speed.
int runBenchCommand(int argc, char** argv);

// pdn-check FILE [--variant V]: replays every game of a PDN file through the PDN reader, one
// line per game, and a summary line; exit status 0 when every game replays.
int runPdnCheckCommand(int argc, char** argv);

// engine [--variant V] [--style S] [options]: the engine behind the line protocol on standard
// input and output (see the README); exit status 0 after quit or the end of the input.
int runEngineCommand(int argc, char** argv);

// match --engine-a CMD --engine-b CMD --variant V [...]: two engine commands play each other
// over an opening set; prints the result and the Elo difference with its interval.
int runMatchCommand(int argc, char** argv);

// openings --variant V [--style S] [--plies N] [--depth D] [--margin M]: every start of N turns
// that a search to depth D scores within M of equal, one a line, for match --openings.
int runOpeningsCommand(int argc, char** argv);

// pdn-convert IN OUT [--variant V]: writes every game of IN that the PDN reader reads into OUT
// in the standard form of Export PDN, one line per game and a summary line; exit status 0 when
// every game was converted.
int runPdnConvertCommand(int argc, char** argv);

// tune --variant V [--iterations N] [--step S] [--first-ply P] FILE...: fits the Modern
// evaluation's weights of V's family to the games of match --games-out files and prints them.
int runTuneCommand(int argc, char** argv);

}  // namespace tavrin
