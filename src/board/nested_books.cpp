#include "board/nested_books.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/custom_nested_complete_controller.h"
#include "board/items/nested_book_close_button.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "board/ports/board_effects.h"
#include "board/ports/board_feedback.h"
#include "board/ports/camera_rig.h"
#include "board/ports/hud_view.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace Sticker {

using Engine::Vector3;

namespace {

constexpr float kClosedScale = 0.01f;

void RaiseOrder(Engine::SpriteRenderer* renderer, int by) {
  if (renderer) renderer->SetSortingOrder(renderer->sortingOrder() + by);
}

void SetDepth(Engine::Transform* t, float z) {
  Vector3 p = t->localPosition();
  p.z = z;
  t->SetLocalPosition(p);
}

float RevealAmount(Background* background) {
  const Engine::Material* m = background ? background->UsedMaterial() : nullptr;
  return m ? m->GetFloat("_Reveal") : 1;
}

// Colours one background of a nested book from its outline look to full colour.
Engine::Routine FillBackground(Engine::Weak<Background> target, float duration) {
  float t = 0;
  while (t < duration) {
    co_await Engine::NextFrame{};
    t += Engine::Time::deltaTime();
    if (Background* bg = target.get()) bg->UpdateMaterial(std::min(t / duration, 1.0f));
  }
}

}  // namespace

// --- Set-up ------------------------------------------------------------------------------

void NestedBooks::Setup(Items::Book& nested) {
  nested.gameObject()->SetActive(false);
  // Everything of the nested book draws above the whole main picture.
  const int above = controller_.GetHighSortingOrder() + 1;
  for (size_t k = 0; k < nested.backgrounds.size(); ++k) {
    Background* bg = nested.backgrounds[k];
    if (!bg) continue;
    bg->SetSortingOrder(k == 0 ? above : bg->GetSortingOrder() + above);
  }
  for (const Items::StickerSet& set : nested.stickerSets) {
    if (!set.stickerSlot) continue;
    set.stickerSlot->SetBookParent(&nested);
    RaiseOrder(set.stickerSlot->SpriteRenderer(), above);
  }
  for (Engine::SpriteRenderer* r : nested.nestedForeignStickers) RaiseOrder(r, above);
  if (auto* custom = nested.GetComponent<Items::CustomNestedCompleteController>())
    RaiseOrder(custom->spriteRenderer(), above);
}

// --- Opening and closing -----------------------------------------------------------------

Vector3 NestedBooks::Scale(const Items::Book& nested) const {
  const CameraRig* cam = controller_.ports.camera;
  const float s = cam ? cam->GetDifferentCameraSizeToScale() : 1;
  const Vector3 initial = nested.InitialScale();
  return {initial.x * s, initial.y * s, initial.z};
}

Vector3 NestedBooks::Anchor() const {
  Engine::Camera* camera = controller_.MainCamera();
  if (!camera) return {};
  // Whole pixels across, so the panel's edges stay crisp on an odd screen width.
  const float x = std::floor(Engine::Screen::width() / 2.0f);
  const float y = Engine::Screen::height() * (1 - GameController::NestedScreenHeightShare);
  // The view is orthographic: the distance from the camera changes nothing in x and y.
  Vector3 world = camera->ScreenToWorldPoint({x, y, 0});
  return {world.x, world.y, 0};
}

void NestedBooks::Open(int stickerIndex, std::function<void()> onComplete) {
  GameController& c = controller_;
  const std::vector<Items::StickerSlot*>& slots = c.StickerSlots();
  if (stickerIndex < 0 || stickerIndex >= static_cast<int>(slots.size()) || current_) return;
  if (c.IsShowingInGameUI()) return;
  Items::StickerSlot* trigger = slots[stickerIndex];
  Items::Book* nested = trigger->NestedBook();
  if (!nested) return;

  c.DisableStickerUIInput();
  if (c.firstPlacedStickerInteractable_) {
    // A tutorial may have lifted the trigger above the overlay; it goes back among its peers.
    if (Items::StickerPiece* piece = trigger->GetStickerPiece()) piece->SetSortingOrder(trigger->GetSortingOrder());
    c.firstPlacedStickerInteractable_ = false;
    c.onFirstStickerInteractableClicked.Invoke();
  }

  isScaling_ = true;
  currentStickerIndex_ = stickerIndex;
  current_ = nested;
  Engine::Transform* t = nested->transform();
  t->SetLocalScale({kClosedScale, kClosedScale, kClosedScale});
  nested->gameObject()->SetActive(true);
  c.onNestedBookOpened.Invoke(stickerIndex);

  t->SetPosition(Anchor());
  // The nested books live as long as their controller, so `this` holds while `self` does.
  Engine::Weak<GameController> self(&c);
  Engine::DOScale(t, Scale(*nested), GameController::NestedOpenDuration)
      .SetEase(Engine::Ease::OutBack, GameController::NestedOpenOvershoot)
      .OnComplete([this, self, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        if (GameController* gc = self.get()) {
          gc->EnableStickerUIInput();
          isScaling_ = false;
        }
      });

  nested->SetCloseButtonEnabled(true);
  // The book holds the camera on its own, so no other switch hands the camera back under it.
  if (CameraRig* cam = c.ports.camera) {
    cam->LockInput(nested);
    cam->SetIsDragging(false);
  }
  SwitchBoardLayers(true);
}

