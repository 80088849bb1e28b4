#include <algorithm>
#include <cmath>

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
#include "engine/core/log.h"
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

void GameController::SetupNestedBook(Items::Book& nested) {
  nested.gameObject()->SetActive(false);
  // Everything of the nested book draws above the whole main picture.
  const int above = GetHighSortingOrder() + 1;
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

Vector3 GameController::NestedBookScale(const Items::Book& nested) const {
  const float s = ports.camera ? ports.camera->GetDifferentCameraSizeToScale() : 1;
  const Vector3 initial = nested.InitialScale();
  return {initial.x * s, initial.y * s, initial.z};
}

Vector3 GameController::NestedBookAnchor() const {
  Engine::Camera* camera = MainCamera();
  if (!camera) return {};
  // Whole pixels across, so the panel's edges stay crisp on an odd screen width.
  const float x = std::floor(Engine::Screen::width() / 2.0f);
  const float y = Engine::Screen::height() * (1 - NestedScreenHeightShare);
  // The view is orthographic: the distance from the camera changes nothing in x and y.
  Vector3 world = camera->ScreenToWorldPoint({x, y, 0});
  return {world.x, world.y, 0};
}

void GameController::OpenNestedBook(int stickerIndex, std::function<void()> onComplete) {
  if (stickerIndex < 0 || stickerIndex >= StickerCount() || currentNestedBook_) return;
  Items::StickerSlot* trigger = stickerSlotsList_[stickerIndex];
  Items::Book* nested = trigger->NestedBook();
  if (!nested) return;

  DisableStickerUIInput();
  if (firstPlacedStickerInteractable_) {
    // A tutorial may have lifted the trigger above the overlay; it goes back among its peers.
    if (Items::StickerPiece* piece = trigger->GetStickerPiece()) piece->SetSortingOrder(trigger->GetSortingOrder());
    firstPlacedStickerInteractable_ = false;
    onFirstStickerInteractableClicked.Invoke();
  }

  isScalingNestedBook_ = true;
  currentNestedBookStickerIndex_ = stickerIndex;
  currentNestedBook_ = nested;
  Engine::Transform* t = nested->transform();
  t->SetLocalScale({kClosedScale, kClosedScale, kClosedScale});
  nested->gameObject()->SetActive(true);
  onNestedBookOpened.Invoke(stickerIndex);

  t->SetPosition(NestedBookAnchor());
  Engine::Weak<GameController> self(this);
  Engine::DOScale(t, NestedBookScale(*nested), NestedOpenDuration)
      .SetEase(Engine::Ease::OutBack, NestedOpenOvershoot)
      .OnComplete([self, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        if (GameController* c = self.get()) {
          c->EnableStickerUIInput();
          c->isScalingNestedBook_ = false;
        }
      });

  nested->SetCloseButtonEnabled(true);
  // The book holds the camera on its own, so no other switch hands the camera back under it.
  if (CameraRig* cam = ports.camera) {
    cam->LockInput(nested);
    cam->SetIsDragging(false);
  }
  SwitchBoardLayers(true);
}

void GameController::CloseNestedBook() {
  Items::Book* nested = currentNestedBook_.get();
  if (!nested) return;
  for (size_t k = 1; k < nested->backgrounds.size(); ++k)
    if (Background* bg = nested->backgrounds[k]) SetDepth(bg->transform(), 0);
  // Slots read the open book while they hear of the closing, so it is cleared after.
  onNestedBookClosed.Invoke(currentNestedBookStickerIndex_);

  if (isScalingNestedBook_) {
    // Closed while still growing: the tween's end will never come to give tile input back.
    Engine::TweenManager::Instance().KillTarget(nested->transform());
    isScalingNestedBook_ = false;
    EnableStickerUIInput();
  }
  nested->gameObject()->SetActive(false);
  currentNestedBook_.reset();
  currentNestedBookStickerIndex_ = 0;
  if (CameraRig* cam = ports.camera) cam->UnlockInput(nested);
  SwitchBoardLayers(false);
  if (hasNestedTutorial_ && isTutorialNestedRunning_) isTutorialNestedRunning_ = false;
}

void GameController::SwitchBoardLayers(bool nestedOpen) {
  if (Items::StickerPiece* piece = currentDraggedStickerPiece_.get()) piece->UpdateSortingLayer();
  if (ports.hud) ports.hud->UpdateSortingLayer(nestedOpen);
  Effects().UpdateMarkSortingLayer(nestedOpen ? SortingLayerNestedBook : SortingLayerDefault);
}

// --- While open --------------------------------------------------------------------------

void GameController::UpdateNestedBookPlacement() {
  Items::Book* nested = currentNestedBook_.get();
  if (!nested || isScalingNestedBook_) return;
  nested->transform()->SetPosition(NestedBookAnchor());
  nested->transform()->SetLocalScale(NestedBookScale(*nested));
}

void GameController::ResizeForNestedBook(Items::StickerPiece& piece, int stickerIndex) const {
  Items::Book* nested = currentNestedBook_.get();
  if (!nested || stickerIndex < 0 || stickerIndex >= StickerCount() || GetBookParent(stickerIndex) != nested) return;
  // The slot's own scale on screen, so the sticker in the finger is as big as its place.
  const Vector3 slot = stickerSlotsList_[stickerIndex]->transform()->lossyScale();
  const Vector3 own = piece.transform()->localScale();
  piece.transform()->SetLocalScale({slot.x, slot.y, own.z});
}

// --- Completion --------------------------------------------------------------------------

void GameController::CheckNestedBookComplete() {
  Items::Book* nested = currentNestedBook_.get();
  if (!nested || isNestedBookRevealing_) return;
  size_t filled = 0;
  for (const Items::StickerSet& set : nested->stickerSets)
    if (set.stickerSlot && set.stickerSlot->IsFilled()) ++filled;
  if (filled < nested->stickerSets.size()) return;
  Engine::StartSequence(this, NestedBookCompleteSequence(nested));
}

Engine::Routine GameController::NestedBookCompleteSequence(Engine::Weak<Items::Book> book) {
  isNestedBookRevealing_ = true;
  if (Items::NestedBookCloseButton* close = book ? book->CloseButton() : nullptr) close->Interactable(false);
  co_await Engine::WaitSeconds(NestedCompleteDelay);
  if (!book) co_return;

  Feedback().PlayNestedBookCompleteSFX();
  for (Background* bg : book->backgrounds)
    if (bg) Engine::StartSequence(this, FillBackground(bg, NestedRevealDuration));
  // Captured by reference: the frame keeps the book's reference for as long as this waits.
  co_await Engine::WaitUntil([&book] {
    if (!book) return true;
    for (Background* bg : book->backgrounds)
      if (RevealAmount(bg) < 1) return false;
    return true;
  });
  co_await Engine::WaitSeconds(NestedAfterReveal);
  if (!book) co_return;

  // Each book plays its own finale, however many books of the level have one.
  if (auto* custom = book->GetComponent<Items::CustomNestedCompleteController>()) {
    onCustomNestedBookComplete.Invoke();
    custom->Play();
    co_await Engine::WaitSeconds(NestedCustomCompleteDuration);
  }
  if (book && currentNestedBook_.get() == book.get()) CloseNestedBook();
}

}  // namespace Sticker
