/*
 * Runs the UI tween shortcuts against a real image and canvas group and checks the values they
 * finish on, then checks that a tween ends once its target is destroyed. Time for the tweens comes
 * from Run, which updates the TweenManager directly, while Step advances the world.
 */
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

class UITweensTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    canvas = MakeCanvas();
    image = MakeImageAt("image", canvas->transform(), {100, 100}, {50, 50});
  }
  static void Run(float seconds) {
    // Runs past the requested time by at least a step, so rounding in the summed 0.05 steps cannot
    // leave a tween just short of its end.
    for (float t = 0; t < seconds + 0.05f; t += 0.05f) TweenManager::Instance().Update(0.05f, 0.05f);
  }
  Canvas* canvas = nullptr;
  Image* image = nullptr;
};

TEST_F(UITweensTest, ShortcutsReachTheirEndValues) {
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  image->type = Image::Type::Filled;
  RectTransform* rt = image->rectTransform();
  DOFade(image, 0.25f, 0.5f);
  DOFade(group, 0.5f, 0.5f);
  DOAnchorPos(rt, {30, -40}, 0.5f);
  DOSizeDelta(rt, {80, 20}, 0.5f);
  DOFillAmount(image, 0.3f, 0.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{30, -40}));
  EXPECT_EQ(rt->sizeDelta(), (Vector2{80, 20}));
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
  // The image is anchored to the top-left corner, so its centre is at (30, 40) on screen and its
  // left edge at 30 - 40 = -10.
  ExpectRect(ScreenRect(rt), {-10, 30, 80, 20});
  DOColor(image, {1, 0, 0, 1}, 0.5f);
  Run(0.5f);
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
}

TEST_F(UITweensTest, TweensStopWithTheirComponent) {
  TweenHandle fade = DOFade(image, 0, 1);
  EXPECT_TRUE(TweenManager::Instance().IsTweening(image));
  // Stops well inside the one-second fade, so the tween is still running when its image is
  // destroyed.
  Run(0.2f);
  Destroy(image->gameObject());
  Step();
  Run(0.2f);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(DOFade(static_cast<Image*>(nullptr), 0, 1).IsActive(), false);
}

}  // namespace
}  // namespace UITest