void NestedBooks::Close() {
  Items::Book* nested = current_.get();
  if (!nested) return;
  GameController& c = controller_;
  for (size_t k = 1; k < nested->backgrounds.size(); ++k)
    if (Background* bg = nested->backgrounds[k]) SetDepth(bg->transform(), 0);
  // Slots read the open book while they hear of the closing, so it is cleared after.
  c.onNestedBookClosed.Invoke(currentStickerIndex_);

  if (isScaling_) {
    // Closed while still growing: the tween's end will never come to give tile input back.
    Engine::TweenManager::Instance().KillTarget(nested->transform());
    isScaling_ = false;
    c.EnableStickerUIInput();
  }
  nested->gameObject()->SetActive(false);
  current_.reset();
  currentStickerIndex_ = 0;
  if (CameraRig* cam = c.ports.camera) cam->UnlockInput(nested);
  SwitchBoardLayers(false);
  if (c.HasNestedTutorial() && c.IsTutorialNestedRunning()) c.SetIsTutorialNestedRunning(false);
}

void NestedBooks::SwitchBoardLayers(bool nestedOpen) {
  if (Items::StickerPiece* piece = controller_.CurrentDraggedStickerPiece()) piece->UpdateSortingLayer();
  if (HudView* hud = controller_.ports.hud) hud->UpdateSortingLayer(nestedOpen);
  controller_.Effects().UpdateMarkSortingLayer(nestedOpen ? GameController::SortingLayerNestedBook
                                                          : GameController::SortingLayerDefault);
}

// --- While open --------------------------------------------------------------------------

void NestedBooks::UpdatePlacement() {
  Items::Book* nested = current_.get();
  if (!nested || isScaling_) return;
  nested->transform()->SetPosition(Anchor());
  nested->transform()->SetLocalScale(Scale(*nested));
}

void NestedBooks::ResizeForOpenBook(Items::StickerPiece& piece, int stickerIndex) const {
  Items::Book* nested = current_.get();
  const std::vector<Items::StickerSlot*>& slots = controller_.StickerSlots();
  if (!nested || stickerIndex < 0 || stickerIndex >= static_cast<int>(slots.size()) ||
      controller_.GetBookParent(stickerIndex) != nested)
    return;
  // The slot's own scale on screen, so the sticker in the finger is as big as its place.
  const Vector3 slot = slots[stickerIndex]->transform()->lossyScale();
  const Vector3 own = piece.transform()->localScale();
  piece.transform()->SetLocalScale({slot.x, slot.y, own.z});
}

// --- Completion --------------------------------------------------------------------------

void NestedBooks::CheckComplete() {
  Items::Book* nested = current_.get();
  if (!nested || isRevealing_) return;
  size_t filled = 0;
  for (const Items::StickerSet& set : nested->stickerSets)
    if (set.stickerSlot && set.stickerSlot->IsFilled()) ++filled;
  if (filled < nested->stickerSets.size()) return;
  Engine::StartSequence(&controller_, CompleteSequence(nested));
}

Engine::Routine NestedBooks::CompleteSequence(Engine::Weak<Items::Book> book) {
  isRevealing_ = true;
  if (Items::NestedBookCloseButton* close = book ? book->CloseButton() : nullptr) close->Interactable(false);
  co_await Engine::WaitSeconds(GameController::NestedCompleteDelay);
  if (!book) co_return;

  controller_.Feedback().PlayNestedBookCompleteSFX();
  for (Background* bg : book->backgrounds)
    if (bg) Engine::StartSequence(&controller_, FillBackground(bg, GameController::NestedRevealDuration));
  // Captured by reference: the frame keeps the book's reference for as long as this waits.
  co_await Engine::WaitUntil([&book] {
    if (!book) return true;
    for (Background* bg : book->backgrounds)
      if (RevealAmount(bg) < 1) return false;
    return true;
  });
  co_await Engine::WaitSeconds(GameController::NestedAfterReveal);
  if (!book) co_return;

  // Each book plays its own finale, however many books of the level have one.
  if (auto* custom = book->GetComponent<Items::CustomNestedCompleteController>()) {
    controller_.onCustomNestedBookComplete.Invoke();
    custom->Play();
    co_await Engine::WaitSeconds(GameController::NestedCustomCompleteDuration);
  }
  if (book && current_.get() == book.get()) Close();
}

}  // namespace Sticker
