/*
 * Runs one sticker from being dragged to being placed. A piece has two pictures of itself, a flat
 * sprite and a mesh that can be peeled, and most setters keep both in step. Initialize prepares it
 * with the outline picture, a collider and its materials; SetStickerPieceOnFilled switches it to
 * the coloured picture once it sits in its slot. After that the sprite can carry a repeating
 * shine, driven by Update, or a one-off transformation, driven by a tween sequence. Both effects
 * borrow the sprite's material and give defaultMaterial_ back when they end.
 */
#include "board/items/sticker_piece.h"

#include "board/game_controller.h"
#include "board/items/book.h"
#include "board/items/outline_glow.h"
#include "board/items/peel_effect.h"
#include "board/items/sticker_animator.h"
#include "board/items/sticker_materials.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "engine/assets/prefab.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/json/json.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Sticker::Items {

using Engine::Color;
using Engine::Material;
using Engine::Sprite;

namespace {

// Times are in seconds on one timeline. The shrink runs from 0 to 0.25 and the shake from 0 to
// 0.5; the picture changes at 0.5; the white then fades until 0.85 while the scale grows back
// until 0.8; the clean-up comes at 1.0.
constexpr float kTransformPeakScale = 0.75f;
constexpr float kTransformShrink = 0.25f;
constexpr float kTransformShake = 0.5f;
constexpr Engine::Vector3 kTransformShakeStrength{0.15f, 0.15f, 0};
constexpr int kTransformShakeVibrato = 15;
constexpr float kTransformShakeRandomness = 90;
constexpr float kTransformSwap = 0.5f;
constexpr float kTransformFadeBack = 0.35f;
constexpr float kTransformGrowBack = 0.3f;
constexpr float kTransformGrowOvershoot = 3;
constexpr float kTransformEnd = 1.0f;

// Gives a piece a material it can write to alone; a null source becomes a new material, so the
// result is not null.
std::shared_ptr<Material> CopyOf(const std::shared_ptr<Material>& m, const char* name) {
  return m ? std::shared_ptr<Material>(m->Clone()) : std::make_shared<Material>(name);
}

}  // namespace

// Both shine materials exist from the start and SetShineMaterials ignores null, so the effects can
// dereference them without a check.
StickerPiece::StickerPiece()
    : shineMaterial_(std::make_shared<Material>("StickerShine")),
      shineTransformMaterial_(std::make_shared<Material>("StickerShineTransform")) {}

StickerPiece::~StickerPiece() = default;

StickerPiece* StickerPiece::Create(Engine::Transform* parent) {
  Engine::GameObject* go = Engine::GameObject::Create("StickerPiece", parent);
  go->SetTag(kDraggedTag);
  // The sprite starts hidden, leaving the mesh as the visible picture until a caller or the
  // transformation enables the sprite.
  go->AddComponent<Engine::SpriteRenderer>()->SetEnabled(false);
  go->AddComponent<Engine::PolygonCollider2D>();
  go->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
  go->AddComponent<Sticker::PeelEffect>();
  go->AddComponent<OutlineGlow>();
  go->AddComponent<StickerAnimator>();
  // The mesh sits on a child object so that it can be switched off without switching off the
  // piece.
  Engine::GameObject* mesh = Engine::GameObject::Create("PeelMesh", go->transform());
  mesh->AddComponent<Engine::MeshRenderer>();
  mesh->AddComponent<Engine::SortingGroup>();
  return go->AddComponent<StickerPiece>();
}

// Looks up just the parts not yet held, so it is cheap to repeat. Methods that may be called
// before Initialize run it first, and a part that is missing stays null and is skipped by its
// users.
void StickerPiece::FindParts() {
  Engine::GameObject* go = gameObject();
  if (!stickerSpriteRenderer_) stickerSpriteRenderer_ = go->GetComponent<Engine::SpriteRenderer>();
  if (!meshRenderer_) meshRenderer_ = go->GetComponentInChildren<Engine::MeshRenderer>(true);
  if (!meshSortingGroup_ && meshRenderer_)
    meshSortingGroup_ = meshRenderer_->gameObject()->GetComponent<Engine::SortingGroup>();
  if (!peelEffect_) peelEffect_ = go->GetComponent<Sticker::PeelEffect>();
}

