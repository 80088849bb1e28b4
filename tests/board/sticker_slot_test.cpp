/*
 * Tests a sticker slot: how it hands over to an animation, glows as a hint, notices a dragged
 * sticker and keeps its filled state. An animation is either a rig object shown in place of the
 * slot or a controller passed on to the piece that fills it. Snapping is checked twice, first by
 * calling the trigger handlers directly and then by moving a real piece through the physics. Timed
 * checks step frames of 1/16 s and compare material values with the expected curve.
 */
#include <cmath>
#include <string>
#include <vector>

#include "board/items/book.h"
#include "board/items/sticker_animator.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "board_fixture.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace BoardTest {
namespace {

using Sticker::Items::StickerAnimator;
using Sticker::Items::StickerPiece;
using Sticker::Items::StickerSlot;

// At 100 pixels per unit, a 40 by 40 picture is 0.4 units wide and high.
std::shared_ptr<Engine::Sprite> Picture(int w, int h) {
  return Engine::Sprite::Create(std::make_shared<Engine::Texture>(w, h), 100);
}

class SlotTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Engine::GameObject* go = Engine::GameObject::Create("Slot_1");
    renderer_ = go->AddComponent<Engine::SpriteRenderer>();
    renderer_->SetSprite(Picture(40, 40));
    slot_ = go->AddComponent<StickerSlot>();
  }
  // Puts a piece below the slot and fills the slot with it, so that the slot knows which piece to
  // hide or animate later.
  StickerPiece* PlacedPiece() {
    StickerPiece* piece = StickerPiece::Create(slot_->transform());
    piece->Initialize(Picture(40, 40), 0);
    slot_->FillStickerSlot(piece);
    return piece;
  }

  Engine::SpriteRenderer* renderer_ = nullptr;
  StickerSlot* slot_ = nullptr;
};

TEST_F(SlotTest, RigSpritesKeepTheirOrderAboveTheSlot) {
  renderer_->SetSortingLayerName("NestedBook");
  renderer_->SetSortingOrder(40);
  Engine::GameObject* rig = Engine::GameObject::Create("Rig");
  auto* body = rig->AddComponent<Engine::SpriteRenderer>();
  body->SetSortingOrder(2);
  Engine::GameObject* arm = Engine::GameObject::Create("Arm", rig->transform());
  // The arm is inactive and keeps the default order 0, which shows that hidden children are
  // adjusted too.
  arm->SetActive(false);
  auto* armRenderer = arm->AddComponent<Engine::SpriteRenderer>();
  arm->AddComponent<StickerAnimator>();
  rig->AddComponent<StickerAnimator>();

  slot_->SetAnimationRig(rig);
  // The slot's order is added to each sprite's own: 40 + 2 = 42 for the body and 40 + 0 = 40 for
  // the arm, so their order among themselves is kept.
  EXPECT_EQ(body->sortingOrder(), 42);
  EXPECT_EQ(armRenderer->sortingOrder(), 40);
  EXPECT_EQ(body->sortingLayerName(), "NestedBook");
  EXPECT_EQ(armRenderer->sortingLayerName(), "NestedBook");
  // The rig stays hidden until PlayAnimation shows it.
  EXPECT_FALSE(rig->activeSelf());
  EXPECT_EQ(slot_->Rig(), rig);
}

TEST_F(SlotTest, PlayAnimationShowsTheRigOrFiresTheAnimator) {
  // Without animation nothing changes, filled or not.
  StickerPiece* plain = PlacedPiece();
  slot_->PlayAnimation();
  EXPECT_TRUE(renderer_->enabled());
  EXPECT_TRUE(plain->IsMeshEnabled());

  Engine::GameObject* rig = Engine::GameObject::Create("Rig");
  auto* rigAnimator = rig->AddComponent<StickerAnimator>();
  // Records the layer and start time of each play, to show that the rig starts once, on layer 0
  // from time 0.
  std::vector<std::pair<int, float>> plays;
  rigAnimator->onPlay.Subscribe(rigAnimator, [&](int layer, float t) { plays.push_back({layer, t}); });
  slot_->SetAnimationRig(rig);
  // A new piece has its sprite off, so it is switched on here; otherwise the later check that it
  // is hidden would prove nothing.
  plain->SetSpriteEnabled(true);
  slot_->PlayAnimation();
  EXPECT_FALSE(renderer_->enabled());
  EXPECT_FALSE(plain->IsMeshEnabled());
  EXPECT_FALSE(plain->IsSpriteEnabled());
  EXPECT_TRUE(rig->activeSelf());
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], (std::pair<int, float>{0, 0.0f}));
}

