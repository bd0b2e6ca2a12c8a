// The two clocks and the time control: the digits shown in the toolbar strip, the computer's
// time per move and the tournament lock. Written by the one-second timer, the Time menu and
// new game; read by the toolbar strip, the search's time check and the records.
#pragma once

#include <atomic>
#include <cstdint>

namespace tavrin {

// Index of a side's clock in ClockDigits.
constexpr int WhiteClock = 0;
constexpr int BlackClock = 1;
// ClockDigits order: minutes tens, minutes units, seconds tens, seconds units.
constexpr int ClockDigitCount = 4;

// resetClocks kinds.
constexpr int ClockResetFullTime = 1;  // both clocks show MoveTimeSetting minutes
constexpr int ClockResetZero = 2;      // both clocks show 00:00

extern char ClockDigits[2][ClockDigitCount];
extern uint8_t MoveTimeSetting;    // seconds per move, or minutes per side in Tournament mode
extern std::atomic<int32_t> TimeLimit;  // seconds the current search may use
extern std::atomic<int32_t> TimeUsed;   // seconds since the current thinking thread started
extern uint8_t MovesLeftEstimate;  // Tournament: moves the computer expects still to make
extern uint8_t WhiteFlagFell;
extern uint8_t BlackFlagFell;
extern uint8_t TournamentLock;     // set by the first step of a Tournament game

// Sets both clocks by kind (ClockResetFullTime or ClockResetZero; other kinds change no
// digits) and repaints the toolbar strip.
void resetClocks(int kind);

// Puts every clock value back to its start-up state.
void resetClockState();

}  // namespace tavrin
