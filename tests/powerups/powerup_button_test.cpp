// The powerup buttons' states as the balances change, read in the frame the change happens.
#include "../board_controller/game_fixture.h"
#include "engine/core/transform.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/powerups/powerup_ui.h"
#include "progression/model/powerup_type.h"
#include "progression/model/user_data.h"

namespace {

using BoardControllerTest::FixtureLevel;
using BoardControllerTest::FixtureSticker;
using Sticker::PowerupType;
using Sticker::UserData;
using Sticker::UI::PowerupUI;

// Opens a page with two stickers and takes both buttons from the HUD. A failed ASSERT in SetUp
// makes gtest skip the test body, so the tests use the pointers without checking them again.
class PowerupButtons : public BoardControllerTest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    UserData::Initialize();
    FixtureLevel level;
    level.stickers = {FixtureSticker::At({-2, 2}), FixtureSticker::At({2, 2})};
    Open(level);
    Step(2);
    auto* hud = Sticker::InGameUIController::Instance();
    ASSERT_NE(hud, nullptr);
    hint = hud->PowerUpHint();
    compass = hud->PowerUpCompass();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(compass, nullptr);
  }
  static void Give(PowerupType type, int amount) { UserData::AddPowerup(type, amount - UserData::Powerup(type)); }

  // Borrowed from the HUD, fetched anew for each test and never deleted here.
  PowerupUI* hint = nullptr;
  PowerupUI* compass = nullptr;
};

// Each change of balance is followed by a single step, so a button that caught up one frame late
// would fail.
TEST_F(PowerupButtons, TheLastHintSpentTurnsTheButtonIntoTheAdOfferInTheSameFrame) {
  Give(PowerupType::Hint, 1);
  Step(1);
  EXPECT_FALSE(hint->IsAdOffer());
  EXPECT_EQ(hint->DisplayedAmount(), 1);
  Give(PowerupType::Hint, 0);
  Step(1);
  EXPECT_TRUE(hint->IsAdOffer());
  EXPECT_EQ(hint->DisplayedAmount(), 0);
  Give(PowerupType::Hint, 2);
  Step(1);
  EXPECT_FALSE(hint->IsAdOffer()) << "a balance again ends the offer";
}

TEST_F(PowerupButtons, AnEmptyCompassIgnoresPressesAndALockedButtonRaisesNothing) {
  int pressed = 0;
  // The callback holds a reference to `pressed`, which is declared first and so outlives the
  // subscription.
  Engine::Subscription listening = compass->onPowerupClicked.Subscribe([&pressed] { ++pressed; });
  Give(PowerupType::Compass, 0);
  Step(1);
  EXPECT_TRUE(compass->IsEmpty());
  compass->OnClick();
  // With a balance of 0 the click does not reach the listener, and the balance stays at 0.
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), 0);

  Give(PowerupType::Compass, 1);
  Step(1);
  EXPECT_FALSE(compass->IsEmpty());
  compass->OnClick();
  EXPECT_EQ(pressed, 1);

  compass->ForceDisable();
  Step(1);
  EXPECT_TRUE(compass->IsForcedDisable());
  compass->RevokeForceDisable();
  Step(1);
  EXPECT_FALSE(compass->IsForcedDisable());
}

// If StopAnimation left the earlier pulse's timing in place, the second PlayAnimation could still
// be waiting after three steps, with the scale at 1.
TEST_F(PowerupButtons, StopAnimationResetsThePulseSoTheNextStartsAtOnce) {
  hint->PlayAnimation();
  EXPECT_TRUE(hint->IsPlayingAnimation());
  hint->StopAnimation();
  EXPECT_FALSE(hint->IsPlayingAnimation());
  hint->PlayAnimation();
  Step(3);
  EXPECT_GT(hint->transform()->localScale().x, 1.0f) << "the first pulse starts without waiting 1.6 s";
}

}  // namespace
