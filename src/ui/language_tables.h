// The three built-in language tables and the text slots filled from them (UiText), the window
// titles (TitleTable, WindowTitle), the analysis labels, the Moves button faces and the file
// dialog filters. applyLanguage writes all of them; every window, menu and message box reads them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/platform.h"

namespace tavrin {

// Values of Language.
constexpr int LanguageCzech = 52;
constexpr int LanguageEnglish = 54;

// The system code page under which the Czech letters can be shown (table 1 is installed).
constexpr int CzechCodePage = 1250;

// The three built-in tables.
constexpr int TableCzech = 1;        // Czech with diacritics
constexpr int TableCzechPlain = 2;   // Czech without diacritics
constexpr int TableEnglish = 3;
constexpr int LanguageTableCount = 3;

// Slot counts and their length limits in characters. The texts are UTF-8, so a slot buffer holds
// four bytes per character and the terminating zero.
constexpr int TooltipSlotCount = 18;
constexpr int TooltipMaxChars = 30;
constexpr int MessageSlotCount = 79;
constexpr int MessageMaxChars = 300;
constexpr int MenuItemSlotCount = 67;
constexpr int MenuItemMaxChars = 100;
constexpr int PopupSlotCount = 12;
constexpr int PopupMaxChars = 100;
constexpr int AnalysisLabelMaxChars = 1;
constexpr int TitleCount = 28;
constexpr int TitleMaxChars = 60;

constexpr int slotBytes(int maxChars) { return 4 * maxChars + 1; }

// Tooltip slots by meaning (0..13 are the toolbar buttons in their order).
constexpr int TipMakeMove = 14;       // Make Move button in its Make Move look
constexpr int TipStopThinking = 15;   // Make Move button while the computer thinks
constexpr int TipReplay = 16;         // Replay button in its Replay look
constexpr int TipStopReplay = 17;     // Replay button while a replay runs

// Message and label slots by meaning. The variant messages are found by variantMessageSlot.
constexpr int TextWrongSystem = 0;          // "This program requires a different operating system!"
constexpr int TextGameFileFilter = 1;       // "Game file"
constexpr int TextPdnFileFilter = 2;        // "PDN file"
constexpr int TextAllFilesFilter = 3;       // "All files"
constexpr int TextTournamentCaption = 4;    // "Tavrin 9  Tournament"
// "It is necessary to start a New Game", carriage return, line feed and the text of slot 6.
constexpr int TextTournamentNewGame = 5;
constexpr int TextNoCheating = 6;           // "This Mode does not allow cheating!"
constexpr int TextPositionCaption = 7;      // "Tavrin 9  Position"
constexpr int TextSetupQuestion = 8;        // "Setup a Position?"
constexpr int TextNewGameQuestion = 9;      // "New Game?"
constexpr int TextGameError = 13;           // "In the Game there is an Error!"
constexpr int TextCaption = 14;             // "Tavrin 9"
constexpr int TextDrawOffer = 15;           // "I offer a Draw !"
constexpr int TextGameEndsIn = 16;          // "The Game ends in "
constexpr int TextMovesEnding = 17;         // " moves"
constexpr int TextMoveEnding = 18;          // " move"
constexpr int TextWinner = 19;              // "Winner: "
constexpr int TextWinnerWhite = 20;         // "White"
constexpr int TextWinnerBlack = 21;         // "Black"
constexpr int TextDraw = 22;                // "Draw !!!"
constexpr int TextWhiteTimeOut = 23;        // "End of time White!"
constexpr int TextBlackTimeOut = 24;        // "End of time Black!"
constexpr int TextInvalidPosition = 25;     // "The Position is not valid!"
constexpr int TextWrongGameType = 26;       // "The Game is not designed for this application!"
// "The File already exists. Do you want to overwrite it?"
constexpr int TextOverwriteQuestion = 27;
constexpr int TextBadDatabase = 28;         // "The Database is incorrect!"
constexpr int TextCannotSave = 29;          // "Unable to save file!"
constexpr int TextCannotOpen = 30;          // "Can not open file!"
constexpr int TextAnalysisTitle = 31;       // "Analysis"
constexpr int TextMovesTitle = 32;          // "Moves"
constexpr int TextEvent = 33;               // "Event"
constexpr int TextSite = 34;                // "Site"
constexpr int TextDate = 35;                // "Date"
constexpr int TextWhite = 36;               // "White"
constexpr int TextBlack = 37;               // "Black"
constexpr int TextWhiteClock = 38;          // "White Clock"
constexpr int TextBlackClock = 39;          // "Black Clock"
constexpr int TextRound = 40;               // "Round"
constexpr int TextWhiteElo = 41;            // "White Elo"
constexpr int TextBlackElo = 42;            // "Black Elo"
constexpr int TextPlayCount = 43;           // "Play Count"
constexpr int TextResult = 44;              // "Result"
constexpr int TextGameHeader = 45;          // "Game Header"
constexpr int TextOpenButton = 46;          // "Open"
constexpr int TextSaveButton = 47;          // "Save"
constexpr int TextStornoButton = 48;        // "Storno"
constexpr int TextSideToMove = 49;          // "The Move is"
constexpr int TextUnusedSlot = 59;
constexpr int TextVariantErases = 72;       // "This changing the Variant erases moves!"
constexpr int TextClearBoardQuestion = 73;  // "Do you want to clear the Game board?"
constexpr int TextTooManyPieces = 74;       // "The Player can have a maximum of 12 pieces!"

// Command ids of the menu items (and of Replay, which has no item).
constexpr int CmdNewGame = 40001;
constexpr int CmdExit = 40003;
constexpr int CmdMoves = 40005;
constexpr int CmdAnalysis = 40006;
constexpr int CmdInfinite = 40007;
constexpr int CmdOpenFolder = 40008;
constexpr int CmdCoordinates = 40009;
constexpr int CmdReplay = 40010;
constexpr int CmdMakeMove = 40011;
constexpr int CmdReverseBoard = 40012;
constexpr int CmdMoveBack = 40013;
constexpr int CmdStopThinking = 40014;
constexpr int CmdVariantCzech = 40015;
constexpr int CmdAnti = 40016;
constexpr int CmdPlayerPlayer = 40017;
constexpr int CmdPlayerComputer = 40018;
constexpr int CmdTournament = 40019;
constexpr int CmdToolbar = 40020;
constexpr int CmdVariantSlovak = 40021;
constexpr int CmdTime1 = 40022;
constexpr int CmdTime2 = 40023;
constexpr int CmdTime3 = 40024;
constexpr int CmdTime5 = 40025;
constexpr int CmdTime7 = 40026;
constexpr int CmdTime10 = 40027;
constexpr int CmdTime15 = 40028;
constexpr int CmdTime20 = 40029;
constexpr int CmdTime30 = 40030;
constexpr int CmdTime40 = 40031;
constexpr int CmdTime50 = 40032;
constexpr int CmdTime60 = 40033;
constexpr int CmdCzechLanguage = 40035;
constexpr int CmdTime4 = 40036;
constexpr int CmdTime6 = 40037;
constexpr int CmdTime8 = 40038;
constexpr int CmdTime9 = 40039;
constexpr int CmdEnglishLanguage = 40040;
constexpr int CmdTime25 = 40041;
constexpr int CmdPermanentBrain = 40042;
constexpr int CmdSound = 40043;
constexpr int CmdOpen = 40044;
constexpr int CmdSave = 40045;
constexpr int CmdExportPdn = 40046;
constexpr int CmdGameEndMessage = 40047;
constexpr int CmdVariantRussian = 40048;
constexpr int CmdSetupPosition = 40049;
constexpr int CmdImportPdn = 40050;
constexpr int CmdVariantEnglish = 40051;
constexpr int CmdAbout = 40052;
constexpr int CmdVariantBrazilian = 40053;
constexpr int CmdComputerComputer = 40054;
constexpr int CmdVariantThai = 40055;
constexpr int CmdMirrorBoard = 40056;
constexpr int CmdVariantItalian = 40057;
constexpr int CmdVariantSpanish = 40058;
constexpr int CmdVariantArgentinian = 40059;
constexpr int CmdVariantGerman = 40060;
constexpr int CmdVariantPool = 40061;
constexpr int CmdVariantCentralSouthGerman = 40062;
constexpr int CmdBeginsDefault = 40063;
constexpr int CmdBeginsWhite = 40064;
constexpr int CmdBeginsBlack = 40065;
constexpr int CmdMenDefault = 40066;
constexpr int CmdMenEight = 40067;
constexpr int CmdMenTwelve = 40068;
constexpr int CmdNormal = 40069;
constexpr int CmdVariantMyanmar = 40070;
constexpr int CmdVariantMalaysian = 40071;
constexpr int FirstCommandId = 40001;
constexpr int LastCommandId = 40071;

// Bitmap ids of the four faces (normal, hover, pressed, disabled) of the toolbar's Moves button.
constexpr int MovesFacesCzech[4] = {185, 186, 187, 203};    // letter T, tables 1 and 2
constexpr int MovesFacesEnglish[4] = {231, 232, 233, 234};  // letter M, table 3

constexpr int ThinkingLockCount = 53;
constexpr int TournamentUnlockCount = 8;

// The text of one slot in each table: index 0 is table 1, 1 table 2, 2 table 3.
struct SlotTexts {
  const char* text[LanguageTableCount];
};

struct MenuItemRow {
  int commandId;
  SlotTexts texts;
};

// Where a popup sits in the menu tree: its top-level position and, for a popup inside another,
// its position there (-1 for a top-level popup).
struct PopupPosition {
  int topLevel;
  int item;
};

// The text slots the program reads. Menu-item slot n (1..67) is menuItems[n - 1].
struct UiTextSlots {
  char tooltips[TooltipSlotCount][slotBytes(TooltipMaxChars)];
  char messages[MessageSlotCount][slotBytes(MessageMaxChars)];
  char menuItems[MenuItemSlotCount][slotBytes(MenuItemMaxChars)];
  char popups[PopupSlotCount][slotBytes(PopupMaxChars)];
  char analysisDepthLabel[slotBytes(AnalysisLabelMaxChars)];
  char analysisScoreLabel[slotBytes(AnalysisLabelMaxChars)];
};

// The built-in tables, in the shape they are written: one row per slot.
extern const SlotTexts TooltipRows[TooltipSlotCount];
extern const SlotTexts MessageRows[MessageSlotCount];
extern const MenuItemRow MenuItemRows[MenuItemSlotCount];
extern const SlotTexts PopupRows[PopupSlotCount];
extern const PopupPosition PopupPositions[PopupSlotCount];
extern const SlotTexts AnalysisDepthLabels;
extern const SlotTexts AnalysisScoreLabels;
// Table 3's text of the Czech language item when the code page cannot show the letter Č.
extern const char* const CzechItemWithoutDiacritics;

// Items greyed while the computer thinks, and the part of them enabled again in Tournament mode.
extern const int ThinkingLockItems[ThinkingLockCount];
extern const int TournamentUnlockItems[TournamentUnlockCount];

extern UiTextSlots UiText;
extern int InstalledTable;                 // table last installed, 0 before the first
extern const char* TitleTable[TitleCount];  // titles of the installed table
extern const char* WindowTitle;            // the TitleTable entry of Variant and Style
extern int MovesButtonFaces[4];            // bitmap ids of the Moves button's faces
// The filters of the three file dialogs, in the installed language.
extern std::vector<FileFilter> GameFileFilters;  // "&Save"
extern std::vector<FileFilter> PdnFileFilters;   // "&Import PDN", "&Export PDN"
extern std::vector<FileFilter> OpenAnyFilters;   // "&Open"

// The table to install for Language under the system code page.
int languageTableFor(int language, int codePage);

// Number of characters (code points) of a UTF-8 text.
int utf8Length(const char* text);

// Copies src into dest (destBytes bytes), keeping at most maxChars characters and never cutting a
// character in two. dest always ends with a zero.
void copySlotText(char* dest, std::size_t destBytes, const char* src, int maxChars);

// Index in slot order (0 for slot 1) of the menu item with commandId, or -1 when it has none.
int menuItemIndex(int commandId);

// The installed text of the menu item with commandId, or "" when it has none.
const char* menuItemSlotText(int commandId);

// Message slot of the "The Game is '...' variant" text of a variant and style, -1 for an
// unknown variant.
int variantMessageSlot(int variant, int style);

// TitleTable index of a variant and style: 27 - k for Normal and 13 - k for Anti, k being the
// variant's place in title order. -1 for an unknown variant.
int titleIndex(int variant, int style);

// Title of a variant and style in a table (1..3), built from the variant table; "" when unknown.
const char* titleText(int table, int variant, int style);

// The text a table gives the menu item of slot index (0-based) under the code page: table 3's
// Czech item depends on whether the code page can show the letter Č.
const char* tableMenuItemText(int table, int index, int codePage);

// The data part of installing a table (1..3; any other number installs the English table):
// fills the slots, points TitleTable at the table's titles, sets WindowTitle for Variant and
// Style, the analysis labels, the Moves faces and the three file filters.
void installLanguageTexts(int table, int codePage);

// Gives every popup (by its position) and every menu item (by its command id) of menu the text
// of its slot; each item keeps its check mark and its grey state.
void renameMenu(MenuId menu);

// Installs a table under the system's code page and renames menu, the main window's menu.
// Shows neither the title nor the menu bar: the callers do.
void applyLanguage(int table, MenuId menu);

// Greys the game-changing items of menu while the computer thinks or a replay runs.
void disableMenuWhileThinking(MenuId menu);

// Enables "&Moves" and the items greyed while thinking; in Tournament mode only those of them
// that the tournament allows.
void enableMenuAfterThinking(MenuId menu);

// Empties every slot and title: the state before the first applyLanguage.
void resetLanguageTables();

}  // namespace tavrin
