/*
 * Keeps an overlay canvas in step with the dialog service's current dialog. A per-frame check
 * compares serials, and a change throws the old canvas away and builds a new one from the dialog's
 * title, text and labels. Presses go back to the service by button index; the view closes nothing
 * itself but notices the change at its next check.
 */
#include "app/dialog_view.h"

#include "app/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/dialogs.h"
#include "progression/ui/palette.h"

namespace App {

using namespace Engine;
namespace Palette = Sticker::UI::Palette;

// Serial 0 stands for no dialog, which is also the starting value of shownSerial_, so a real
// dialog needs another serial to be drawn. Going from 5 to 6 rebuilds the canvas, and going from 5
// to 0 only removes it.
void DialogView::LateUpdate() {
  const Platform::Dialogs::Dialog* current = dialogs_ ? dialogs_->Current() : nullptr;
  uint64_t serial = current ? current->serial : 0;
  if (serial == shownSerial_) return;
  shownSerial_ = serial;
  if (canvas_) Destroy(canvas_);
  canvas_ = nullptr;
  if (current) Build();
}

// Needs an open dialog, because Current() is dereferenced without a check; LateUpdate calls it
// only then.
void DialogView::Build() {
  const Platform::Dialogs::Dialog& d = *dialogs_->Current();
  canvas_ = MakeOverlayCanvas("AlertDialog", 32000);
  canvas_->transform()->SetParent(transform(), false);
  auto* root = canvas_->transform();
  auto* dim = RectLayout::Child("Dim", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
  dim->AddComponent<Image>()->SetColor(Palette::kDim);

  auto rounded = RoundedRectSprite(36);
  auto* card = RectLayout::Child("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 620})->gameObject();
  auto* cardImg = card->AddComponent<Image>();
  cardImg->SetSprite(rounded);
  cardImg->type = Image::Type::Sliced;

  auto* title = RectLayout::Child("Title", card->transform(), {0, 1}, {1, 1}, {0, -90}, {-80, 110})->gameObject();
  auto* titleText = title->AddComponent<Text>();
  TextStyle ts;
  ts.fontSize = 68;
  ts.bold = true;
  ts.color = Palette::kInk;
  titleText->SetStyle(ts);
  titleText->SetText(d.title);

  auto* body = RectLayout::Child("Text", card->transform(), {0, 0}, {1, 1}, {0, 20}, {-100, -300})->gameObject();
  auto* bodyText = body->AddComponent<Text>();
  TextStyle bs;
  bs.fontSize = 46;
  bs.color = Palette::kInk;
  bs.autoSize = true;
  bs.minSize = 24;
  bodyText->SetStyle(bs);
  bodyText->SetText(d.text);

  const int n = static_cast<int>(d.buttons.size());
  // One or two buttons get the full 360, as 820 / 2 - 20 = 390 is above the cap. Three get about
  // 253 each, which with two gaps of 24 makes about 808 on the 900 wide card.
  const float width = std::min(360.0f, 820.0f / n - 20);
  for (int i = 0; i < n; ++i) {
    // Centres the row on the card: two buttons of 360 sit at x = -192 and 192.
    float x = (i - (n - 1) / 2.0f) * (width + 24);
    auto* b =
        RectLayout::Child(d.buttons[i], card->transform(), {0.5f, 0}, {0.5f, 0}, {x, 100}, {width, 130})->gameObject();
    auto* img = b->AddComponent<Image>();
    img->SetSprite(rounded);
    img->type = Image::Type::Sliced;
    img->SetColor(Palette::kTeal);
    auto* label = RectLayout::Child("Label", b->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
    auto* text = label->AddComponent<Text>();
    TextStyle ls;
    ls.fontSize = 52;
    ls.bold = true;
    ls.color = Color::white();
    text->SetStyle(ls);
    text->SetText(d.buttons[i]);
    text->raycastTarget = false;
    Platform::Dialogs* dialogs = dialogs_;
    b->AddComponent<Button>()->onClick.Subscribe(this, [dialogs, i] { dialogs->Press(i); });
  }
}

}  // namespace App
