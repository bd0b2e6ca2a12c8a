// The toolbar strip: its buttons, looks, tooltips, clocks and move counter.
#include "ui/toolbar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/clocks.h"
#include "game/play_modes.h"
#include "game/position_history.h"
#include "ids/ui_ids.h"
#include "records/settings_file.h"
#include "rules/variants.h"
#include "ui/commands.h"
#include "ui/language_tables.h"
#include "ui/main_window.h"
#include "ui/ui_state.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

namespace {

constexpr const char* ToolbarTitle = "Hodiny";
constexpr int BackgroundBitmap = 136;
constexpr int WhiteClockManBitmap = 183;
constexpr int BlackClockManBitmap = 184;
constexpr int StopThinkingDisabledImage = 200;
constexpr int MakeMoveDisabledFace = 206;
constexpr int TooltipPadding = 6;
constexpr int TooltipOffsetX = 12;
constexpr int TooltipOffsetY = 18;
constexpr int HotTop = 5;
constexpr int HotBottom = 25;
constexpr Colour CounterColour = rgb(255, 255, 0);
constexpr Colour ClockColour = rgb(0, 255, 128);
const Font StripFont{"Courier New", -12, false};

// Images by look: normal, hover, pressed, disabled (button 9's disabled face is
// MakeMoveDisabledImage; button 12 has Czech and English faces).
constexpr int ButtonImages[ToolbarButtonCount][4] = {
    {137, 138, 140, 191}, {141, 143, 144, 192}, {145, 146, 147, 193}, {148, 149, 150, 194},
    {151, 152, 153, 195}, {157, 158, 159, 197}, {154, 155, 156, 196}, {165, 166, 167, 198},
    {168, 169, 170, 199}, {174, 175, 176, 206}, {177, 178, 179, 201}, {180, 181, 182, 202},
    {185, 186, 187, 203}, {188, 189, 190, 204},
};
constexpr int StopReplayImages[4] = {162, 163, 164, 205};
constexpr int StopThinkingImages[3] = {171, 172, 173};
constexpr int EnglishMovesImages[4] = {231, 232, 233, 234};

// Buttons 7, 8, 10 and 11 send keys: go to start, move back, move forward, go to end.
constexpr int ButtonKeys[ToolbarButtonCount] = {0, 0, 0, 0, 0, 0, 0, KeyDown, KeyLeft, 0,
                                                KeyRight, KeyUp, 0, 0};

constexpr int ButtonReplay = 6;
constexpr int ButtonGoToStart = 7;
constexpr int ButtonMoveBack = 8;
constexpr int ButtonMakeMove = 9;
constexpr int ButtonMoveForward = 10;
constexpr int ButtonGoToEnd = 11;
constexpr int ButtonMoves = 12;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Module state

ToolbarButton ToolbarButtons[ToolbarButtonCount];
int MakeMoveShowsStop = 0;
int ReplayShowsStop = 0;
int MakeMoveDisabledImage = StopThinkingDisabledImage;
int HoveredButton = -1;
int ReleasedOnButton = -1;

namespace {

int PressedButton = -1;

// ---------------------------------------------------------------------------------------------
// Functions

bool stripShown() { return ToolbarShown == 1 && ToolbarWindow != NoWindow && windowExists(ToolbarWindow); }

bool computerThinks() { return EngineState == EngineThinking; }

// The pointer's place on the strip now.
Point pointerOnStrip() { return screenToClient(ToolbarWindow, cursorPosition()); }

void drawBitmapAt(Bitmap& target, int resourceId, int x, int y) {
  Bitmap picture;
  if (!loadBitmapResource(resourceId, picture)) return;
  blit(target, x, y, picture.width, picture.height, picture, 0, 0);
}

void setLook(int button, int look) {
  if (button < 0 || button >= ToolbarButtonCount || ToolbarButtons[button].look == look) return;
  ToolbarButtons[button].look = look;
  repaintToolbar();
}

// The look a button under the pointer takes: hover when it can be used, disabled otherwise.
int pointerLook(int button) {
  if (button == ButtonMakeMove && !toolbarButtonAvailable(button))
    MakeMoveDisabledImage =
        PlayMode == ModeTournament && computerThinks() ? StopThinkingDisabledImage : MakeMoveDisabledFace;
  return toolbarButtonAvailable(button) ? LookHover : LookDisabled;
}

void closeTooltip(int button) {
  ToolbarButton& b = ToolbarButtons[button];
  if (b.tooltip != NoWindow && windowExists(b.tooltip)) destroyWindow(b.tooltip);
  b.tooltip = NoWindow;
  if (MainWindow != NoWindow && windowExists(MainWindow)) invalidateWindow(MainWindow);
}

void cancelTooltipTimer(WindowId window, int button) {
  killTimer(window, TooltipTimerId);
  if (button >= 0) ToolbarButtons[button].tooltipPending = 0;
}

// The pointer left the button it was on: the button gets its normal look back.
void leaveButton(WindowId window) {
  if (HoveredButton < 0) return;
  ToolbarButtons[HoveredButton].hoverWatch = 0;
  cancelTooltipTimer(window, HoveredButton);
  killTimer(window, HoverTimerId);
  if (PressedButton != HoveredButton) setLook(HoveredButton, LookNormal);
  HoveredButton = -1;
}

void pointerMoved(WindowId window, int x, int y) {
  const int button = toolbarButtonAt(x, y);
  if (button != HoveredButton) leaveButton(window);
  if (button < 0) return;
  if (button != HoveredButton) {
    HoveredButton = button;
    ToolbarButtons[button].tooltipPending = 1;
    setTimer(window, TooltipTimerId, TooltipDelayMs);
  }
  ToolbarButtons[button].hoverWatch = 1;
  setTimer(window, HoverTimerId, HoverPeriodMs);
  if (PressedButton != button) setLook(button, pointerLook(button));
}

void hoverWatchTick(WindowId window) {
  const Point p = pointerOnStrip();
  if (HoveredButton >= 0 && toolbarButtonAt(p.x, p.y) == HoveredButton) return;
  leaveButton(window);
}

// The tooltip opens beside the pointer when it still rests on the button and the board's window
// is the active one; the board's window stays active.
void tooltipTick(WindowId window) {
  killTimer(window, TooltipTimerId);
  if (HoveredButton < 0 || !ToolbarButtons[HoveredButton].tooltipPending) return;
  ToolbarButton& b = ToolbarButtons[HoveredButton];
  b.tooltipPending = 0;
  const Point p = pointerOnStrip();
  if (toolbarButtonAt(p.x, p.y) != HoveredButton || activeWindow() != MainWindow) return;
  const Point screen = cursorPosition();
  if (b.tooltip != NoWindow) closeTooltip(HoveredButton);
  b.tooltip = createTooltip(window, {screen.x + TooltipOffsetX, screen.y + TooltipOffsetY},
                            b.tooltipSize, UiText.tooltips[HoveredButton]);
  setActiveWindow(MainWindow);
  setTimer(window, TooltipCloseTimerId, TooltipClosePeriodMs);
}

void tooltipCloseTick(WindowId window) {
  const Point p = pointerOnStrip();
  const int under = toolbarButtonAt(p.x, p.y);
  bool open = false;
  for (int i = 0; i < ToolbarButtonCount; ++i) {
    if (ToolbarButtons[i].tooltip == NoWindow) continue;
    if (under == i) {
      open = true;
      continue;
    }
    closeTooltip(i);
  }
  if (!open) killTimer(window, TooltipCloseTimerId);
}

// A press on a usable button: pressed look for 100 ms and its command (or key) to the board's
// window.
void buttonPressed(WindowId window, int x, int y) {
  const int button = toolbarButtonAt(x, y);
  if (button < 0 || !toolbarButtonAvailable(button)) return;
  PressedButton = button;
  setLook(button, LookPressed);
  setTimer(window, PressTimerId, PressPeriodMs);
  cancelTooltipTimer(window, button);
  if (ButtonKeys[button] != 0)
    postMessage(MainWindow, MsgKeyDown, ButtonKeys[button]);
  else
    postMessage(MainWindow, MsgCommand, toolbarButtonCommand(button));
}

void pressTick(WindowId window) {
  killTimer(window, PressTimerId);
  const int button = PressedButton;
  PressedButton = -1;
  if (button < 0) return;
  setLook(button, toolbarButtonAvailable(button) ? LookHover : LookDisabled);
}

void buttonReleased(int x, int y) {
  ReleasedOnButton = toolbarButtonAt(x, y);
  if (ReleasedOnButton < 0 && MainWindow != NoWindow)
    postMessage(MainWindow, MsgLeftButtonUp, 0, makePointParam(x, y));
}

// A refresh request: the button under the pointer shows the disabled look when its command has
// just become unavailable. Nothing is sent.
void refreshButtonUnderPointer() {
  const Point p = pointerOnStrip();
  const int button = toolbarButtonAt(p.x, p.y);
  if (button < 0 || button == PressedButton) return;
  if (!toolbarButtonAvailable(button)) setLook(button, LookDisabled);
  else if (ToolbarButtons[button].look == LookDisabled) setLook(button, LookHover);
}

int scaledPixels(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

void drawClock(Bitmap& strip, int side, int x, const Font& font, double scale) {
  const char* digits = ClockDigits[side];
  char text[6] = {digits[0], digits[1], ':', digits[2], digits[3], '\0'};
  drawText(strip, scaledPixels(x, scale), scaledPixels(ClockY, scale), text, font, ClockColour, true, ColourBlack);
}

// Everything is drawn into a copy of the background, then shown at once.
void paintStrip(WindowId window) {
  Bitmap strip;
  if (!loadBitmapResource(BackgroundBitmap, strip)) strip = createBitmap(BoardPixels, ToolbarHeight);
  drawClocksPanelText(strip, 1.0);
  drawBitmapAt(strip, WhiteClockManBitmap, clockManX(White), ButtonImageY);
  drawBitmapAt(strip, BlackClockManBitmap, clockManX(Black), ButtonImageY);
  for (int i = 0; i < ToolbarButtonCount; ++i)
    drawBitmapAt(strip, toolbarButtonImage(i, ToolbarButtons[i].look), ButtonImageX[i], ButtonImageY);
  Bitmap& surface = windowSurface(window);
  blit(surface, 0, 0, strip.width, strip.height, strip, 0, 0);
  presentSurface(window, Rect{0, 0, strip.width, strip.height});
}

void measureTooltips() {
  for (int i = 0; i < ToolbarButtonCount; ++i) {
    const Size text = textExtent(UiText.tooltips[i], StripFont);
    ToolbarButtons[i].tooltipSize = {text.width + TooltipPadding, text.height + TooltipPadding};
  }
}

void clearButtons() {
  for (ToolbarButton& button : ToolbarButtons) button = ToolbarButton{};
  HoveredButton = -1;
  PressedButton = -1;
  ReleasedOnButton = -1;
}

void stripCreated(WindowId window) {
  ToolbarWindow = window;
  checkMenuItem(CmdToolbar, true);
  ToolbarShown = 1;
  setClientSize(MainWindow, BoardPixels, BoardPixels + ToolbarHeight);
  if (windowExists(MainWindow)) invalidateWindow(MainWindow);
  if (computerThinks()) showStopThinkingFace(true);
  if (PlayMode == ModeReplay) showStopReplayFace(true);
  showCursorShape(window, computerThinks() ? CursorWait : CursorNormal);
  clearButtons();
  measureTooltips();
}

void stripDestroyed(WindowId window) {
  for (int i = 0; i < ToolbarButtonCount; ++i)
    if (ToolbarButtons[i].tooltip != NoWindow) closeTooltip(i);
  for (int timer : {HoverTimerId, TooltipTimerId, TooltipCloseTimerId, PressTimerId}) killTimer(window, timer);
  clearButtons();
  ToolbarShown = 0;
  ToolbarWindow = NoWindow;
  if (windowExists(MainWindow)) {
    setClientSize(MainWindow, BoardPixels, BoardPixels);
    invalidateWindow(MainWindow);
  }
  checkMenuItem(CmdToolbar, false);
}

void stripTimer(WindowId window, std::int64_t timer) {
  switch (timer) {
    case HoverTimerId: hoverWatchTick(window); break;
    case TooltipTimerId: tooltipTick(window); break;
    case TooltipCloseTimerId: tooltipCloseTick(window); break;
    case PressTimerId: pressTick(window); break;
    default: break;
  }
}

}  // namespace

int toolbarButtonAt(int x, int y) {
  if (y < HotTop || y > HotBottom) return -1;
  for (int i = 0; i < ToolbarButtonCount; ++i)
    if (x >= ButtonImageX[i] + 1 && x <= ButtonImageX[i] + ButtonImageSize - 1) return i;
  return -1;
}

int toolbarButtonCommand(int button) {
  switch (button) {
    case 0: return CmdNewGame;
    case 1: return CmdOpen;
    case 2: return CmdSave;
    case 3: return PlayMode == ModeSetup && modeCommandOf(ModeBeforeSetup) != 0
                       ? modeCommandOf(ModeBeforeSetup)
                       : CmdSetupPosition;
    case 4: return Style == StyleAnti ? CmdNormal : CmdAnti;
    case 5: return CmdReverseBoard;
    case 6: return CmdReplay;
    case 9: return MakeMoveShowsStop ? CmdStopThinking : CmdMakeMove;
    case 12: return CmdMoves;
    case 13: return CmdAnalysis;
    default: return 0;
  }
}

bool toolbarButtonAvailable(int button) {
  const bool thinking = computerThinks();
  switch (button) {
    case ButtonReplay:
      if (PlayMode == ModeTournament || HistoryEnd == 0 || ReplayJustEnded) return false;
      return !thinking || PlayMode == ModeReplay;
    case ButtonGoToStart:
    case ButtonMoveBack:
      return HistoryLength != 0 && !thinking && PlayMode != ModeTournament && PlayMode != ModeReplay;
    case ButtonMoveForward:
    case ButtonGoToEnd:
      return HistoryLength < HistoryEnd && !thinking && PlayMode != ModeReplay;
    default:
      return button >= 0 && button < ToolbarButtonCount && menuItemEnabled(toolbarButtonCommand(button));
  }
}

int toolbarButtonImage(int button, int look) {
  if (button < 0 || button >= ToolbarButtonCount || look < LookNormal || look > LookDisabled) return 0;
  if (button == ButtonReplay && ReplayShowsStop) return StopReplayImages[look];
  if (button == ButtonMakeMove) {
    if (look == LookDisabled) return MakeMoveDisabledImage;
    return MakeMoveShowsStop ? StopThinkingImages[look] : ButtonImages[button][look];
  }
  if (button == ButtonMoves && Language == LanguageEnglish) return EnglishMovesImages[look];
  return ButtonImages[button][look];
}

// Moves numbered as the record counts them: the first byte of the record is the side that did
// not make the first move (2 when White began or nothing was played yet, 1 when Black began).
int toolbarMoveNumber() {
  const int entries = HistoryLength / HistoryEntryBytes;
  return PositionHistory[0] == White ? (entries + 2) / 2 : (entries + 1) / 2;
}

void drawClocksPanelText(Bitmap& strip, double scale) {
  Font font = StripFont;
  font.height = -std::max(1, scaledPixels(-StripFont.height, scale));
  char counter[8];
  std::snprintf(counter, sizeof counter, "%03d", toolbarMoveNumber() % 1000);
  drawText(strip, scaledPixels(CounterX, scale), scaledPixels(ClockY, scale), counter, font, CounterColour);
  const bool reversed = BoardReversed == -1;
  drawClock(strip, WhiteClock, reversed ? RightClockX : LeftClockX, font, scale);
  drawClock(strip, BlackClock, reversed ? LeftClockX : RightClockX, font, scale);
}

int clockManX(int side) {
  const bool onLeft = (side == White) == (BoardReversed != -1);
  return onLeft ? LeftManX : RightManX;
}

void repaintToolbar() {
  if (stripShown()) invalidateWindow(ToolbarWindow);
}

void toolbarStepBegins() {
  if (stripShown()) sendMessage(ToolbarWindow, MsgToolbarStepRefresh);
}

void refreshToolbarButtons() {
  if (stripShown()) sendMessage(ToolbarWindow, MsgToolbarRefresh);
}

void showStopThinkingFace(bool stopThinking) {
  MakeMoveShowsStop = stopThinking ? 1 : 0;
  std::strcpy(UiText.tooltips[ButtonMakeMove], UiText.tooltips[stopThinking ? TipStopThinking : TipMakeMove]);
  if (!stopThinking) MakeMoveDisabledImage = MakeMoveDisabledFace;
  repaintToolbar();
}

void showStopReplayFace(bool stopReplay) {
  ReplayShowsStop = stopReplay ? 1 : 0;
  std::strcpy(UiText.tooltips[ButtonReplay], UiText.tooltips[stopReplay ? TipStopReplay : TipReplay]);
  repaintToolbar();
}

std::int64_t ToolbarWindowProc(WindowId window, std::uint32_t message, std::int64_t value,
                               std::int64_t detail) {
  switch (message) {
    case MsgCreate: stripCreated(window); return 0;
    case MsgDestroy: stripDestroyed(window); return 0;
    case MsgPaint: paintStrip(window); return 0;
    case MsgKeyDown: postMessage(MainWindow, MsgKeyDown, value, detail); return 0;
    case MsgTimer: stripTimer(window, value); return 0;
    case MsgMouseMove: pointerMoved(window, pointParamX(detail), pointParamY(detail)); return 0;
    case MsgLeftButtonDown: buttonPressed(window, pointParamX(detail), pointParamY(detail)); return 0;
    case MsgLeftButtonUp: buttonReleased(pointParamX(detail), pointParamY(detail)); return 0;
    case MsgToolbarRefresh:
    case MsgToolbarThinkingRefresh:
    case MsgToolbarReplayRefresh:
    case MsgToolbarStepRefresh: refreshButtonUnderPointer(); return 0;
    default: return defaultWindowProc(window, message, value, detail);
  }
}

void createToolbarWindow(WindowId mainWindow) {
  WindowSpec windowSpec;
  windowSpec.className = ToolbarClassName;
  windowSpec.title = ToolbarTitle;
  windowSpec.kind = WindowKind::Child;
  windowSpec.parent = mainWindow;
  windowSpec.x = 0;
  windowSpec.y = 0;
  windowSpec.width = BoardPixels;
  windowSpec.height = ToolbarHeight;
  windowSpec.toolWindow = true;
  windowSpec.topmost = true;
  createWindow(windowSpec);
}

void closeToolbarWindow() {
  if (ToolbarWindow != NoWindow && windowExists(ToolbarWindow)) destroyWindow(ToolbarWindow);
}

void resetToolbarState() {
  clearButtons();
  MakeMoveShowsStop = 0;
  ReplayShowsStop = 0;
  MakeMoveDisabledImage = StopThinkingDisabledImage;
}

}  // namespace tavrin
