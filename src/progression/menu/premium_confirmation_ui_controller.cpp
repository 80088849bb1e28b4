/*
 * Shows a modal question with a title, a description and a confirm button that carries either a
 * key price or a text. Create builds the popup once and leaves it inactive; Show fills it, raises
 * the overlay beneath it and hooks the back stack, and Hide undoes this. The object's own active
 * flag is the shown state, so there is no second flag to keep in step. Confirming runs the
 * caller's callback but does not close the popup, so the callback has to call Hide if it should go
 * away.
 */
#include "progression/menu/premium_confirmation_ui_controller.h"

#include "engine/core/game_object.h"
#include "engine/debug/state_report.h"
#include "engine/json/json.h"
#include "engine/ui/back_stack.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/menu/book_tile_view.h"
#include "progression/ui/overlay_ui_controller.h"
#include "progression/ui/palette.h"
#include "progression/ui/ui_animation_extensions.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

using namespace Engine;

PremiumConfirmationUIController* PremiumConfirmationUIController::Create(Transform* parent) {
  RectTransform* root = RectLayout::Stretched("PremiumConfirmation", parent);
  auto* self = root->gameObject()->AddComponent<PremiumConfirmationUIController>();
  MenuWidgets::Shadow(root, {0, 0}, {820, 620});
  RectTransform* panel = RectLayout::Anchored("Panel", root, {0.5f, 0.5f}, {0, 0}, {820, 620});
  MenuWidgets::Panel(panel, Color::white(), 48);
  self->panel_ = panel->gameObject();
  self->title_ = MenuWidgets::Label(RectLayout::Anchored("Title", panel, {0.5f, 1}, {0, -90}, {720, 90}), "", 60, true,
                                    Palette::kInk);
  self->description_ = MenuWidgets::Label(RectLayout::Anchored("Description", panel, {0.5f, 0.5f}, {0, 40}, {720, 120}),
                                          "", 42, false, Palette::kInk);
  self->confirm_ =
      MenuWidgets::Button("PremiumConfirmButton", panel, {0, -190}, {440, 140}, Palette::kAmberButton, "", 56);
  self->confirmLabel_ = self->confirm_->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  self->confirm_->onClick.Subscribe(self, [self] {
    if (self->callback_) {
      // Runs a copy, because the callback may call Hide, which clears callback_; without the copy
      // the function would be destroyed while still running.
      auto callback = self->callback_;
      callback();
    }
  });
  auto* close = MenuWidgets::Button("PremiumCloseButton", panel, {360, 260}, {96, 96}, Palette::kBrickButton, "X", 48);
  close->onClick.Subscribe(self, [self] { self->Hide(); });
  self->close_ = close;
  // The state line's "popup" while the question shows.
  self->stateProvider_ = StateReport::Get().AddProvider([self](Json& state) {
    // Writes its name only if no other provider has filled "popup" yet, so the first one to report
    // keeps the entry.
    if (self->IsShown() && state.GetString("popup").empty()) state.Set("popup", "premium_confirmation");
  });
  // Switched off last, after the widgets are in place; IsShown then reads false and the first Show
  // is let through.
  root->gameObject()->SetActive(false);
  return self;
}

void PremiumConfirmationUIController::Show(const std::string& title, const std::string& description,
                                           PremiumConfirmationType, ConfirmationButtonSettings settings) {
  // A second Show while the popup is open is dropped entirely: the first question keeps its texts
  // and its callback.
  if (IsShown()) return;
  if (auto* overlay = OverlayUIController::Instance()) {
    // The scene's overlay may sit far above the menu's popups: it goes just under this one.
    OverlayUIController::Settings under = overlay->CurrentSettings();
    under.renderMode = RenderMode::ScreenSpaceOverlay;
    // One below the popup's own canvas: a canvas at order 20 puts the overlay at 19. Without a
    // parent canvas the overlay's current order stays.
    if (const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>()) under.sortOrder = canvas->sortingOrder - 1;
    // If the overlay refuses, the popup stays closed. This comes before the callback, texts and
    // back entry are touched, so there is nothing to roll back.
    if (!overlay_.ShowImmediately(under)) return;
  }
  // Only the callback is moved out of settings; price and label are still read below. A price
  // above 0 wins over the label, and with neither the button says "Yes".
  callback_ = std::move(settings.buttonCallback);
  // The icon a little smaller than the number, so it sits inside the line.
  if (settings.keyPrice > 0) MenuWidgets::ShowKeyPrice(confirmLabel_, settings.keyPrice, 0.93f);
  else MenuWidgets::ShowText(confirmLabel_, settings.label.empty() ? "Yes" : settings.label);
  title_->SetText(title);
  description_->SetText(description);
  gameObject()->SetActive(true);
  // Back clicks the close button instead of calling Hide directly, so both ways out take the same
  // path. The handle is kept in back_ so that Hide can withdraw the entry.
  back_ = Engine::BackStack::Get().Push([this] {
    Engine::BackStack::Click(close_);
    return true;
  });
  UiAnimationExtensions::ScaleIn(panel_->transform(), 0.25f);
}

void PremiumConfirmationUIController::Hide() {
  // Makes a repeated Hide harmless, so the overlay is not released for a popup that is not open.
  if (!IsShown()) return;
  callback_ = nullptr;
  back_.Reset();
  overlay_.Hide();
  gameObject()->SetActive(false);
}

void PremiumConfirmationUIController::OnDestroy() {
  // The provider holds a raw pointer to this object, so it must be gone before the object is. The
  // back entry captures this as well and is dropped for the same reason.
  StateReport::Get().RemoveProvider(stateProvider_);
  back_.Reset();
}

bool PremiumConfirmationUIController::IsShown() const { return gameObject()->activeSelf(); }

}  // namespace Sticker::UI
