// Positions that each turn on one rule flag, run under all fourteen variants: every variant must
// give the list its own flags call for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/play_modes.h"
#include "records/fen.h"
#include "rules/game_position.h"
#include "rules/referee.h"
#include "rules/variants.h"

using namespace tavrin;

namespace {

constexpr int Czech = VariantCzech, Slovak = VariantSlovak, Russian = VariantRussian,
              English = VariantEnglish, Brazilian = VariantBrazilian, Thai = VariantThai,
              Italian = VariantItalian, Spanish = VariantSpanish, Argentinian = VariantArgentinian,
              Pool = VariantPool, German = VariantGerman, CentralSouth = VariantCentralSouthGerman,
              Myanmar = VariantMyanmar, Malaysian = VariantMalaysian;

struct Outcome {
  std::vector<int> variants;
  std::vector<std::string> steps;  // "from to", with " +" when the capture goes on
  int captureForced;
};

struct FlagCase {
  const char* flag;
  const char* fen;
  std::vector<Outcome> outcomes;  // together they name every variant once
};

std::string stepText(int from, int to) {
  auto name = [](int cell) {
    return std::string{static_cast<char>('a' + columnOf(cell)), static_cast<char>('1' + rowOf(cell))};
  };
  bool continues = from > ContinuesMark;
  if (continues) from -= ContinuesMark;
  return name(from) + " " + name(to) + (continues ? " +" : "");
}

std::vector<std::string> listedStepTexts() {
  std::vector<std::string> steps;
  for (int i = 0; LegalMoveList[2 * i] != ListEnd; ++i)
    steps.push_back(stepText(LegalMoveList[2 * i], LegalMoveList[2 * i + 1]));
  return steps;
}

std::string joined(const std::vector<std::string>& steps) {
  std::string text;
  for (const std::string& step : steps) text += (text.empty() ? "" : ", ") + step;
  return "[" + text + "]";
}

const std::vector<FlagCase>& flagCases() {
  static const std::vector<FlagCase> cases = {
      // The king and a man can both capture.
      {"kingCapturePriority", "W:WKa1,f2:Bc3,e3.",
       {{{Czech, Slovak}, {"a1 d4", "a1 e5", "a1 f6", "a1 g7", "a1 h8"}, 1},
        {{German, Spanish, Myanmar},
         {"a1 d4", "a1 e5", "a1 f6", "a1 g7", "a1 h8", "f2 d4"}, 1},
        {{Russian, Pool}, {"a1 d4", "a1 e5", "a1 f6", "a1 g7", "a1 h8", "f2 d4 +"}, 1},
        {{Brazilian}, {"f2 d4 +"}, 1},  // the man goes on backwards over c3: two pieces
        {{CentralSouth, Thai, Argentinian}, {"a1 d4", "f2 d4"}, 1},
        {{English, Italian}, {"f2 d4"}, 1},
        {{Malaysian}, {"a1 d4", "a1 e5", "a1 f6", "a1 g7", "a1 h8"}, 1}}},
      // A king five squares from the man it could take.
      {"shortKings", "W:WKb2:Bg7.",
       {{{Czech, Slovak, Russian, Brazilian, Thai, Spanish, Argentinian, Pool, German,
          CentralSouth, Myanmar, Malaysian},
         {"b2 h8"}, 1},
        {{English, Italian}, {"b2 a3", "b2 c3", "b2 c1", "b2 a1"}, 0}}},
      // A man with an enemy man diagonally behind it.
      {"menCaptureBackwards", "W:Wd4:Bc3.",
       {{{Russian, Brazilian, Pool}, {"d4 b2"}, 1},
        {{Czech, Slovak, English, Thai, Italian, Spanish, Argentinian, German, CentralSouth,
          Myanmar, Malaysian},
         {"d4 c5", "d4 e5"}, 0}}},
      // A man captures onto the last row, next to another enemy man.
      {"continueAfterPromotion", "W:Wb6:Bc7,e7.",
       {{{Russian, Brazilian, Pool}, {"b6 d8 +"}, 1},
        {{Czech, Slovak, English, Thai, Italian, Spanish, Argentinian, German, CentralSouth,
          Myanmar, Malaysian},
         {"b6 d8"}, 1}}},
      // The same, with the next enemy man only in reach of a flying king.
      {"passThroughAsMan", "W:Wb6:Bc7,f6.",
       {{{Russian}, {"b6 d8 +"}, 1},
        {{Czech, Slovak, English, Brazilian, Thai, Italian, Spanish, Argentinian, Pool, German,
          CentralSouth, Myanmar, Malaysian},
         {"b6 d8"}, 1}}},
      // Five free squares behind the captured man.
      {"kingStopsBehind", "W:WKa1:Bc3.",
       {{{Czech, Slovak, Russian, Brazilian, Spanish, Pool, German, Myanmar, Malaysian},
         {"a1 d4", "a1 e5", "a1 f6", "a1 g7", "a1 h8"}, 1},
        {{CentralSouth, Thai, Argentinian}, {"a1 d4"}, 1},
        {{English, Italian}, {"a1 b2"}, 0}}},
      // Enemy men on both sides of the king on one diagonal: with removal at once the king may
      // come back over its start square.
      {"capturedRemovedAtOnce", "W:WKd4:Bb2,e5.",
       {{{Czech, Slovak, Russian, Brazilian, Spanish, Pool, German, Myanmar, Malaysian},
         {"d4 f6", "d4 g7", "d4 h8", "d4 a1"}, 1},
        {{CentralSouth, Argentinian}, {"d4 f6", "d4 a1"}, 1},
        {{Thai}, {"d4 f6 +", "d4 a1 +"}, 1},
        {{English, Italian}, {"d4 f6"}, 1}}},
      // A man next to an enemy king with a free square beyond.
      {"menCannotCaptureKings", "W:Wc3:BKd4.",
       {{{Czech, Slovak, Russian, English, Brazilian, Thai, Spanish, Argentinian, Pool, German,
          CentralSouth, Myanmar, Malaysian},
         {"c3 e5"}, 1},
        {{Italian}, {"c3 b4"}, 0}}},
      // One man taking one piece or two.
      {"majorityCapture", "W:Wd2:Bc3,e3,g5.",
       {{{Brazilian, Italian, Spanish, Argentinian, Myanmar, Malaysian}, {"d2 f4 +"}, 1},
        {{Czech, Slovak, Russian, English, Thai, Pool, German, CentralSouth},
         {"d2 b4", "d2 f4 +"}, 1}}},
      // Two pieces either way, one way through a king.
      {"qualityRule 1", "W:Wd2:Bc3,Kc5,e3,g5.",
       {{{Spanish, Argentinian}, {"d2 b4 +"}, 1},
        {{Italian}, {"d2 f4 +"}, 1},  // its men cannot take the king at all
        {{Czech, Slovak, Russian, English, Brazilian, Thai, Pool, German, CentralSouth, Myanmar,
          Malaysian},
         {"d2 b4 +", "d2 f4 +"}, 1}}},
      // A king takes a king and a man either way: first the king, or first the man.
      {"qualityRule 2", "W:WKd2,e7:BKc3,c5,e3,Kg5.",
       {{{Italian}, {"d2 b4 +"}, 1},
        {{Czech, Slovak, Russian, English, Brazilian, Thai, Spanish, Argentinian, Pool, German,
          CentralSouth, Myanmar, Malaysian},
         {"d2 b4 +", "d2 f4 +"}, 1}}},
      // A king and a man can each take one man.
      {"preferKingCapturer", "W:WKc3,g3:Bb2,f4.",
       {{{Czech, Slovak, Italian, Malaysian}, {"c3 a1"}, 1},
        {{Russian, English, Brazilian, Thai, Spanish, Argentinian, Pool, German, CentralSouth,
          Myanmar},
         {"c3 a1", "g3 e5"}, 1}}},
  };
  return cases;
}

class RuleFlagTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetVariantRules();
    resetPlayModes();
    resetReferee();
    buildDirectionTable();
  }
};

