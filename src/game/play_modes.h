// The play mode: who plays which side, Setup and Replay. Written by the Mode menu commands and
// the settings reader; read by the course of a game, new game set-up, the clocks and the
// front end. The thinking thread that serves the computer's modes lives beside it later.
#pragma once

namespace tavrin {

// PlayMode values. They are stored in the settings file, so they keep these codes.
constexpr int ModePlayerPlayer = 1;
constexpr int ModePlayerComputer = 2;
constexpr int ModeTournament = 3;
constexpr int ModeSetup = 4;
constexpr int ModeReplay = 5;
constexpr int ModeComputerComputer = 79;

extern int PlayMode;

// Puts PlayMode back to its start-up value (Player-Computer).
void resetPlayModes();

}  // namespace tavrin
