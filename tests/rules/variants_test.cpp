#include "rules/variants.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace tavrin;

class VariantRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetVariantRules(); }
  void TearDown() override { resetVariantRules(); }
};

TEST_F(VariantRulesTest, MenCountOverrideWinsOverTheVariant) {
  MenCountSetting = MenCountTwelve;
  applyVariantRules(VariantSlovak);
  EXPECT_EQ(RuleSet.eightMen, 0u);
  MenCountSetting = MenCountEight;
  applyVariantRules(VariantCzech);
  EXPECT_EQ(RuleSet.eightMen, 1u);
}

TEST_F(VariantRulesTest, BeginsOverrideAndDefault) {
  BeginsSetting = BeginsWhite;
  applyVariantRules(VariantEnglish);
  EXPECT_EQ(RuleSet.blackBegins, 0u);
  BeginsSetting = BeginsDefault;
  for (const VariantInfo& info : VariantTable) {
    applyVariantRules(info.code);
    bool blackFirst = info.code == VariantEnglish || info.code == VariantThai ||
                      info.code == VariantPool;
    EXPECT_EQ(RuleSet.blackBegins, blackFirst ? 1u : 0u) << info.cliName;
  }
}

TEST_F(VariantRulesTest, UnknownCodeKeepsFlagsButAppliesOverrides) {
  applyVariantRules(VariantItalian);
  RuleFlags before = RuleSet;
  BeginsSetting = BeginsBlack;
  MenCountSetting = MenCountEight;
  applyVariantRules(12345);
  RuleFlags expected = before;
  expected.blackBegins = 1;
  expected.eightMen = 1;
  EXPECT_EQ(RuleSet, expected);
}

TEST_F(VariantRulesTest, QualityAndKingCapturerFlags) {
  struct Row { int code; uint32_t quality; uint32_t preferKing; };
  const Row rows[] = {{VariantItalian, 2, 1}, {VariantSpanish, 1, 0},
                      {VariantArgentinian, 1, 0}, {VariantMalaysian, 0, 1}};
  for (const Row& row : rows) {
    applyVariantRules(row.code);
    EXPECT_EQ(RuleSet.qualityRule, row.quality) << row.code;
    EXPECT_EQ(RuleSet.preferKingCapturer, row.preferKing) << row.code;
  }
}

TEST_F(VariantRulesTest, TableHoldsEachVariantOnceWithDistinctGameTypes) {
  std::set<int> codes, menuIds;
  std::set<std::string> gameTypes;
  for (const VariantInfo& info : VariantTable) {
    codes.insert(info.code);
    menuIds.insert(info.menuId);
    gameTypes.insert(info.gameType);
    EXPECT_EQ(findVariant(info.code), &info);
    EXPECT_EQ(findVariantByName(info.cliName), &info);
  }
  EXPECT_EQ(codes.size(), 14u);
  EXPECT_EQ(menuIds.size(), 14u);
  EXPECT_EQ(gameTypes.size(), 14u);
  EXPECT_EQ(findVariantByName("63"), findVariant(VariantCzech));
  EXPECT_EQ(findVariantByName("klingon"), nullptr);
  EXPECT_EQ(findVariantByName("63x"), nullptr);
}