StickerAnimator* StickerPiece::Animator() const { return GetComponent<StickerAnimator>(); }

void StickerPiece::SetShineMaterials(std::shared_ptr<Material> shine, std::shared_ptr<Material> shineTransform) {
  if (shine) shineMaterial_ = std::move(shine);
  if (shineTransform) shineTransformMaterial_ = std::move(shineTransform);
}

// Can be called again on the same piece: the tag, pictures, materials and collider are set anew,
// while parts already found and the particle copy are kept. The order matters, since ShowOnMesh
// writes the texture into the material made here.
void StickerPiece::Initialize(std::shared_ptr<Sprite> outlineSprite, int stickerIndex) {
  FindParts();
  material_.reset();
  gameObject()->SetTag(kDraggedTag);
  stickerIndex_ = stickerIndex;
  Engine::SpriteRenderer* sprite = StickerSpriteRenderer();
  if (sprite) sprite->SetSprite(outlineSprite);
  if (Engine::MeshRenderer* mesh = MeshRenderer()) {
    const Material* current = mesh->activeMaterial();
    // The piece gets its own clone because ShowOnMesh puts this sticker's texture into it; writing
    // to a shared material would change other stickers too.
    material_ = current ? std::shared_ptr<Material>(current->Clone()) : std::make_shared<Material>("StickerPeel");
    mesh->SetSharedMaterial(material_);
  }
  // Remembered before an effect replaces it, since stopping the shine or ending the transformation
  // puts this one back.
  if (sprite) defaultMaterial_ = sprite->sharedMaterial();

  const GameController* controller = GameController::Instance();
  const StickerSet* set = nullptr;
  // An index outside the list, or no controller, leaves the set null; the piece then counts as
  // having no nested book and takes its collider from the outline.
  if (controller && stickerIndex >= 0 && stickerIndex < static_cast<int>(controller->StickerSets().size()))
    set = &controller->StickerSets()[stickerIndex];
  hasNestedBook_ = set && set->nestedBook;
  if (hasNestedBook_) {
    // Effect progress is stored in the material itself, so a piece that opens a nested book gets
    // copies and its shine does not show on others using the same materials.
    shineMaterial_ = CopyOf(shineMaterial_, "StickerShine");
    shineTransformMaterial_ = CopyOf(shineTransformMaterial_, "StickerShineTransform");
    // The check on particle_ keeps a second Initialize from adding another copy. The copy stays
    // inactive until the transformation swaps the picture.
    if (shineTransformParticle && !particle_) {
      std::string error;
      Engine::GameObject* copy = Engine::Prefab::Instantiate(*shineTransformParticle, transform(), &error);
      if (copy) {
        copy->SetActive(false);
        particle_ = copy;
      } else {
        Engine::Log::Error("Sticker shine particle template: " + error);
      }
    }
  }

  UpdateSortingLayer();
  ShowOnMesh(outlineSprite);

  if (!collider_) {
    collider_ = GetComponent<Engine::PolygonCollider2D>();
    if (!collider_) collider_ = gameObject()->AddComponent<Engine::PolygonCollider2D>();
  }
  // The set's own collider shape is preferred and copied path by path. Without it the outline's
  // bounding rectangle is used, and with neither the collider keeps the paths it had.
  if (set && set->collider) {
    Engine::PolygonCollider2D* shape = set->collider;
    collider_->SetPathCount(shape->pathCount());
    for (int i = 0; i < shape->pathCount(); ++i) collider_->SetPath(i, shape->GetPath(i));
  } else if (outlineSprite) {
    ShapeCollider(*outlineSprite);
  }
  // Makes a piece that was switched off through SetColliderEnabled touchable again.
  collider_->SetEnabled(true);
  auto* body = GetComponent<Engine::Rigidbody2D>();
  if (!body) body = gameObject()->AddComponent<Engine::Rigidbody2D>();
  body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
  if (!highlighter_) highlighter_ = GetComponent<OutlineGlow>();
}