TEST_F(RuleFlagTableTest, EveryCaseNamesEveryVariantOnce) {
  for (const FlagCase& c : flagCases()) {
    std::multiset<int> named;
    for (const Outcome& outcome : c.outcomes) named.insert(outcome.variants.begin(), outcome.variants.end());
    EXPECT_EQ(named.size(), static_cast<size_t>(VariantCount)) << c.flag;
    for (const VariantInfo& info : VariantTable) EXPECT_EQ(named.count(info.code), 1u) << c.flag << " " << info.cliName;
  }
}

TEST_F(RuleFlagTableTest, EachVariantFollowsItsOwnFlags) {
  for (const FlagCase& c : flagCases()) {
    FenPosition position;
    std::string error;
    ASSERT_TRUE(readFen(c.fen, position, error)) << c.fen << ": " << error;
    for (const Outcome& outcome : c.outcomes) {
      for (int variant : outcome.variants) {
        Variant = variant;
        applyVariantRules(variant);
        std::copy(std::begin(position.cells), std::end(position.cells), GameBoard);
        listLegalMoves(position.side, 0, 0);
        const VariantInfo* info = findVariant(variant);
        EXPECT_EQ(listedStepTexts(), outcome.steps)
            << c.flag << " in " << info->cliName << ": got " << joined(listedStepTexts());
        EXPECT_EQ(CaptureIsForced, outcome.captureForced) << c.flag << " in " << info->cliName;
        for (int cell = 0; cell < BoardCells; ++cell)
          ASSERT_EQ(GameBoard[cell], position.cells[cell]) << c.flag << " cell " << cell;
      }
    }
  }
}

}  // namespace