TEST_F(SlotTest, AnimatorControllerGoesToThePieceWhichGetsThePlayTrigger) {
  auto controller = std::make_shared<Sticker::Items::AnimatorController>();
  controller->name = "wiggle";
  slot_->SetAnimation(controller);
  ASSERT_NE(slot_->Animator(), nullptr);
  // The slot's own animator stays off, because the piece that fills the slot is the one to be
  // animated.
  EXPECT_FALSE(slot_->Animator()->enabled());

  // There is no piece to receive the trigger yet, so the slot must stay visible instead of
  // vanishing.
  slot_->PlayAnimation();  // not filled yet
  EXPECT_TRUE(renderer_->enabled());

  StickerPiece* piece = PlacedPiece();
  // Filling the slot passes the controller on to the piece's animator.
  EXPECT_EQ(piece->Animator()->runtimeAnimatorController, controller);
  std::vector<std::string> triggers;
  piece->Animator()->onTrigger.Subscribe(piece, [&](const std::string& t) { triggers.push_back(t); });
  slot_->PlayAnimation();
  EXPECT_EQ(triggers, std::vector<std::string>{"Play"});
  EXPECT_FALSE(renderer_->enabled());
  EXPECT_FALSE(piece->IsMeshEnabled());
}

TEST_F(SlotTest, HighlightPulsesForwardThenBackwardUntilDisabled) {
  slot_->SetSprites(Picture(40, 40), Picture(40, 40));
  Engine::Material* plain = slot_->DefaultMaterial();
  slot_->ActivateHighlighter();
  Engine::Material* glow = slot_->HighlighterMaterial();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(renderer_->activeMaterial(), glow);
  EXPECT_FLOAT_EQ(glow->GetFloat("_Remap"), 0);

  // 1/16 s frames: a pulse of 0.7 s turns at the 12th frame (0.75 s), then runs from 0 again.
  auto forward = [](float t) { return (1 - std::cos(Engine::Mathf::PI * std::min(t / 0.7f, 1.0f))) / 2; };
  // The glow rises along a cosine curve and falls along a parabola. At 0.25 s the forward value is
  // about 0.283 and the backward value about 0.872. The min holds a pulse at its end value once
  // 0.7 s have passed.
  auto backward = [](float t) { return 1 - std::pow(std::min(t / 0.7f, 1.0f), 2.0f); };
  for (int pulse = 0; pulse < 4; ++pulse)
    for (int k = 1; k <= 12; ++k) {
      Step();
      // Time starts again at 0 for each pulse, so the 0.05 s by which frame 12 overshoots is not
      // carried into the next one.
      const float t = k * kSixteenth;
      const float expected = pulse % 2 == 0 ? forward(t) : backward(t);
      ASSERT_NEAR(glow->GetFloat("_Remap"), expected, 1e-5f) << "pulse " << pulse << " frame " << k;
    }
  EXPECT_TRUE(slot_->IsHighlighting());
  slot_->DisableHighlighter();
  EXPECT_EQ(renderer_->activeMaterial(), plain);
  // Disabling also stops the pulse itself, so the value must not move even though the material is
  // no longer shown.
  const float frozen = glow->GetFloat("_Remap");
  Step(3);
  EXPECT_EQ(glow->GetFloat("_Remap"), frozen);
}

