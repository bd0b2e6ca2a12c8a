// The three sounds: a wooden click for a move, a bright chime for an announced win and a soft
// tone at the end of a game; 16-bit PCM mono at 22050 Hz, each well under a second.
#pragma once

#include <vector>

namespace tavrin::gen {

constexpr int SoundRate = 22050;

std::vector<double> makeMoveClick();
std::vector<double> makeWinChime();
std::vector<double> makeGameEndTone();

}  // namespace tavrin::gen
