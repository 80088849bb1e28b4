#pragma once
#include <functional>
#include <memory>

#include "board/items/outline_glow.h"
#include "board/items/peel_effect.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_sequence.h"

namespace Engine {
class GameObject;
class Json;
class Material;
class Sprite;
class Texture;
class Transform;
}  // namespace Engine

namespace Sticker::Items {

class StickerAnimator;

// The sticker the player drags out of the tray and that stays in its slot once placed.
// While dragged it shows through its peel mesh; once placed, through its sprite. A placed
// sticker that opens a nested book shines until that book is complete, then transforms into
// its final look.
class StickerPiece : public Engine::Component {
 public:
  static constexpr const char* kDraggedTag = "StickerDragged";
  static constexpr const char* kPlacedTag = "Sticker";
  static constexpr const char* kDefaultSortingLayer = "Default";
  static constexpr const char* kNestedBookSortingLayer = "NestedBook";
  static constexpr float kFirstShineWait = 0.2f;
  static constexpr float kMeshPlaneSize = 10;  // the peel plane's side before scaling
  static constexpr int kMeshDivisions = 8;

  StickerPiece();
  ~StickerPiece() override;

  // A piece with everything it needs: sprite renderer (off), peel mesh child with its
  // sorting group, polygon collider, kinematic body, peel effect, glow and animator.
  static StickerPiece* Create(Engine::Transform* parent);

  void Initialize(std::shared_ptr<Engine::Sprite> outlineSprite, int stickerIndex);
  void UpdateSortingLayer();
  void SetSortingOrder(int sortingOrder);
  void SetStickerPieceOnFilled(std::shared_ptr<Engine::Sprite> coloredSprite);

  void PlayShineEffect();
  void PauseShineEffect();
  void ContinueShineEffect();
  void StopShineEffect();
  // The final transformation on real time; onComplete runs halfway, as the new look appears.
  void PlayShineTransformEffect(std::shared_ptr<Engine::Sprite> finalSprite, std::function<void()> onComplete);
  // The shown sprite's size in world units, before scaling.
  Engine::Vector2 GetSize() const;

  bool IsSpriteEnabled() const;
  void SetSpriteEnabled(bool enabled);
  bool IsMeshEnabled() const;
  void SetMeshEnabled(bool enabled);
  bool IsColliderEnabled() const;
  void SetColliderEnabled(bool enabled);
  bool HasTransformedToFinalSprite() const { return hasTransformedToFinalSprite_; }
  void SetHasTransformedToFinalSprite(bool value) { hasTransformedToFinalSprite_ = value; }
  bool HasNestedBook() const { return hasNestedBook_; }
  bool IsShineEffectPlaying() const { return playShineEffect_; }
  bool IsShineEffectInProgress() const { return shineEffectInProgress_; }
  int StickerIndex() const { return stickerIndex_; }

  Engine::SpriteRenderer* StickerSpriteRenderer() const { return stickerSpriteRenderer_.get(); }
  Engine::MeshRenderer* MeshRenderer() const { return meshRenderer_.get(); }
  Engine::PolygonCollider2D* Collider() const { return collider_.get(); }
  Sticker::PeelEffect* PeelEffect() const { return peelEffect_.get(); }
  OutlineGlow* Highlighter() const { return highlighter_.get(); }
  StickerAnimator* Animator() const;
  Engine::Material* ShineMaterial() const { return shineMaterial_.get(); }
  Engine::Material* ShineTransformMaterial() const { return shineTransformMaterial_.get(); }
  Engine::Material* PeelMaterial() const { return material_.get(); }
  const std::shared_ptr<Engine::Texture>& Texture() const { return texture_; }

  // Looks that a game screen may configure; each piece of a nested-book sticker takes
  // private copies.
  void SetShineMaterials(std::shared_ptr<Engine::Material> shine, std::shared_ptr<Engine::Material> shineTransform);
  float shineEffectDuration = 1;  // one sweep, and the pause after it
  std::shared_ptr<const Engine::Json> shineTransformParticle;

 protected:
  void Awake() override { FindParts(); }
  void Update() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void ShowOnMesh(const std::shared_ptr<Engine::Sprite>& sprite);
  void ShapeCollider(const Engine::Sprite& outline);
  void SetSortingLayer(const char* layer);
  void SetParticleActive(bool active);

  std::shared_ptr<Engine::Material> material_;
  std::shared_ptr<Engine::Material> defaultMaterial_;
  std::shared_ptr<Engine::Texture> texture_;
  Engine::Weak<Engine::PolygonCollider2D> collider_;
  Engine::Weak<OutlineGlow> highlighter_;
  bool hasNestedBook_ = false;
  bool hasTransformedToFinalSprite_ = false;
  bool playShineEffect_ = false;
  bool shineEffectInProgress_ = false;
  int stickerIndex_ = -1;
  float shineEffectT_ = 0;
  float shineEffectDur_ = 1;
  float shineEffectInterval_ = 0;
  float shineVal_ = 0;
  Engine::Weak<Engine::SpriteRenderer> stickerSpriteRenderer_;
  Engine::Weak<Engine::MeshRenderer> meshRenderer_;
  Engine::Weak<Engine::SortingGroup> meshSortingGroup_;
  Engine::Weak<Sticker::PeelEffect> peelEffect_;
  std::shared_ptr<Engine::Material> shineMaterial_;
  std::shared_ptr<Engine::Material> shineTransformMaterial_;
  Engine::Weak<Engine::GameObject> particle_;
  Engine::TweenSequence transformSequence_;
};

}  // namespace Sticker::Items
