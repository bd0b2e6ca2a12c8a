// The variant and style being played, the thirteen rule flags they switch on, and the user's
// two overrides (who begins, number of men). applyVariantRules writes RuleSet (the file readers
// may restore a saved copy); the menu commands and the readers write Variant and Style. Every
// rule-dependent module reads RuleSet and never tests the variant code to decide a rule.
#pragma once

#include <cstdint>

namespace tavrin {

// Variant codes. They are stored in files and appear in command codes, so they keep these values.
constexpr int VariantCzech = 63;
constexpr int VariantSlovak = 44;
constexpr int VariantRussian = 60;
constexpr int VariantEnglish = 61;
constexpr int VariantBrazilian = 62;
constexpr int VariantThai = 64;
constexpr int VariantItalian = 65;
constexpr int VariantSpanish = 66;
constexpr int VariantArgentinian = 67;
constexpr int VariantPool = 68;
constexpr int VariantGerman = 69;
constexpr int VariantCentralSouthGerman = 70;
constexpr int VariantMyanmar = 77;
constexpr int VariantMalaysian = 78;

constexpr int StyleNormal = 11;
constexpr int StyleAnti = 36;

constexpr int VariantCount = 14;

// BeginsSetting values.
constexpr int BeginsDefault = 0;
constexpr int BeginsWhite = 1;
constexpr int BeginsBlack = 2;
// MenCountSetting values: note that 2 means eight and 1 means twelve.
constexpr int MenCountDefault = 0;
constexpr int MenCountTwelve = 1;
constexpr int MenCountEight = 2;

// The rule flags of a variant. All are 0 or 1 except qualityRule (0, 1 or 2). A plain value:
// the file readers keep a spare copy while they read and restore it afterwards.
struct RuleFlags {
  uint32_t kingCapturePriority = 0;
  uint32_t shortKings = 0;
  uint32_t menCaptureBackwards = 0;
  uint32_t continueAfterPromotion = 0;
  uint32_t blackBegins = 0;
  uint32_t kingStopsBehind = 0;
  uint32_t majorityCapture = 0;
  uint32_t capturedRemovedAtOnce = 0;
  uint32_t menCannotCaptureKings = 0;
  uint32_t qualityRule = 0;
  uint32_t eightMen = 0;
  uint32_t passThroughAsMan = 0;
  uint32_t preferKingCapturer = 0;

  bool operator==(const RuleFlags&) const = default;
};

// Everything fixed about one variant: its code, menu command, names, PDN game type and rules.
struct VariantInfo {
  int code;
  int menuId;
  const char* cliName;            // name accepted by tavrin-cli
  const char* englishTitle;       // window title, Normal style
  const char* englishAntiTitle;   // window title, Anti style
  const char* czechWord;          // Czech title word with diacritics (UTF-8)
  const char* czechWordPlain;     // the same without diacritics
  const char* announcement;       // "The Game is '...' variant", Normal style (English table)
  const char* antiAnnouncement;   // the same for Anti style
  const char* gameType;           // PDN GameType tag value
  const char* commentNormal;      // PDN comment token naming variant and style
  const char* commentAnti;
  RuleFlags rules;
};

// The fourteen variants in the order of the variant menu.
extern const VariantInfo VariantTable[VariantCount];

extern int Variant;           // current VariantCode, initially Czech
extern int Style;             // current StyleCode, initially Normal
extern RuleFlags RuleSet;     // rule flags of the current variant
extern int BeginsSetting;     // BeginsDefault, BeginsWhite or BeginsBlack
extern int MenCountSetting;   // MenCountDefault, MenCountTwelve or MenCountEight

// The row of VariantTable for code, or nullptr for a code not in the table.
const VariantInfo* findVariant(int code);

// The variant whose cliName, or decimal code, is name; nullptr when there is none.
const VariantInfo* findVariantByName(const char* name);

// Sets every RuleSet flag to the row of code, then applies the Begins and Number of Men
// overrides. An unknown code leaves the flags as they were and applies only the overrides.
// Does not change Variant: the caller stores the code.
void applyVariantRules(int code);

// Puts Variant, Style, RuleSet and the two settings back to their start-up values.
void resetVariantRules();

}  // namespace tavrin
