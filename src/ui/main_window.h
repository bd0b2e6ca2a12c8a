// The main window's private messages and the flags of its life that the rest of the program
// reads: closing, quiet replay of the record, the suppressed end-of-game report. Written by the
// main window (creation, painting, closing) and by the readers and builders that run through
// the record; read by game control, the mouse entry, the records and the thinking thread.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavrin {

// Private messages of the main window.
constexpr std::uint32_t MsgThinkingStarted = MsgUserBase + 1;
constexpr std::uint32_t MsgMoveDone = MsgUserBase + 2;
constexpr std::uint32_t MsgPonderStopped = MsgUserBase + 3;
constexpr std::uint32_t MsgStartThinking = MsgUserBase + 4;
constexpr std::uint32_t MsgIdle = MsgUserBase + 5;
constexpr std::uint32_t MsgDragStep = MsgUserBase + 6;       // lParam: the client point
constexpr std::uint32_t MsgRedrawPieces = MsgUserBase + 7;
constexpr std::uint32_t MsgPlaySound = MsgUserBase + 8;      // wParam: sound 1, 2 or 3
constexpr std::uint32_t MsgBuildBoard = MsgUserBase + 10;
constexpr std::uint32_t MsgRedrawCoordinates = MsgUserBase + 13;
constexpr std::uint32_t MsgResumeClick = MsgUserBase + 15;  // lParam: the client point

extern int Closing;            // 1 from the moment closing starts
extern int QuietReplay;        // 1 while the record is run through without showing it
extern int SuppressEndReport;  // -5 after creation, a file load or a new game; 0 after a repaint
extern int ModeBeforeSetup;    // the PlayMode to return to when Setup or Replay ends (0: none)
extern int ReplayJustEnded;    // a replay ran to its end; a right click replays again

// Puts the flags back to their start-up values.
void resetMainWindowState();

}  // namespace tavrin
