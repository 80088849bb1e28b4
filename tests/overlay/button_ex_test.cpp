/*
 * Taps a real ButtonEx through the input path and checks what comes out of it. One shared log
 * takes both the services event and the button's own onClick, so a single comparison proves order
 * as well as presence. OrvoController is added per test by AddServices, which lets the button be
 * checked with and without it.
 */
#include "services/ui/button_ex.h"

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "overlay_fixture.h"
#include "services/orvo_controller.h"

namespace OverlayTest {
namespace {

using Orvo::OrvoController;
using Orvo::UI::ButtonEx;

class ButtonExTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    auto* canvas = GameObject::CreateWith<RectTransform>("Canvas")->AddComponent<Canvas>();
    auto* object = GameObject::CreateWith<RectTransform>("Play", canvas->transform());
    static_cast<RectTransform*>(object->transform())->SetSizeDelta({100, 100});
    object->AddComponent<Image>();
    button = object->AddComponent<ButtonEx>();
    clickSub = button->onClick.Subscribe([this] { log.push_back("click"); });
  }
  void AddServices() {
    services = GameObject::Create("Services")->AddComponent<OrvoController>();
    services->onButtonExClicked.Subscribe(services, [this](Transform* pressed) {
      log.push_back(pressed == button->transform() ? "pressed this" : "pressed another");
    });
  }
  // The middle of the fixture's 400x800 screen, which the 100x100 button has to cover for a tap to
  // land.
  static constexpr Vector2 kCentre{200, 400};

  ButtonEx* button = nullptr;
  OrvoController* services = nullptr;
  std::vector<std::string> log;
  Subscription clickSub;
};

TEST_F(ButtonExTest, APressIsReportedWithTheButtonBeforeTheClick) {
  AddServices();
  Tap(kCentre);
  EXPECT_EQ(log, (std::vector<std::string>{"pressed this", "click"}));
}

TEST_F(ButtonExTest, APressPlaysTheClickADisabledButtonStaysSilent) {
  AddServices();
  services->SetClickSound(Engine::AudioClip::Silent("click", 0.1));
  Tap(kCentre);
  ASSERT_FALSE(Engine::Audio::recentEffects().empty());
  EXPECT_EQ(Engine::Audio::recentEffects().back().clip, "click");
  // The first tap has already left an effect in the list, so silence is shown by an unchanged
  // count, not by an empty list.
  const size_t heard = Engine::Audio::recentEffects().size();
  button->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(Engine::Audio::recentEffects().size(), heard);
}

TEST_F(ButtonExTest, ADisabledButtonReportsNothing) {
  AddServices();
  button->SetInteractable(false);
  Tap(kCentre);
  // Both handlers write to this log, so empty rules out the services event and the click alike.
  EXPECT_TRUE(log.empty());
}

TEST_F(ButtonExTest, WithoutServicesItIsAPlainButton) {
  Tap(kCentre);
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

}  // namespace
}  // namespace OverlayTest
