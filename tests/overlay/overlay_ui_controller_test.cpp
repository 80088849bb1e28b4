/*
 * Drives one OverlayUIController through shows, hides and settings changes, and reads the result
 * from its use count, canvas, group alpha and image. A show adds a use and a hide takes one away;
 * when the last use goes, the group is switched off and the canvas and opacity return to the
 * values given to Create. Fades advance only as the tests step frames, so the moments between two
 * steps can be checked exactly.
 */
#include "progression/ui/overlay_ui_controller.h"

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "overlay_fixture.h"

namespace OverlayTest {
namespace {

using Sticker::UI::OverlayUIController;

class OverlayUIControllerTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    overlay = OverlayUIController::Create(nullptr, kSortOrder, kOpacity);
  }
  bool GroupActive() const { return overlay->canvasGroup()->gameObject()->activeSelf(); }

  // These two differ from the sort orders and opacities the tests switch to, so a restored value
  // can't be mistaken for one that was never changed.
  static constexpr int kSortOrder = 20;
  static constexpr float kOpacity = 0.6f;
  OverlayUIController* overlay = nullptr;
};

TEST_F(OverlayUIControllerTest, StartsOffAndIsTheSceneInstance) {
  EXPECT_EQ(OverlayUIController::Instance(), overlay);
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_FALSE(GroupActive());
  EXPECT_EQ(overlay->InitialSortOrder(), kSortOrder);
  EXPECT_FLOAT_EQ(overlay->imageOverlay()->alpha(), kOpacity);
}

TEST_F(OverlayUIControllerTest, NestedPopupsKeepItUntilTheLastOneLeavesThenItResets) {
  overlay->ShowImmediately();
  overlay->Show();
  overlay->ChangeSettings(RenderMode::ScreenSpaceOverlay, 70, 0.95f);
  // ChangeSettings moves overlayOpacity but not the image, so this call is what gives the image an
  // alpha of 0.95 for the last Hide to undo.
  overlay->ChangeOpacity(0.95f);
  EXPECT_EQ(overlay->countUsed(), 2);

  overlay->Hide();
  EXPECT_TRUE(overlay->IsActive());
  EXPECT_TRUE(GroupActive());
  EXPECT_EQ(overlay->canvas()->sortingOrder, 70) << "the second popup's settings stay while it is open";

  overlay->Hide();
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_FALSE(GroupActive());
  EXPECT_EQ(overlay->canvas()->sortingOrder, kSortOrder) << "restored even when the render mode never changed";
  EXPECT_FLOAT_EQ(overlay->overlayOpacity, kOpacity);
  EXPECT_FLOAT_EQ(overlay->imageOverlay()->alpha(), kOpacity) << "the next popup dims as the scene set up";

  // The count is already 0 here. If this hide took it to -1, the next show would only bring it
  // back to 0 and the overlay would count as unused while a popup is open.
  overlay->Hide();
  EXPECT_EQ(overlay->countUsed(), 0);
  overlay->ShowImmediately();
  EXPECT_EQ(overlay->countUsed(), 1) << "a stray hide is not owed back by the next show";
}

