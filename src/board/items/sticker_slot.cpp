/*
 * Carries one place on the picture from its empty state to the placed sticker's last look. Setup
 * gives it an index, sprites and perhaps an animator controller or a rig. FillStickerSlot then
 * takes the placed piece and starts a countdown, after which Update sets the piece shining if its
 * nested book is unfinished. The controller's nested-book events pause, resume or end that shine,
 * and the end leads into FinalTransformation. The piece, rig and animators are fetched and
 * null-checked at each use, since a slot can lack them.
 */
#include "board/items/sticker_slot.h"

#include <cmath>

#include "board/game_controller.h"
#include "board/items/book.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_animator.h"
#include "board/items/sticker_materials.h"
#include "board/items/sticker_piece.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/json/json.h"
#include "engine/json/json_reader.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace Sticker::Items {

namespace {

// Clamping x lets a timer overshoot its duration and still land exactly on b. Halfway, the cosine
// is 0, so the result is the middle of a and b.
float EaseInOutSine(float a, float b, float x) {
  x = Engine::Mathf::Clamp01(x);
  return a + (b - a) * (1 - std::cos(Engine::Mathf::PI * x)) / 2;
}

// Changes slowly at first: going from 1 to 0, the value at x = 0.5 is still 1 - 0.25 = 0.75.
float EaseInQuad(float a, float b, float x) {
  x = Engine::Mathf::Clamp01(x);
  return a + (b - a) * x * x;
}

// Null when there is no controller or the index is out of range. The pointer refers into the
// controller's list, so look the set up again after a wait instead of keeping it.
const StickerSet* SetOf(int stickerIndex) {
  const GameController* controller = GameController::Instance();
  if (!controller || stickerIndex < 0 || stickerIndex >= static_cast<int>(controller->StickerSets().size()))
    return nullptr;
  return &controller->StickerSets()[stickerIndex];
}

}  // namespace

StickerSlot::StickerSlot() = default;
StickerSlot::~StickerSlot() = default;

bool StickerSlot::Configure(const Engine::Json& data, std::string*) {
  const Engine::JsonReader r(data);
  r.KnownKeys({"type", "section", "arrowXOffset", "arrowYOffset"});
  section_ = r["section"].AsString();
  arrowXOffset_ = r["arrowXOffset"].AsFloat();
  arrowYOffset_ = r["arrowYOffset"].AsFloat();
  return true;
}

// Both handlers ignore the index they receive: a slot reacts to the opening or closing of other
// slots' books too.
void StickerSlot::Start() {
  isSnapped_ = false;
  if (GameController* controller = GameController::Instance()) {
    controller->onNestedBookOpened.Subscribe(this, [this](int i) { OnNestedBookOpened(i); });
    controller->onNestedBookClosed.Subscribe(this, [this](int i) { OnNestedBookClosed(i); });
  }
}

Engine::SpriteRenderer* StickerSlot::SpriteRenderer() {
  if (!spriteRenderer_) spriteRenderer_ = GetComponent<Engine::SpriteRenderer>();
  return spriteRenderer_.get();
}

void StickerSlot::SetSpriteRenderer(Engine::SpriteRenderer* renderer) { spriteRenderer_ = renderer; }

// The nested book is cached here, so the controller's sets must be filled first. An index without
// a set leaves it null, which rules out both the shine and the final transformation.
void StickerSlot::SetStickerIndex(int stickerIndex) {
  stickerIndex_ = stickerIndex;
  const StickerSet* set = SetOf(stickerIndex);
  nestedBook_ = set ? set->nestedBook : nullptr;
}

// Both materials are private copies, so pulsing this slot leaves others that use the same source
// material unchanged. Call it while the renderer wears its ordinary material, because that is what
// DisableHighlighter later puts back.
void StickerSlot::MakeMaterials() {
  Engine::SpriteRenderer* renderer = SpriteRenderer();
  const GameController* controller = GameController::Instance();
  std::shared_ptr<Engine::Material> chosen = controller ? controller->GetHighlightedMaterial() : nullptr;
  highlighterMaterial_ = chosen ? std::shared_ptr<Engine::Material>(chosen->Clone())
                                : std::make_shared<Engine::Material>("StickerSlotHighlight");
  const Engine::Material* current = renderer ? renderer->activeMaterial() : nullptr;
  defaultMaterial_ = current ? std::shared_ptr<Engine::Material>(current->Clone()) : std::make_shared<Engine::Material>();
  if (renderer) renderer->SetSharedMaterial(defaultMaterial_);
}

void StickerSlot::SetSprites(std::shared_ptr<Engine::Sprite> outlineSprite, std::shared_ptr<Engine::Sprite> coloredSprite) {
  SpriteRenderer();
  outlineSprite_ = std::move(outlineSprite);
  coloredSprite_ = std::move(coloredSprite);
  MakeMaterials();
}