// Uses the four corners of the bounds, counter-clockwise from the top left. collider_ must already
// be set.
void StickerPiece::ShapeCollider(const Sprite& outline) {
  const Engine::Bounds b = outline.bounds();
  collider_->SetPathCount(1);
  collider_->SetPath(0, {{b.min().x, b.max().y}, {b.min().x, b.min().y}, {b.max().x, b.min().y}, {b.max().x, b.max().y}});
}

// Builds a new flat mesh for each picture, which PeelEffect then takes as its rest shape. A null
// sprite leaves the previous picture in place.
void StickerPiece::ShowOnMesh(const std::shared_ptr<Sprite>& sprite) {
  Engine::MeshRenderer* mesh = MeshRenderer();
  if (!mesh || !sprite) return;
  texture_ = sprite->texture();
  if (material_) material_->SetTexture("_MainTex", texture_);
  mesh->SetSprite(sprite);
  // A plane of kMeshPlaneSize units with its origin at the sprite's pivot, scaled to the
  // sprite, so it covers exactly what the sprite would.
  const Engine::Vector2 pivot = sprite->pivot();
  mesh->SetMesh(std::make_shared<Engine::Mesh>(
      Engine::Mesh::Grid(kMeshDivisions, kMeshDivisions,
                         {-pivot.x * kMeshPlaneSize, -pivot.y * kMeshPlaneSize, kMeshPlaneSize, kMeshPlaneSize})));
  // With a 2 by 3 sprite and its pivot at (0.5, 0.5), the grid runs from minus half to plus half
  // the plane size, and the scale brings that to -1..1 across and -1.5..1.5 up.
  const Engine::Vector2 size = sprite->size();
  mesh->transform()->SetLocalScale({size.x / kMeshPlaneSize, size.y / kMeshPlaneSize, 1});
  mesh->transform()->SetLocalPosition({});
}

void StickerPiece::SetSortingLayer(const char* layer) {
  if (Engine::SpriteRenderer* sprite = StickerSpriteRenderer()) sprite->SetSortingLayerName(layer);
  // The mesh is sorted through its group, so the layer goes there and not to the mesh renderer.
  if (Engine::SortingGroup* group = meshSortingGroup_.get()) group->SetSortingLayerName(layer);
}

// Goes by whether a nested book is open now, which suits a piece that is not in a slot yet;
// SetStickerPieceOnFilled goes by the slot's book instead.
void StickerPiece::UpdateSortingLayer() {
  FindParts();
  const GameController* controller = GameController::Instance();
  SetSortingLayer(controller && controller->CurrentNestedBook() ? kNestedBookSortingLayer : kDefaultSortingLayer);
}

void StickerPiece::SetSortingOrder(int sortingOrder) {
  FindParts();
  if (Engine::SpriteRenderer* sprite = StickerSpriteRenderer()) sprite->SetSortingOrder(sortingOrder);
  if (Engine::SortingGroup* group = meshSortingGroup_.get()) group->SetSortingOrder(sortingOrder);
}

// The piece must already be a child of its slot, because the slot is read from the parent to find
// the book. Without a slot or a book it goes to the default layer.
void StickerPiece::SetStickerPieceOnFilled(std::shared_ptr<Sprite> coloredSprite) {
  FindParts();
  gameObject()->SetTag(kPlacedTag);
  if (Engine::SpriteRenderer* sprite = StickerSpriteRenderer()) sprite->SetSprite(coloredSprite);
  ShowOnMesh(coloredSprite);
  if (OutlineGlow* glow = Highlighter()) glow->SetGlowing(false);
  const StickerSlot* slot = transform()->parent() ? transform()->parent()->gameObject()->GetComponent<StickerSlot>() : nullptr;
  const GameController* controller = GameController::Instance();
  const Book* mainBook = controller ? controller->MainBook() : nullptr;
  const Book* book = slot ? slot->BookParent() : nullptr;
  SetSortingLayer(book && book != mainBook ? kNestedBookSortingLayer : kDefaultSortingLayer);
}