TEST_F(OverlayUIControllerTest, ShowFadesInOnRealTimeWithAQuinticEaseThenCompletes) {
  // With game time stopped, a fade on scaled time would stay at alpha 0 and never complete.
  Time::SetTimeScale(0);
  int completed = 0;
  overlay->Show([&] { ++completed; });
  EXPECT_TRUE(GroupActive());
  EXPECT_FLOAT_EQ(overlay->canvasGroup()->alpha, 0);

  // Half of the 0.25 s fade, where the ease gives 0.5^5 = 1/32, about 0.031. The tolerance allows
  // for the time being rounded to whole frames.
  Seconds(0.125f);
  EXPECT_NEAR(overlay->canvasGroup()->alpha, 1.0f / 32, 0.01f) << "t^5 at half way";
  EXPECT_EQ(completed, 0);
  Seconds(0.125f);
  // Each half was rounded to whole frames, so the two together may stop just short of 0.25 s; one
  // more frame carries the fade over its end.
  Step();
  EXPECT_FLOAT_EQ(overlay->canvasGroup()->alpha, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(OverlayUIControllerTest, ASecondShowDuringTheFadeRunsBothCompletionsAtItsEnd) {
  std::vector<int> completed;
  overlay->Show([&] { completed.push_back(1); });
  Seconds(0.1f);
  overlay->Show([&] { completed.push_back(2); });
  // This is 0.3 s after the first show, past the end its fade would have had, but only 0.2 s into
  // the restarted one. Another 0.1 s finishes that fade, and both completions then run in the
  // order they were handed in.
  Seconds(0.2f);
  EXPECT_TRUE(completed.empty()) << "the fade started again";
  Seconds(0.1f);
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
}

TEST_F(OverlayUIControllerTest, LeavingBeforeTheFadeEndsDropsItsCompletion) {
  int completed = 0;
  overlay->Show([&] { ++completed; });
  Seconds(0.1f);
  overlay->Hide();
  // Twice the length of a fade, so a completion that was still waiting would have run by now.
  Seconds(0.5f);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(GroupActive());
}

TEST_F(OverlayUIControllerTest, ShowImmediatelyIsFullAtOnceAndFinishesAWaitingFade) {
  int completed = 0;
  overlay->Show([&] { ++completed; });
  // One frame puts the fade under way but far from its end, so the completion checked below can
  // only come from ShowImmediately.
  Step();
  overlay->ShowImmediately();
  EXPECT_FLOAT_EQ(overlay->canvasGroup()->alpha, 1);
  EXPECT_EQ(completed, 1);
  // A tween left running would show up in this time, either by running the completion again or by
  // writing its own alpha over the 1.
  Seconds(0.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(overlay->canvasGroup()->alpha, 1);
}

TEST_F(OverlayUIControllerTest, OpacityValueReachesTheImageOnlyThroughChangeOpacity) {
  // Writing the field only stores the number. ChangeOpacity sets the field and the image together,
  // so use it when the change should be seen.
  overlay->overlayOpacity = 0.8f;
  EXPECT_FLOAT_EQ(overlay->imageOverlay()->alpha(), kOpacity);
  overlay->ChangeOpacity(0.3f);
  EXPECT_FLOAT_EQ(overlay->imageOverlay()->alpha(), 0.3f);
  EXPECT_FLOAT_EQ(overlay->overlayOpacity, 0.3f);
}

TEST_F(OverlayUIControllerTest, CameraSpaceGoesOneUnitInFrontOfTheMainCameraAndComesBack) {
  auto* cameraObject = GameObject::Create("Main Camera");
  // The tag marks this as the main camera. ChangeSettings is not handed a camera, yet the canvas
  // must end up with this one as its worldCamera.
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  overlay->ShowImmediately();
  overlay->ChangeSettings(RenderMode::ScreenSpaceCamera, 9996, 0.5f);
  EXPECT_EQ(overlay->canvas()->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(overlay->canvas()->worldCamera(), camera);
  EXPECT_FLOAT_EQ(overlay->canvas()->planeDistance, 1);
  EXPECT_EQ(overlay->canvas()->sortingOrder, 9996);
  EXPECT_FLOAT_EQ(overlay->overlayOpacity, 0.5f);

  overlay->Hide();
  EXPECT_EQ(overlay->canvas()->renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(overlay->canvas()->sortingOrder, kSortOrder);
}

// The result screen draws in front of the board's camera with the overlay just under it; a
// reward popup over it takes the overlay into screen space above the result screen, and when
// it closes the overlay goes back in front of the camera, where the result screen left it.
TEST_F(OverlayUIControllerTest, TakenSettingsComeBackToTheCameraSpaceTheyReplaced) {
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  // Set while nothing uses the overlay: the shows that follow must leave these settings alone,
  // since they are what the token has to bring back.
  overlay->ChangeSettings(RenderMode::ScreenSpaceCamera, 9996, 0.7f);
  // Two uses, one for the result screen and one for the reward popup. The first Hide below
  // therefore leaves one open and doesn't trigger the reset, which would hide whether the token
  // restored anything.
  overlay->Show();
  overlay->ShowImmediately();
  const int token = overlay->TakeSettings({RenderMode::ScreenSpaceOverlay, 9999, 0.97f});
  EXPECT_EQ(overlay->canvas()->renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(overlay->canvas()->sortingOrder, 9999);
  EXPECT_FLOAT_EQ(overlay->overlayOpacity, 0.97f);
  EXPECT_FLOAT_EQ(overlay->imageOverlay()->alpha(), kOpacity) << "as ChangeSettings, the image keeps its alpha";

  overlay->GiveBackSettings(token);
  overlay->Hide();
  EXPECT_EQ(overlay->canvas()->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(overlay->canvas()->worldCamera(), camera);
  EXPECT_EQ(overlay->canvas()->sortingOrder, 9996);
  EXPECT_FLOAT_EQ(overlay->overlayOpacity, 0.7f);
  overlay->GiveBackSettings(token);
  EXPECT_EQ(overlay->canvas()->sortingOrder, 9996) << "a token counts once";

  // The last use leaves, so the canvas goes to the values from Create and not to the 9996 that was
  // set before the first show.
  overlay->Hide();
  EXPECT_EQ(overlay->canvas()->renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(overlay->canvas()->sortingOrder, kSortOrder);
}

TEST_F(OverlayUIControllerTest, BlockingRaycastsDecidesWhetherTapsReachWhatIsBeneath) {
  auto* sceneCanvas = GameObject::CreateWith<RectTransform>("Scene")->AddComponent<Canvas>();
  auto* buttonObject = GameObject::CreateWith<RectTransform>("Play", sceneCanvas->transform());
  // The button fills the whole screen, so a tap that gets past the overlay is sure to hit it.
  static_cast<RectTransform*>(buttonObject->transform())->SetSizeDelta({400, 800});
  buttonObject->AddComponent<Image>();
  auto* button = buttonObject->AddComponent<Button>();
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });

  overlay->ShowImmediately();
  Tap({200, 400});
  EXPECT_EQ(clicks, 0);
  overlay->SetBlockRaycast(false);
  Tap({200, 400});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace OverlayTest