// The slot's own animator stays disabled and only holds the controller until FillStickerSlot
// passes it to the piece, which does the playing.
void StickerSlot::SetAnimation(std::shared_ptr<const AnimatorController> animatorController) {
  if (!animatorController) return;
  StickerAnimator* animator = gameObject()->AddComponent<StickerAnimator>();
  animator->runtimeAnimatorController = std::move(animatorController);
  animator->SetEnabled(false);
  animator_ = animator;
}

void StickerSlot::SetAnimationRig(Engine::GameObject* rig) {
  if (!rig) return;
  rig_ = rig;
  rigAnimators_.clear();
  for (StickerAnimator* a : rig->GetComponentsInChildren<StickerAnimator>(true)) rigAnimators_.emplace_back(a);
  // The rig draws where the sticker would, keeping its own layering above the slot's order.
  if (Engine::SpriteRenderer* slot = SpriteRenderer())
    for (Engine::SpriteRenderer* r : rig->GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
      // A part with order 2 on a slot with order 10 ends at 12. The sum replaces the part's order,
      // so set the slot's sorting first and hand over each rig once.
      r->SetSortingLayerName(slot->sortingLayerName());
      r->SetSortingOrder(r->sortingOrder() + slot->sortingOrder());
    }
  rig->SetActive(false);
}

void StickerSlot::FillStickerSlot(StickerPiece* sticker) {
  stickerPiece_ = sticker;
  // Set even when the sticker is null: the slot then counts as filled without a piece, and
  // SwitchTapTargetOff falls back to the slot's own collider.
  isFilled_ = true;
  if (StickerAnimator* animator = animator_.get(); animator && sticker) {
    StickerAnimator* target = sticker->Animator();
    if (!target) target = sticker->gameObject()->AddComponent<StickerAnimator>();
    target->runtimeAnimatorController = animator->runtimeAnimatorController;
  }
  checkShineCounter_ = kCheckShineDelay;
}