// Starts from the beginning even if a shine is already running. The first sweep waits for
// kFirstShineWait, with the location held at 0, where there is no flash.
void StickerPiece::PlayShineEffect() {
  Engine::SpriteRenderer* sprite = StickerSpriteRenderer();
  playShineEffect_ = true;
  shineEffectInProgress_ = true;
  shineEffectT_ = 0;
  // The sweep's length is fixed here, so changing shineEffectDuration later alters the waits but
  // not the sweeps until the next start.
  shineEffectDur_ = shineEffectDuration;
  shineEffectInterval_ = kFirstShineWait;
  shineVal_ = 0;
  if (sprite) sprite->SetSharedMaterial(shineMaterial_);
  StickerMaterials::SetShineLocation(*shineMaterial_, 0);
}

// Keeps the timers and shineEffectInProgress_, so ContinueShineEffect resumes at the same point.
// StopShineEffect clears the flag, after which neither pausing nor continuing has an effect.
void StickerPiece::PauseShineEffect() {
  if (!shineEffectInProgress_) return;
  playShineEffect_ = false;
  if (Engine::SpriteRenderer* sprite = StickerSpriteRenderer()) sprite->SetSharedMaterial(defaultMaterial_);
}

void StickerPiece::ContinueShineEffect() {
  if (!shineEffectInProgress_) return;
  playShineEffect_ = true;
  if (Engine::SpriteRenderer* sprite = StickerSpriteRenderer()) sprite->SetSharedMaterial(shineMaterial_);
}

void StickerPiece::StopShineEffect() {
  playShineEffect_ = false;
  shineEffectInProgress_ = false;
  if (Engine::SpriteRenderer* sprite = StickerSpriteRenderer()) sprite->SetSharedMaterial(defaultMaterial_);
}

void StickerPiece::Update() {
  if (!playShineEffect_) return;
  // Waiting and sweeping take turns: the frame that uses up the wait still returns, and the sweep
  // starts on the next one.
  if (shineEffectInterval_ > 0) {
    shineEffectInterval_ -= Engine::Time::deltaTime();
    return;
  }
  shineEffectT_ += Engine::Time::deltaTime();
  shineVal_ = Engine::Mathf::Clamp01(shineEffectT_ / shineEffectDur_);
  StickerMaterials::SetShineLocation(*shineMaterial_, shineVal_);
  // The wait between sweeps is as long as a sweep, so a duration of 2 s gives a shine about every
  // 4 s. The location rests at 1 meanwhile, where the flash is zero.
  if (shineVal_ >= 1) {
    shineEffectT_ = 0;
    shineEffectInterval_ = shineEffectDuration;
  }
}

void StickerPiece::SetParticleActive(bool active) {
  if (Engine::GameObject* particle = particle_.get()) particle->SetActive(active);
}

