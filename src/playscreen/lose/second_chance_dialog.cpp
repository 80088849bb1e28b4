/*
 * Builds an accept-or-decline dialog on its own overlay canvas and passes the player's choice to
 * one of two callbacks. Build leaves the panel transparent and at zero scale, Show scales it up,
 * and both buttons go through Answer, which hides the dialog before running the callback.
 * isShowing_ holds the wanted state and group_ whether input is taken; the tween callbacks check
 * isShowing_ because a later Show or Hide may have overtaken them.
 */
#include "playscreen/lose/second_chance_dialog.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "playscreen/powerups/powerup_sprites.h"
#include "progression/ui/palette.h"
#include "progression/ui/popup_widgets.h"
#include "progression/ui/tray_sprites.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using namespace PopupWidgets;

namespace {

constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr Vector2 kPanelSize{860, 760};

// The three switch together because a group with just its alpha at 0 would still catch touches.
void SetVisible(Engine::CanvasGroup* group, bool visible) {
  group->alpha = visible ? 1 : 0;
  group->interactable = visible;
  group->blocksRaycasts = visible;
}

}  // namespace

const SecondChanceDialog::Look SecondChanceDialog::Revive{
    "ReviveDialog", "Out of hearts!", "Watch an ad to get a heart back and keep going.",
    "ReviveButton", "Revive",        "ReviveMenuButton", "Menu"};
const SecondChanceDialog::Look SecondChanceDialog::Retry{
    "RetryDialog", "Level failed", "Watch an ad to try this picture again from the start.",
    "RetryButton", "Retry",       "RetryMenuButton", "Menu"};

SecondChanceDialog* SecondChanceDialog::Create(const Look& look) {
  auto* go = Engine::GameObject::CreateWith<RectTransform>(look.name, nullptr);
  auto* dialog = go->AddComponent<SecondChanceDialog>();
  dialog->Build(look);
  return dialog;
}

void SecondChanceDialog::Build(const Look& look) {
  auto* canvas = gameObject()->AddComponent<Engine::Canvas>();
  canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = SortOrder;
  auto* scaler = gameObject()->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0.5f;

  panel_ = Rect("Panel", transform(), kPanelSize, {0, 40});
  group_ = panel_->gameObject()->AddComponent<Engine::CanvasGroup>();
  Shadow(panel_, 64, 36, 18);
  Picture(Rect("Card", panel_, kPanelSize, {}), TraySprites::RoundedRect(64), Color::white(), true, true);
  // Heights follow from the panel size: the title sits at 760 / 2 - 110 = 270, the decline button
  // further down at -380 + 100 = -280.
  Label(Rect("Title", panel_, {kPanelSize.x - 120, 120}, {0, kPanelSize.y / 2 - 110}), look.title, 80,
        Palette::kPlayInk);
  Label(Rect("Message", panel_, {kPanelSize.x - 140, 150}, {0, 90}), look.message, 46, Palette::kPlayInk, false);

  PillStyle style;
  style.size = {600, 150};
  style.radius = 72;
  style.fontSize = 62;
  style.group = false;
  auto* accept = PillButton(look.acceptName, panel_, {0, -110}, look.acceptCaption, Palette::kGreenButton,
                            Palette::kGreenButtonLip, style);
  Picture(Rect("AdIcon", accept->transform(), {80, 80}, {-210, 0}), PowerupSprites::AdMarker(96), Color::white(),
          false);
  accept->onClick.Subscribe(this, [this] { Answer(true); });
  // Just the size and the font change; the radius and the group setting carry over from the accept
  // button.
  style.size = {420, 120};
  style.fontSize = 52;
  auto* decline = PillButton(look.declineName, panel_, {0, -kPanelSize.y / 2 + 100}, look.declineCaption,
                             Palette::kRoseButton, Palette::kRoseButtonLip, style);
  decline->onClick.Subscribe(this, [this] { Answer(false); });

  SetVisible(group_, false);
  panel_->SetLocalScale(Engine::Vector3::zero());
}

void SecondChanceDialog::Show(std::function<void()> onAccept, std::function<void()> onDecline) {
  // A call while the dialog is up is dropped together with its callbacks, so the first caller's
  // pair stays in force.
  if (isShowing_) return;
  isShowing_ = true;
  onAccept_ = std::move(onAccept);
  onDecline_ = std::move(onDecline);
  overlay_.Show();
  Engine::Weak<SecondChanceDialog> self(this);
  // The panel becomes visible and touchable when the scaling starts, after ShowDelay. Until then
  // Answer ignores presses, and a Hide during the delay keeps the group switched off.
  Engine::DOScale(panel_, 1.0f, ShowDuration)
      .SetDelay(ShowDelay)
      .SetEase(Engine::Ease::OutBack)
      .SetUpdate(true)
      .OnStart([self] {
        if (SecondChanceDialog* d = self.get(); d && d->isShowing_) SetVisible(d->group_, true);
      });
}

void SecondChanceDialog::Hide() {
  if (!isShowing_) return;
  isShowing_ = false;
  // Input stops at once, while the panel stays visible and keeps blocking touches until it has
  // shrunk.
  group_->interactable = false;
  overlay_.Hide();
  Engine::Weak<SecondChanceDialog> self(this);
  Engine::DOScale(panel_, 0.0f, HideDuration).SetUpdate(true).OnComplete([self] {
    // If the dialog was shown again during the shrink, this old completion must not blank it.
    if (SecondChanceDialog* d = self.get(); d && !d->isShowing_) SetVisible(d->group_, false);
  });
}

void SecondChanceDialog::Answer(bool accepted) {
  // Takes one answer per showing: after the first, Hide has cleared both conditions, so a second
  // tap on either button does nothing.
  if (!isShowing_ || !group_->interactable) return;
  // A copy, because the callback may call Show again, which replaces the stored functions while
  // this one is still running.
  std::function<void()> answer = accepted ? onAccept_ : onDecline_;
  // Hiding first clears isShowing_; otherwise a Show from inside the callback would be ignored.
  Hide();
  if (answer) answer();
}

}  // namespace Sticker::UI
