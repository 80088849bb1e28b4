/*
 * Builds a small scene wholly in code: a camera, three discs, a title, a counter text and a
 * button. Registration only hands over the builder under the scene's name. A click on the button
 * reaches a counter component on an object of its own, which rewrites the text and also puts its
 * count into the state report.
 */
#include "app/demo_scene.h"

#include "app/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debug/state_report.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/format_text.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/ui/palette.h"

namespace App {

using namespace Engine;
namespace Palette = Sticker::UI::Palette;

namespace {

// The label is borrowed from the canvas and must be set before the first press, since Press uses
// it unchecked.
class DemoCounter : public Component {
 public:
  Text* label = nullptr;
  int presses = 0;

  void Press() {
    ++presses;
    label->SetText(FormatText("Pressed {0:n0} times", {FormatArg(static_cast<int64_t>(presses))}));
    DOPunchScale(label->transform(), {0.15f, 0.15f, 0}, 0.3f);
  }

 protected:
  void Awake() override {
    // The provider captures this, so the id is kept and OnDestroy removes the provider; otherwise
    // a later report would call into a destroyed component.
    reportId_ = StateReport::Get().AddProvider([this](Json& s) { s.Set("demoPresses", presses); });
  }
  void OnDestroy() override { StateReport::Get().RemoveProvider(reportId_); }

 private:
  int reportId_ = 0;
};

void BuildDemo(Scene&) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(9);
  cam->SetBackgroundColor(Palette::kPaper);

  const Color colours[] = {Color::FromRGBA8(0xff, 0x8a, 0x65), Palette::kTeal, Color::FromRGBA8(0xff, 0xd5, 0x4f)};
  GameObject* bob = nullptr;
  for (int i = 0; i < 3; ++i) {
    auto* go = GameObject::Create("Disc" + std::to_string(i));
    // The discs stand at x = -2.5, 0 and 2.5.
    go->transform()->SetLocalPosition({-2.5f + 2.5f * i, 2.0f, 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(DiscSprite(200, colours[i]));
    sr->SetSortingOrder(i);
    // Only the middle disc is animated. The loop always passes i = 1, so bob is set by the time
    // the tweens use it.
    if (i == 1) bob = go;
  }
  // The disc goes from y 2.0 to 3.2 in 0.9 s and back in another 0.9 s, without end. The scale
  // tween below has the same length, ease and loop, so the disc is largest at the top.
  DOLocalMoveY(bob->transform(), 3.2f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  DOScale(bob->transform(), 1.15f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  auto* canvas = MakeOverlayCanvas("DemoCanvas", 0);
  auto* root = canvas->transform();
  auto* title = RectLayout::Child("Title", root, {0.5f, 1}, {0.5f, 1}, {0, -220}, {960, 160})->gameObject();
  auto* titleText = title->AddComponent<Text>();
  TextStyle big;
  big.fontSize = 84;
  big.bold = true;
  big.color = Palette::kInk;
  titleText->SetStyle(big);
  titleText->SetText("Sticker Book");

  auto* counter = RectLayout::Child("Counter", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {900, 120})->gameObject();
  auto* counterText = counter->AddComponent<Text>();
  TextStyle mid;
  mid.fontSize = 56;
  mid.color = Color::FromRGBA8(0x5d, 0x4a, 0x44);
  counterText->SetStyle(mid);
  counterText->SetText("Press the button");

  auto* button = RectLayout::Child("DemoButton", root, {0.5f, 0}, {0.5f, 0}, {0, 420}, {560, 170})->gameObject();
  auto* img = button->AddComponent<Image>();
  img->SetSprite(RoundedRectSprite(40));
  img->type = Image::Type::Sliced;
  img->SetColor(Palette::kTeal);
  auto* btn = button->AddComponent<Button>();
  // Anchors from corner to corner with a zero size make the label fill the button.
  auto* label = RectLayout::Child("Label", button->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
  auto* labelText = label->AddComponent<Text>();
  TextStyle white;
  white.fontSize = 60;
  white.bold = true;
  white.color = Color::white();
  labelText->SetStyle(white);
  labelText->SetText("Press me");
  // The label covers the whole button, so it is taken out of pointer hits and the button's own
  // image receives them.
  labelText->raycastTarget = false;

  auto* logic = GameObject::Create("DemoLogic");
  auto* demo = logic->AddComponent<DemoCounter>();
  demo->label = counterText;
  // The lambda holds a raw pointer, so demo is also named as the listener's owner.
  btn->onClick.Subscribe(demo, [demo] { demo->Press(); });
}

}  // namespace

void RegisterDemoScene() { World::Get().scenes().Register(kDemoScene, BuildDemo); }

}  // namespace App
