// The download of a finished picture viewed again: the gallery's permission, the button and
// the banner.
#include <functional>

#include "engine/ui/text.h"
#include "hud_fixture.h"
#include "services/ui/button_ex.h"

namespace HudTest {
namespace {

using Sticker::GalleryPermission;

// Holds the gallery question open until the test answers it: the handler given to the HUD only
// counts the call and stores the callback in pending. The two subscribed events are counted as
// well, so a test can tell a capture request from a settings request.
class HudDownload : public HudFixture {
 protected:
  // Hides the fixture's Build and calls it first, because hud is null until then.
  void Build() {
    HudFixture::Build();
    hud->SetGalleryPermissionRequest([this](std::function<void(GalleryPermission)> answer) {
      ++asked;
      pending = std::move(answer);
    });
    hud->onDownloadCaptureRequested.Subscribe(hud, [this] { ++captures; });
    hud->onGallerySettingsRequested.Subscribe(hud, [this] { ++settings; });
    hud->ShowDownloadButton();
  }
  // Takes the callback out and empties pending before calling it, so a new question raised from
  // inside the answer would be stored and not wiped. A question must be open, as an empty
  // std::function cannot be called.
  void Answer(GalleryPermission permission) {
    auto answer = std::move(pending);
    pending = {};
    answer(permission);
  }

  int asked = 0, captures = 0, settings = 0;
  std::function<void(GalleryPermission)> pending;
};

TEST_F(HudDownload, DecliningLeavesEverythingAndTheNextPressAsksAgain) {
  Build();
  const Vector2 at = static_cast<RectTransform*>(hud->ButtonDownload()->transform())->anchoredPosition();
  hud->ButtonDownload_OnClick();
  hud->ButtonDownload_OnClick();
  EXPECT_EQ(asked, 1) << "no second question while the first is open";
  Answer(GalleryPermission::Declined);
  // A few frames let a movement started by the answer show up in the position compared below.
  Step(3);
  EXPECT_EQ(captures, 0);
  EXPECT_EQ(settings, 0);
  EXPECT_TRUE(hud->ButtonDownload()->interactable());
  EXPECT_TRUE(hud->ButtonDownload()->gameObject()->activeSelf());
  EXPECT_EQ(static_cast<RectTransform*>(hud->ButtonDownload()->transform())->anchoredPosition(), at);
  // The answer closed the first question, so this press counts as a second one, unlike the
  // repeated press above.
  hud->ButtonDownload_OnClick();
  EXPECT_EQ(asked, 2);
}

TEST_F(HudDownload, NoPermissionOffersTheSettingsOnly) {
  Build();
  hud->ButtonDownload_OnClick();
  Answer(GalleryPermission::NoPermission);
  EXPECT_EQ(settings, 1);
  EXPECT_EQ(captures, 0);
  EXPECT_TRUE(hud->ButtonDownload()->interactable());
}

TEST_F(HudDownload, TheButtonAndTheBannerMoveOutAndIn) {
  Build();
  auto* rect = static_cast<RectTransform*>(hud->ButtonDownload()->transform());
  const Vector2 in = rect->anchoredPosition();
  hud->MoveDownloadImageButton(false);
  EXPECT_FALSE(hud->ButtonDownload()->interactable());
  // 0.15 seconds is 9 frames.
  StepSeconds(0.15f);
  EXPECT_EQ(rect->anchoredPosition(), in) << "it waits a moment before leaving";
  StepSeconds(1);
  EXPECT_NEAR(rect->anchoredPosition().y, in.y - InGameUIController::ButtonDownloadOutDistance, 0.01f);

  // The first argument moves the banner in or out and the second picks its text, which is set at
  // once, even on the way out.
  hud->MoveSavedPanel(true, false);
  EXPECT_EQ(hud->TextSaved()->text(), "Save Failed");
  EXPECT_TRUE(hud->PanelSaved()->gameObject()->activeSelf());
  StepSeconds(0.8f);
  // The banner comes to rest at the height the button had before it left.
  EXPECT_NEAR(hud->PanelSaved()->anchoredPosition().y, in.y, 0.01f);
  hud->MoveSavedPanel(false, true);
  EXPECT_EQ(hud->TextSaved()->text(), "Saved to Gallery");
  StepSeconds(0.8f);
  EXPECT_FALSE(hud->PanelSaved()->gameObject()->activeSelf());

  hud->MoveDownloadImageButton(true);
  StepSeconds(0.8f);
  EXPECT_NEAR(rect->anchoredPosition().y, in.y, 0.01f);
  EXPECT_TRUE(hud->ButtonDownload()->interactable());
}

}  // namespace
}  // namespace HudTest
