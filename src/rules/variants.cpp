// Variant table, current variant and style, and the rule set they select.
#include "rules/variants.h"

#include <cstdlib>
#include <cstring>

namespace tavrin {

namespace {

// Rule rows in the column order of RuleFlags:
// kingCapturePriority, shortKings, menCaptureBackwards, continueAfterPromotion, blackBegins,
// kingStopsBehind, majorityCapture, capturedRemovedAtOnce, menCannotCaptureKings, qualityRule,
// eightMen, passThroughAsMan, preferKingCapturer.
constexpr RuleFlags CzechRules{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr RuleFlags SlovakRules{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
constexpr RuleFlags RussianRules{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr RuleFlags EnglishRules{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr RuleFlags BrazilianRules{0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0};
constexpr RuleFlags ThaiRules{0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0};
constexpr RuleFlags ItalianRules{0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 0, 0, 1};
constexpr RuleFlags SpanishRules{0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0};
constexpr RuleFlags ArgentinianRules{0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0};
constexpr RuleFlags PoolRules{0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0};
constexpr RuleFlags GermanRules{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr RuleFlags CentralSouthGermanRules{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr RuleFlags MyanmarRules{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
constexpr RuleFlags MalaysianRules{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};

}  // namespace

const VariantInfo VariantTable[VariantCount] = {
    {VariantBrazilian, 40053, "brazilian", "Tavrin 9.0 - Brazilian Checkers",
     "Tavrin 9.0 - Anti Brazilian Checkers", "Brazilská Dáma", "Brazilska Dama",
     "The Game is 'Brazilian' variant", "The Game is 'Anti Brazilian' variant",
     "26,W,8,8,A0,0", "{Brazilian_Checkers}", "{Anti_Brazilian_Checkers}", BrazilianRules},
    {VariantPool, 40061, "pool", "Tavrin 9.0 - Pool Checkers", "Tavrin 9.0 - Anti Pool Checkers",
     "Pool Dáma", "Pool Dama", "The Game is 'Pool' variant", "The Game is 'Anti Pool' variant",
     "23,W,8,8,A0,0", "{Pool_Checkers}", "{Anti_Pool_Checkers}", PoolRules},
    {VariantRussian, 40048, "russian", "Tavrin 9.0 - Russian Checkers",
     "Tavrin 9.0 - Anti Russian Checkers", "Ruská Dáma", "Ruska Dama",
     "The Game is 'Russian' variant", "The Game is 'Anti Russian' variant", "25,W,8,8,A0,0",
     "{Russian_Checkers}", "{Anti_Russian_Checkers}", RussianRules},
    {VariantCzech, 40015, "czech", "Tavrin 9.0 - Czech Checkers",
     "Tavrin 9.0 - Anti Czech Checkers", "Česká Dáma", "Ceska Dama",
     "The Game is 'Czech' variant", "The Game is 'Anti Czech' variant", "29,W,8,8,A0,0",
     "{Czech_Checkers}", "{Anti_Czech_Checkers}", CzechRules},
    {VariantSlovak, 40021, "slovak", "Tavrin 9.0 - Slovakian Checkers",
     "Tavrin 9.0 - Anti Slovakian Checkers", "Slovenská Dáma", "Slovenska Dama",
     "The Game is 'Slovakian' variant", "The Game is 'Anti Slovakian' variant", "46,W,8,8,A0,0",
     "{Slovakian_Checkers}", "{Anti_Slovakian_Checkers}", SlovakRules},
    {VariantSpanish, 40058, "spanish", "Tavrin 9.0 - Spanish Checkers",
     "Tavrin 9.0 - Anti Spanish Checkers", "Španělská Dáma", "Spanelska Dama",
     "The Game is 'Spanish' variant", "The Game is 'Anti Spanish' variant", "24,W,8,8,A0,0",
     "{Spanish_Checkers}", "{Anti_Spanish_Checkers}", SpanishRules},
    // "Argetinian" is how the comment token is spelled, both written and recognised.
    {VariantArgentinian, 40059, "argentinian", "Tavrin 9.0 - Argentinian Checkers",
     "Tavrin 9.0 - Anti Argentinian Checkers", "Argentinská Dáma", "Argentinska Dama",
     "The Game is 'Argentinian' variant", "The Game is 'Anti Argentinian' variant",
     "47,W,8,8,A0,0", "{Argetinian_Checkers}", "{Anti_Argetinian_Checkers}", ArgentinianRules},
    // The Anti Thai announcement carries a trailing quote in the program's English table.
    {VariantThai, 40055, "thai", "Tavrin 9.0 - Thai Checkers", "Tavrin 9.0 - Anti Thai Checkers",
     "Thajská Dáma", "Thajska Dama", "The Game is 'Thai' variant",
     "The Game is 'Anti Thai' variant'", "31,W,8,8,A0,0", "{Thai_Checkers}",
     "{Anti_Thai_Checkers}", ThaiRules},
    {VariantMyanmar, 40070, "myanmar", "Tavrin 9.0 - Myanmar Checkers",
     "Tavrin 9.0 - Anti Myanmar Checkers", "Barmská Dáma", "Barmska Dama",
     "The Game is 'Myanmar' variant", "The Game is 'Anti Myanmar' variant", "45,W,8,8,A0,0",
     "{Myanmar_Checkers}", "{Anti_Myanmar_Checkers}", MyanmarRules},
    {VariantMalaysian, 40071, "malaysian", "Tavrin 9.0 - Malaysian Checkers",
     "Tavrin 9.0 - Anti Malaysian Checkers", "Malajská Dáma", "Malajska Dama",
     "The Game is 'Malaysian' variant", "The Game is 'Anti Malaysian' variant", "44,W,8,8,A0,0",
     "{Malaysian_Checkers}", "{Anti_Malaysian_Checkers}", MalaysianRules},
    {VariantGerman, 40060, "german", "Tavrin 9.0 - German Checkers",
     "Tavrin 9.0 - Anti German Checkers", "Německá Dáma", "Nemecka Dama",
     "The Game is 'German' variant", "The Game is 'Anti German' variant", "49,W,8,8,A0,0",
     "{German_Checkers}", "{Anti_German_Checkers}", GermanRules},
    {VariantCentralSouthGerman, 40062, "central-south-german",
     "Tavrin 9.0 - Central-South German Checkers",
     "Tavrin 9.0 - Anti Central-South German Checkers", "Sudetská Dáma", "Sudetska Dama",
     "The Game is 'Central-South German' variant",
     "The Game is 'Anti Central-South German' variant", "48,W,8,8,A0,0",
     "{Central_South_German_Checkers}", "{Anti_Central_South_German_Checkers}",
     CentralSouthGermanRules},
    {VariantEnglish, 40051, "english", "Tavrin 9.0 - English Draughts",
     "Tavrin 9.0 - Anti English Draughts", "Anglická Dáma", "Anglicka Dama",
     "The Game is 'English' variant", "The Game is 'Anti English' variant", "21,W,8,8,A0,0",
     "{English_Draughts}", "{Anti_English_Draughts}", EnglishRules},
    {VariantItalian, 40057, "italian", "Tavrin 9.0 - Italian Checkers",
     "Tavrin 9.0 - Anti Italian Checkers", "Italská Dáma", "Italska Dama",
     "The Game is 'Italian' variant", "The Game is 'Anti Italian' variant", "22,W,8,8,A0,0",
     "{Italian_Checkers}", "{Anti_Italian_Checkers}", ItalianRules},
};

int Variant = VariantCzech;
int Style = StyleNormal;
RuleFlags RuleSet = CzechRules;
int BeginsSetting = BeginsDefault;
int MenCountSetting = MenCountDefault;

const VariantInfo* findVariant(int code) {
  for (const VariantInfo& info : VariantTable)
    if (info.code == code) return &info;
  return nullptr;
}

const VariantInfo* findVariantByName(const char* name) {
  if (name == nullptr || *name == '\0') return nullptr;
  for (const VariantInfo& info : VariantTable)
    if (std::strcmp(info.cliName, name) == 0) return &info;
  char* end = nullptr;
  long code = std::strtol(name, &end, 10);
  if (*end != '\0' || code < 0 || code > 1000) return nullptr;
  return findVariant(static_cast<int>(code));
}

void applyVariantRules(int code) {
  if (const VariantInfo* info = findVariant(code)) RuleSet = info->rules;
  if (BeginsSetting == BeginsWhite) RuleSet.blackBegins = 0;
  if (BeginsSetting == BeginsBlack) RuleSet.blackBegins = 1;
  if (MenCountSetting == MenCountTwelve) RuleSet.eightMen = 0;
  if (MenCountSetting == MenCountEight) RuleSet.eightMen = 1;
}

void resetVariantRules() {
  Variant = VariantCzech;
  Style = StyleNormal;
  RuleSet = CzechRules;
  BeginsSetting = BeginsDefault;
  MenCountSetting = MenCountDefault;
}

}  // namespace tavrin
