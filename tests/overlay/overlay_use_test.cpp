#include "progression/ui/overlay_use.h"

#include <array>

#include "engine/ui/canvas.h"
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

// The result screen sets the overlay under itself, then a reward popup opens over it with its
// own settings: the overlay goes under the popup, and back under the result screen after.
TEST_F(OverlayUseTest, APopupOverAnotherDimsUnderItselfAndGivesTheEarlierSettingsBack) {
  OverlayUse result;
  overlay->ChangeSettings(RenderMode::ScreenSpaceOverlay, 30, 0.7f);
  ASSERT_TRUE(result.Show());
  OverlayUse reward;
  ASSERT_TRUE(reward.ShowImmediately({RenderMode::ScreenSpaceOverlay, 42, 0.97f}));
  EXPECT_EQ(overlay->canvas()->sortingOrder, 42);
  EXPECT_FLOAT_EQ(overlay->overlayOpacity, 0.97f);
  EXPECT_FALSE(reward.ShowImmediately({RenderMode::ScreenSpaceOverlay, 99, 0.5f})) << "one use, one set of settings";
  EXPECT_EQ(overlay->canvas()->sortingOrder, 42);

  OverlayUse moved = std::move(reward);
  EXPECT_TRUE(moved.Hide());
  EXPECT_EQ(overlay->canvas()->sortingOrder, 30);
  EXPECT_FLOAT_EQ(overlay->overlayOpacity, 0.7f);
  EXPECT_TRUE(overlay->IsActive());

  EXPECT_TRUE(result.Hide());
  EXPECT_EQ(overlay->canvas()->sortingOrder, 10) << "the last one out resets the overlay";
}

// Popups do not always close in the order they opened: the overlay stays under the topmost
// one still open, and the settings found by the first taker come back when every taker is
// gone (here the scene's own, sort order 10).
TEST_F(OverlayUseTest, SettingsFollowTheTopmostPopupStillOpenWhateverTheClosingOrder) {
  struct Case {
    const char* name;
    std::array<int, 3> closing;  // which of the three takers closes, in turn
    std::array<int, 2> sortAfter;  // the sort order after the first and the second close
  };
  const int kTaken[] = {30, 42, 50};
  const Case cases[] = {
      {"last in, first out", {2, 1, 0}, {42, 30}},
      {"first out first", {0, 1, 2}, {50, 50}},
      {"the middle first", {1, 2, 0}, {50, 30}},
      {"the middle last", {0, 2, 1}, {50, 42}},
  };
  OverlayUse plain;
  ASSERT_TRUE(plain.ShowImmediately());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<OverlayUse, 3> takers;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(takers[i].ShowImmediately({RenderMode::ScreenSpaceOverlay, kTaken[i], 0.9f}));
    EXPECT_EQ(overlay->canvas()->sortingOrder, 50);
    for (int step = 0; step < 3; ++step) {
      takers[c.closing[step]].Hide();
      if (step < 2) {
        EXPECT_EQ(overlay->canvas()->sortingOrder, c.sortAfter[step]) << "after close " << step + 1;
      }
    }
    EXPECT_EQ(overlay->canvas()->sortingOrder, 10);
    EXPECT_FLOAT_EQ(overlay->overlayOpacity, 0.7f);
    EXPECT_TRUE(overlay->IsActive()) << "the plain user still holds it";
  }
}

}  // namespace
}  // namespace OverlayTest
