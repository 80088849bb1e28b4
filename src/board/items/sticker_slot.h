/*
 * Declares the slot's set-up calls, state and event handlers. Sprites and materials are shared or
 * owned here, while the piece, rig, animators and renderer are weak references that can become
 * null, so they are checked at each use. The two book pointers are plain and do not keep their
 * books alive.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/items/animator_controller.h"
#include "engine/assets/prefab.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace Engine {
class Collider2D;
class GameObject;
class Material;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Sticker::Items {

class Book;
class StickerAnimator;
class StickerPiece;

// A numbered place on a book's picture where one sticker belongs.
class StickerSlot : public Engine::Component, public Engine::ITemplateConfigurable {
 public:
  static constexpr float kCheckShineDelay = 0.1f;
  static constexpr float kHighlightEffectDur = 0.7f;
  static constexpr float kFinalTransformWait = 0.25f;
  static constexpr float kFinalTransformHold = 1.0f;
  static constexpr const char* kPlayTrigger = "Play";

  StickerSlot();
  ~StickerSlot() override;

  // Template fields: "section", "arrowXOffset", "arrowYOffset".
  bool Configure(const Engine::Json& data, std::string* error) override;

  void SetStickerIndex(int stickerIndex);
  void SetSprites(std::shared_ptr<Engine::Sprite> outlineSprite, std::shared_ptr<Engine::Sprite> coloredSprite);
  void SetSpriteRenderer(Engine::SpriteRenderer* renderer);
  void SetAnimation(std::shared_ptr<const AnimatorController> animatorController);
  // Hides the rig until PlayAnimation shows it; null is ignored.
  void SetAnimationRig(Engine::GameObject* rig);
  void SetHasSecretGift() { hasSecretGift_ = true; }
  void SetBookParent(Book* book) { bookParent_ = book; }
  // Links the piece, passes on the slot's animation and schedules the shine check.
  void FillStickerSlot(StickerPiece* sticker);
  // Marks the slot filled without a piece, so nothing shines and the slot's own polygon collider
  // serves as the tap target.
  void FillStickerSlot() { isFilled_ = true; }
  void PlayAnimation();
  void HideSticker();
  void RevealSticker();
  StickerPiece* GetStickerPiece() const;

  void ActivateHighlighter();
  void DisableHighlighter();
  void PauseShineEffect();
  void ContinueShineEffect();
  // Clears a snap left from an earlier drag without waiting for a trigger exit.
  void ResetSnap() { isSnapped_ = false; }

  // The nested book the slot lies on, else the level's main book.
  Book* BookParent() const;
  // Not const, like the two getters below, because the first use may look up and cache the
  // renderer.
  int GetSortingLayerID();
  int GetSortingOrder();
  float GetTopYPosition();

  float ArrowYOffset() const { return arrowYOffset_; }
  float ArrowXOffset() const { return arrowXOffset_; }
  const std::string& Section() const { return section_; }
  bool IsFilled() const { return isFilled_; }
  bool IsSnapped() const { return isSnapped_; }
  bool HasSecretGift() const { return hasSecretGift_; }
  int StickerIndex() const { return stickerIndex_; }
  Book* NestedBook() const { return nestedBook_; }
  const std::shared_ptr<Engine::Sprite>& OutlineSprite() const { return outlineSprite_; }
  const std::shared_ptr<Engine::Sprite>& ColoredSprite() const { return coloredSprite_; }
  Engine::SpriteRenderer* SpriteRenderer();
  bool IsHighlighting() const { return playHighlightEffect_; }
  Engine::Material* HighlighterMaterial() const { return highlighterMaterial_.get(); }
  Engine::Material* DefaultMaterial() const { return defaultMaterial_.get(); }
  // The slot's disabled holder, not the animator that plays on the piece; null if no controller
  // was set.
  StickerAnimator* Animator() const;
  Engine::GameObject* Rig() const;

  void OnTriggerEnter2D(Engine::Collider2D* other) override;
  void OnTriggerExit2D(Engine::Collider2D* other) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnNestedBookOpened(int stickerIndex);
  void OnNestedBookClosed(int stickerIndex);
  void SwitchTapTargetOff();
  void MakeMaterials();
  void UpdateHighlight();
  // Started at most once per piece, guarded by the piece's own transformed flag.
  Engine::Routine FinalTransformation();

  std::shared_ptr<Engine::Material> defaultMaterial_;
  std::shared_ptr<Engine::Material> highlighterMaterial_;
  Engine::Weak<StickerAnimator> animator_;
  Engine::Weak<StickerPiece> stickerPiece_;
  Engine::Weak<Engine::GameObject> rig_;
  std::vector<Engine::Weak<StickerAnimator>> rigAnimators_;
  // Null means the slot lies on the main book, which BookParent then asks the controller for.
  Book* bookParent_ = nullptr;
  // The book this slot's sticker opens, not the one it lies on; null for an ordinary sticker.
  Book* nestedBook_ = nullptr;
  // Seconds until the shine check; zero or less means none is pending.
  float checkShineCounter_ = 0;
  float highlightEffectT_ = 0;
  // Length of one rise or one fall, so a full pulse takes 1.4 s. It is a divisor and must stay
  // above zero.
  float highlightEffectDur_ = kHighlightEffectDur;
  bool playHighlightEffect_ = false;
  bool playHighlightReverse_ = false;
  bool hasSecretGift_ = false;
  // Must match StickerPiece::kDraggedTag, or dragged pieces never snap.
  std::string stickerDraggedTag_ = "StickerDragged";
  float arrowYOffset_ = 0;
  float arrowXOffset_ = 0;
  std::string section_;
  bool isFilled_ = false;
  bool isSnapped_ = false;
  int stickerIndex_ = -1;
  std::shared_ptr<Engine::Sprite> outlineSprite_;
  std::shared_ptr<Engine::Sprite> coloredSprite_;
  // Filled on first use by SpriteRenderer(), or set directly by SetSpriteRenderer.
  Engine::Weak<Engine::SpriteRenderer> spriteRenderer_;
  // What an open nested book switched off, to switch back on when it closes.
  Engine::Weak<Engine::Collider2D> tapTargetSwitchedOff_;
};

}  // namespace Sticker::Items