// Shrinks and shakes the sticker while it turns white, changes its picture under the white, then
// lets it grow back as the white fades. It needs the sprite renderer; without one it returns and
// onComplete is not called.
void StickerPiece::PlayShineTransformEffect(std::shared_ptr<Sprite> finalSprite, std::function<void()> onComplete) {
  FindParts();
  Engine::SpriteRenderer* sprite = StickerSpriteRenderer();
  if (!sprite) return;
  // A sequence still running would keep moving the same transform and overlay, so it is killed
  // before they are reset.
  transformSequence_.Kill();
  // The tweens hold this pointer, so they keep writing to the same material even if
  // SetShineMaterials replaces the member during the run.
  std::shared_ptr<Material> overlay = shineTransformMaterial_;
  StickerMaterials::SetOverlayColor(*overlay, Color::black());
  sprite->SetSharedMaterial(overlay);
  // An interrupted run may have left the sticker shrunken, and the sprite may still be hidden from
  // creation.
  transform()->SetLocalScale(Engine::Vector3::one());
  sprite->SetEnabled(true);

  auto overlayTo = [overlay](Color end, float duration) {
    // The current colour is read back from the material, so the overlay has no second copy that
    // could drift from it.
    return Engine::Tweens::To([overlay] { return StickerMaterials::GetOverlayColor(*overlay); },
                              [overlay](Color c) { StickerMaterials::SetOverlayColor(*overlay, c); }, end, duration);
  };
  // The callbacks check this weak reference because the piece may be destroyed before they run.
  Engine::Weak<StickerPiece> self(this);
  Engine::Transform* t = transform();
  transformSequence_ = Engine::Tweens::Sequence();
  transformSequence_.Insert(0, overlayTo(Color::white(), kTransformShrink))
      .Insert(0, Engine::DOScale(t, kTransformPeakScale, kTransformShrink))
      .Insert(0, Engine::DOShakePosition(t, kTransformShake, kTransformShakeStrength, kTransformShakeVibrato,
                                         kTransformShakeRandomness, false))
      .InsertCallback(0,
                      [self] {
                        if (StickerPiece* p = self.get(); p && p->Highlighter()) p->Highlighter()->SetGlowing(true);
                      })
      .InsertCallback(kTransformSwap,
                      [self, overlay, finalSprite, onComplete = std::move(onComplete)] {
                        StickerPiece* p = self.get();
                        if (!p) return;
                        // Forces full white so that the change of picture cannot be seen, whatever
                        // the fade reached by this frame.
                        StickerMaterials::SetOverlayColor(*overlay, Color::white());
                        if (finalSprite && p->StickerSpriteRenderer()) p->StickerSpriteRenderer()->SetSprite(finalSprite);
                        if (p->Highlighter()) p->Highlighter()->SetGlowing(false);
                        p->SetParticleActive(true);
                        // The caller is told at the swap, 0.5 s before the clean-up, when the
                        // final picture is set but the sticker is still growing back.
                        if (onComplete) onComplete();
                      })
      .Insert(kTransformSwap, overlayTo(Color::black(), kTransformFadeBack))
      .Insert(kTransformSwap, Engine::DOScale(t, 1.0f, kTransformGrowBack).SetEase(Engine::Ease::OutBack, kTransformGrowOvershoot))
      .InsertCallback(kTransformEnd, [self] {
        StickerPiece* p = self.get();
        if (!p) return;
        p->SetParticleActive(false);
        // Reads defaultMaterial_ when the callback runs, so an Initialize during the sequence is
        // taken into account.
        if (p->StickerSpriteRenderer()) p->StickerSpriteRenderer()->SetSharedMaterial(p->defaultMaterial_);
      });
  transformSequence_.SetUpdate(true).SetLink(LifeToken());
}

// The size comes from the sprite alone and leaves out the transform's scale; without a picture it
// is zero.
Engine::Vector2 StickerPiece::GetSize() const {
  const Engine::SpriteRenderer* sprite = StickerSpriteRenderer();
  return sprite && sprite->sprite() ? sprite->sprite()->size() : Engine::Vector2{};
}

bool StickerPiece::IsSpriteEnabled() const {
  const Engine::SpriteRenderer* sprite = StickerSpriteRenderer();
  return sprite && sprite->enabled();
}

void StickerPiece::SetSpriteEnabled(bool enabled) {
  FindParts();
  // Switches just the renderer, because the sprite sits on the piece's own object and deactivating
  // that would take the mesh and collider with it.
  if (Engine::SpriteRenderer* sprite = StickerSpriteRenderer()) sprite->SetEnabled(enabled);
}

bool StickerPiece::IsMeshEnabled() const {
  const Engine::MeshRenderer* mesh = MeshRenderer();
  // Reads the mesh object's own active flag, the one SetMeshEnabled sets, so a hidden parent does
  // not change the answer.
  return mesh && mesh->gameObject()->activeSelf();
}

void StickerPiece::SetMeshEnabled(bool enabled) {
  FindParts();
  if (Engine::MeshRenderer* mesh = MeshRenderer()) mesh->gameObject()->SetActive(enabled);
}

bool StickerPiece::IsColliderEnabled() const {
  const Engine::PolygonCollider2D* collider = Collider();
  return collider && collider->enabled();
}

void StickerPiece::SetColliderEnabled(bool enabled) {
  // Lets the collider be switched before Initialize has looked it up.
  if (!collider_) collider_ = GetComponent<Engine::PolygonCollider2D>();
  if (Engine::PolygonCollider2D* collider = Collider()) collider->SetEnabled(enabled);
}

// Ends the sequence with the piece, since its tweens act on this transform.
void StickerPiece::OnDestroy() { transformSequence_.Kill(); }

}  // namespace Sticker::Items