// An animator takes precedence over a rig: with both, the piece is triggered and the rig stays
// hidden. An unfilled slot does nothing.
void StickerSlot::PlayAnimation() {
  Engine::GameObject* rig = rig_.get();
  StickerAnimator* animator = animator_.get();
  if (!isFilled_ || (!animator && !rig)) return;
  if (Engine::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetEnabled(false);
  StickerPiece* piece = stickerPiece_.get();
  if (piece) piece->SetMeshEnabled(false);
  if (animator) {
    if (piece && piece->Animator()) piece->Animator()->SetTrigger(kPlayTrigger);
    return;
  }
  // The rig draws the whole sticker, so the piece's sprite must go or both would show. On the
  // animator path it stays.
  if (piece) piece->SetSpriteEnabled(false);
  rig->SetActive(true);
  for (const auto& a : rigAnimators_)
    if (StickerAnimator* rigAnimator = a.get()) rigAnimator->Play(0, 0);
}

StickerPiece* StickerSlot::GetStickerPiece() const { return stickerPiece_.get(); }

StickerAnimator* StickerSlot::Animator() const { return animator_.get(); }

Engine::GameObject* StickerSlot::Rig() const { return rig_.get(); }

void StickerSlot::HideSticker() { gameObject()->SetActive(false); }

void StickerSlot::RevealSticker() { gameObject()->SetActive(true); }

Book* StickerSlot::BookParent() const {
  if (bookParent_) return bookParent_;
  const GameController* controller = GameController::Instance();
  return controller ? controller->MainBook() : nullptr;
}

int StickerSlot::GetSortingLayerID() {
  Engine::SpriteRenderer* renderer = SpriteRenderer();
  return renderer ? renderer->sortingLayerIndex() : 0;
}

int StickerSlot::GetSortingOrder() {
  Engine::SpriteRenderer* renderer = SpriteRenderer();
  return renderer ? renderer->sortingOrder() : 0;
}

// Adds half the height to the position, which fits a sprite centred on its pivot: at y = 3 with a
// height of 2 the top is 4. Without a sprite it is the position itself.
float StickerSlot::GetTopYPosition() {
  Engine::SpriteRenderer* renderer = SpriteRenderer();
  const float half = renderer && renderer->sprite() ? renderer->bounds().size().y / 2 : 0;
  return transform()->position().y + half;
}

void StickerSlot::ActivateHighlighter() {
  if (!highlighterMaterial_) MakeMaterials();
  playHighlightEffect_ = true;
  playHighlightReverse_ = false;
  highlightEffectT_ = 0;
  // Shows the first value, 0, at once instead of waiting for the next Update. The materials must
  // exist by now, as UpdateHighlight dereferences the highlight one unchecked.
  UpdateHighlight();
}

void StickerSlot::DisableHighlighter() {
  playHighlightEffect_ = false;
  if (Engine::SpriteRenderer* renderer = SpriteRenderer(); renderer && defaultMaterial_)
    renderer->SetSharedMaterial(defaultMaterial_);
}

// One pass rises from 0 to 1, the next falls back. At half time the rising pass gives 0.5 and the
// falling one 0.75, so the glow lingers near its peak.
void StickerSlot::UpdateHighlight() {
  const float x = highlightEffectT_ / highlightEffectDur_;
  const float value = playHighlightReverse_ ? EaseInQuad(1, 0, x) : EaseInOutSine(0, 1, x);
  StickerMaterials::SetRemap(*highlighterMaterial_, value);
  Engine::SpriteRenderer* renderer = SpriteRenderer();
  if (renderer && renderer->sharedMaterial() != highlighterMaterial_) renderer->SetSharedMaterial(highlighterMaterial_);
}

void StickerSlot::PauseShineEffect() {
  StickerPiece* piece = stickerPiece_.get();
  if (nestedBook_ && !nestedBook_->IsCompleted() && piece) piece->PauseShineEffect();
}

void StickerSlot::ContinueShineEffect() {
  StickerPiece* piece = stickerPiece_.get();
  if (nestedBook_ && !nestedBook_->IsCompleted() && piece) piece->ContinueShineEffect();
}

void StickerSlot::Update() {
  const float dt = Engine::Time::deltaTime();
  // Fires once per filling: the step that brings the counter to 0 or below starts the shine, and
  // later frames skip the block.
  if (checkShineCounter_ > 0) {
    checkShineCounter_ -= dt;
    StickerPiece* piece = stickerPiece_.get();
    if (checkShineCounter_ <= 0 && nestedBook_ && !nestedBook_->IsCompleted() && piece) piece->PlayShineEffect();
  }
  if (playHighlightEffect_) {
    highlightEffectT_ += dt;
    UpdateHighlight();
    // The turn comes after drawing, so an overshooting frame still shows the clamped end value
    // before the direction flips.
    if (highlightEffectT_ >= highlightEffectDur_) {
      highlightEffectT_ = 0;
      playHighlightReverse_ = !playHighlightReverse_;
    }
  }
}

void StickerSlot::SwitchTapTargetOff() {
  Engine::Collider2D* target = nullptr;
  if (StickerPiece* piece = stickerPiece_.get())
    target = piece->Collider();
  else if (isFilled_)
    target = GetComponent<Engine::PolygonCollider2D>();
  // A collider that is already off is not recorded, so closing the book won't enable one that
  // something else disabled.
  if (!target || !target->enabled()) return;
  target->SetEnabled(false);
  tapTargetSwitchedOff_ = target;
}

void StickerSlot::OnNestedBookOpened(int) {
  PauseShineEffect();
  const GameController* controller = GameController::Instance();
  const Book* open = controller ? controller->CurrentNestedBook() : nullptr;
  // Slots inside the open book keep their colliders; those of other books give theirs up until it
  // closes.
  if (open && BookParent() != open) SwitchTapTargetOff();
}

void StickerSlot::OnNestedBookClosed(int) {
  if (StickerPiece* piece = stickerPiece_.get(); piece && nestedBook_) {
    if (nestedBook_->IsCompleted()) {
      piece->StopShineEffect();
      if (!piece->HasTransformedToFinalSprite()) {
        Engine::StartSequence(this, FinalTransformation());
        // Marked as soon as the sequence starts, so another book closing meanwhile cannot start it
        // twice.
        piece->SetHasTransformedToFinalSprite(true);
      }
    } else {
      piece->ContinueShineEffect();
    }
  }
  // Stands outside the branch above because slots without a nested book also had their colliders
  // switched off.
  if (Engine::Collider2D* target = tapTargetSwitchedOff_.get()) target->SetEnabled(true);
  tapTargetSwitchedOff_.reset();
}

Engine::Routine StickerSlot::FinalTransformation() {
  if (Engine::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetEnabled(false);
  co_await Engine::WaitRealSeconds(kFinalTransformWait);
  // The piece and set are looked up only after the wait, since either may have changed during it.
  if (StickerPiece* piece = stickerPiece_.get()) {
    const StickerSet* set = SetOf(stickerIndex_);
    // The piece calls back later, when this slot may be gone, so the callback holds a weak
    // reference.
    Engine::Weak<StickerSlot> self(this);
    piece->PlayShineTransformEffect(set ? set->final : nullptr, [self] {
      if (StickerSlot* slot = self.get()) slot->PlayAnimation();
    });
  }
  // This hold counts from the start of the effect, not its end. It runs without a piece too, so
  // the controller's revealing flag is cleared either way.
  co_await Engine::WaitRealSeconds(kFinalTransformHold);
  if (GameController* controller = GameController::Instance()) controller->SetIsNestedBookRevealing(false);
}

// Only a collider with the dragged tag snaps the slot; a null one counts as leaving.
void StickerSlot::OnTriggerEnter2D(Engine::Collider2D* other) {
  if (!other)
    isSnapped_ = false;
  else if (other->gameObject()->CompareTag(stickerDraggedTag_))
    isSnapped_ = true;
}

void StickerSlot::OnTriggerExit2D(Engine::Collider2D* other) {
  if (!other || other->gameObject()->CompareTag(stickerDraggedTag_)) isSnapped_ = false;
}

}  // namespace Sticker::Items
