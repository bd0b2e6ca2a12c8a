// Clock digits and time-control state.
#include "game/clocks.h"

#include "ui/toolbar.h"

namespace tavrin {

char ClockDigits[2][ClockDigitCount] = {{'0', '0', '0', '0'}, {'0', '0', '0', '0'}};
uint8_t MoveTimeSetting = 3;
std::atomic<int32_t> TimeLimit{0};
std::atomic<int32_t> TimeUsed{0};
uint8_t MovesLeftEstimate = 45;
uint8_t WhiteFlagFell = 0;
uint8_t BlackFlagFell = 0;
uint8_t TournamentLock = 0;

namespace {

void setClock(char* digits, int minutes) {
  digits[0] = static_cast<char>('0' + minutes / 10 % 10);
  digits[1] = static_cast<char>('0' + minutes % 10);
  digits[2] = '0';
  digits[3] = '0';
}

}  // namespace

void resetClocks(int kind) {
  if (kind == ClockResetFullTime || kind == ClockResetZero) {
    int minutes = kind == ClockResetFullTime ? MoveTimeSetting : 0;
    setClock(ClockDigits[WhiteClock], minutes);
    setClock(ClockDigits[BlackClock], minutes);
  }
  repaintToolbar();
}

void resetClockState() {
  setClock(ClockDigits[WhiteClock], 0);
  setClock(ClockDigits[BlackClock], 0);
  MoveTimeSetting = 3;
  TimeLimit = 0;
  TimeUsed = 0;
  MovesLeftEstimate = 45;
  WhiteFlagFell = 0;
  BlackFlagFell = 0;
  TournamentLock = 0;
}

}  // namespace tavrin
