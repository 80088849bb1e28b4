/*
 * Checks a handle that holds at most one use of the shared overlay and gives it back once, by
 * hiding or by being destroyed. The calls return whether they changed anything, and the overlay's
 * own count confirms it. The last tests cover an overlay that is missing or goes away while held.
 */
#include "progression/ui/overlay_use.h"

#include "engine/ui/canvas_group.h"
#include "overlay_fixture.h"
#include "progression/ui/overlay_ui_controller.h"

namespace OverlayTest {
namespace {

using Sticker::UI::OverlayUIController;
using Sticker::UI::OverlayUse;

class OverlayUseTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    overlay = OverlayUIController::Create(nullptr, 10, 0.7f);
  }
  OverlayUIController* overlay = nullptr;
};

TEST_F(OverlayUseTest, ADoubleCloseGivesBackOnlyItsOwnUse) {
  OverlayUse settings;
  OverlayUse confirm;
  ASSERT_TRUE(settings.ShowImmediately());
  ASSERT_TRUE(confirm.Show());

  EXPECT_TRUE(confirm.Hide());
  EXPECT_FALSE(confirm.Hide()) << "the second tap on close";
  EXPECT_TRUE(overlay->IsActive()) << "the settings popup still sits on the overlay";
  EXPECT_EQ(overlay->countUsed(), 1);

  EXPECT_TRUE(settings.Hide());
  EXPECT_FALSE(overlay->IsActive());
}

TEST_F(OverlayUseTest, ShowingTwiceHoldsOneUseAndDropsTheSecondCompletion) {
  OverlayUse popup;
  int completed = 0;
  EXPECT_TRUE(popup.Show([&] { ++completed; }));
  // Adds 10 so that a wrongly run second completion would stand out from a first one run twice.
  EXPECT_FALSE(popup.Show([&] { completed += 10; }));
  EXPECT_EQ(overlay->countUsed(), 1);
  // Past the end of the quarter-second fade.
  Seconds(0.3f);
  EXPECT_EQ(completed, 1);
}

TEST_F(OverlayUseTest, DroppingTheUseGivesItBack) {
  {
    OverlayUse popup;
    popup.ShowImmediately();
    // The move hands the use over without changing the count. Both handles end at the brace, but
    // only this one still holds something to give back.
    OverlayUse moved = std::move(popup);
    EXPECT_FALSE(popup.IsHeld());
    EXPECT_TRUE(moved.IsHeld());
    EXPECT_EQ(overlay->countUsed(), 1);
  }
  EXPECT_EQ(overlay->countUsed(), 0);
  EXPECT_FALSE(overlay->canvasGroup()->gameObject()->activeSelf());
}

TEST_F(OverlayUseTest, WithoutAnOverlayNothingIsHeldOrRun) {
  Destroy(overlay->gameObject());
  // The step lets the destruction take effect before the instance is looked up.
  Step();
  ASSERT_EQ(OverlayUIController::Instance(), nullptr);
  OverlayUse popup;
  int completed = 0;
  EXPECT_FALSE(popup.Show([&] { ++completed; }));
  EXPECT_FALSE(popup.IsHeld());
  EXPECT_FALSE(popup.Hide());
  EXPECT_EQ(completed, 0);
}

TEST_F(OverlayUseTest, AnOverlayGoneWhileHeldIsNotTouchedOnRelease) {
  OverlayUse popup;
  popup.ShowImmediately();
  Destroy(overlay->gameObject());
  Step();
  // The handle notices by itself that its overlay is gone, so hiding reports false.
  EXPECT_FALSE(popup.IsHeld());
  EXPECT_FALSE(popup.Hide());
}

}  // namespace
}  // namespace OverlayTest
