#include "rules/referee.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/play_modes.h"
#include "rules/game_position.h"
#include "rules/variants.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

class RefereeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetVariantRules();
    resetPlayModes();
    resetReferee();
    buildDirectionTable();
    emptyBoard();
  }

  void useVariant(int code) {
    Variant = code;
    applyVariantRules(code);
  }
};

TEST_F(RefereeTest, KingPriorityDecidesBetweenKingAndManCaptures) {
  placePieces({{"a1", WhiteKing}, {"f2", WhiteMan}, {"c3", BlackMan}, {"e3", BlackMan}});
  useVariant(VariantGerman);
  listLegalMoves(White, 0, 0);
  const std::vector<Step> german = {{9, 36}, {9, 45}, {9, 54}, {9, 63}, {9, 72}, {22, 36}};
  EXPECT_EQ(listedSteps(), german) << describe(listedSteps());
  EXPECT_EQ(CaptureIsForced, 1);
  for (int code : {VariantCzech, VariantSlovak}) {
    useVariant(code);
    listLegalMoves(White, 0, 0);
    const std::vector<Step> kingOnly = {{9, 36}, {9, 45}, {9, 54}, {9, 63}, {9, 72}};
    EXPECT_EQ(listedSteps(), kingOnly) << code << ": " << describe(listedSteps());
    EXPECT_EQ(CaptureIsForced, 1);
  }
}

}  // namespace