TEST_F(SlotTest, SnapFlagFollowsDraggedStickersOnly) {
  Engine::GameObject* dragged = Engine::GameObject::Create("Dragged");
  dragged->SetTag("StickerDragged");
  auto* draggedCollider = dragged->AddComponent<Engine::PolygonCollider2D>();
  Engine::GameObject* other = Engine::GameObject::Create("Placed");
  other->SetTag("Sticker");
  auto* otherCollider = other->AddComponent<Engine::PolygonCollider2D>();

  struct Case {
    const char* what;
    bool before;
    bool enter;
    Engine::Collider2D* collider;
    bool after;
  };
  // A dragged sticker sets the flag on entering and clears it on leaving. Other colliders leave it
  // as it was, and a null collider clears it in both directions.
  const Case cases[] = {
      {"dragged enters", false, true, draggedCollider, true},
      {"other enters, flag kept on", true, true, otherCollider, true},
      {"other enters, flag kept off", false, true, otherCollider, false},
      {"nothing enters", true, true, nullptr, false},
      {"dragged leaves", true, false, draggedCollider, false},
      {"other leaves", true, false, otherCollider, true},
      {"nothing leaves", true, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    slot_->ResetSnap();
    // The starting state is produced through the handler itself, after a reset, so the cases do
    // not depend on their order.
    if (c.before) slot_->OnTriggerEnter2D(draggedCollider);
    ASSERT_EQ(slot_->IsSnapped(), c.before);
    if (c.enter)
      slot_->OnTriggerEnter2D(c.collider);
    else
      slot_->OnTriggerExit2D(c.collider);
    EXPECT_EQ(slot_->IsSnapped(), c.after);
  }
}

TEST_F(SlotTest, DraggedPieceOverTheSlotColliderSetsTheSnapFlag) {
  auto* area = slot_->gameObject()->AddComponent<Engine::PolygonCollider2D>();
  // A square of 0.4 units centred on the slot, the same size as the piece.
  area->SetPath(0, {{-0.2f, 0.2f}, {-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}});
  area->SetIsTrigger(true);
  // Create tags the piece "StickerDragged", so its collider counts for snapping without further
  // setup.
  StickerPiece* piece = StickerPiece::Create(nullptr);
  piece->Initialize(Picture(40, 40), 0);
  piece->transform()->SetPosition({5, 5, 0});
  Step();
  EXPECT_FALSE(slot_->IsSnapped());
  // With its centre at x = 0.1 the piece spans -0.1 to 0.3 and overlaps the slot's -0.2 to 0.2.
  // The following step lets the physics report the contact.
  piece->transform()->SetPosition({0.1f, 0, 0});
  Step();
  EXPECT_TRUE(slot_->IsSnapped());
  piece->transform()->SetPosition({5, 5, 0});
  Step();
  EXPECT_FALSE(slot_->IsSnapped());
}

TEST_F(SlotTest, TopOfTheSlotIsHalfItsRendererAboveIt) {
  slot_->transform()->SetPosition({1, 2, 0});
  slot_->transform()->SetLocalScale({2, 2, 1});
  // The picture is 0.4 units high and doubled by the scale, so half of it is 0.4 and the top lies
  // at 2.4.
  EXPECT_NEAR(slot_->GetTopYPosition(), 2 + 0.4f, 1e-5f);
  renderer_->SetSortingOrder(7);
  EXPECT_EQ(slot_->GetSortingOrder(), 7);
}

TEST_F(SlotTest, TemplateFieldsAndFilling) {
  std::string error;
  ASSERT_TRUE(slot_->Configure(*Engine::Json::Parse(R"({"section":"roof","arrowXOffset":0.5,"arrowYOffset":-1})"),
                               &error));
  EXPECT_EQ(slot_->Section(), "roof");
  EXPECT_FLOAT_EQ(slot_->ArrowXOffset(), 0.5f);
  EXPECT_FLOAT_EQ(slot_->ArrowYOffset(), -1);
  EXPECT_FALSE(slot_->IsFilled());
  // A slot can be filled without a piece: it reports itself filled while GetStickerPiece stays
  // null, so callers have to check for null.
  slot_->FillStickerSlot();
  EXPECT_TRUE(slot_->IsFilled());
  EXPECT_EQ(slot_->GetStickerPiece(), nullptr);
  // Hiding deactivates the slot's whole game object, not just its renderer, and revealing
  // activates it again.
  slot_->HideSticker();
  EXPECT_FALSE(slot_->gameObject()->activeSelf());
  slot_->RevealSticker();
  EXPECT_TRUE(slot_->gameObject()->activeSelf());
}

}  // namespace
}  // namespace BoardTest
