/*
 * Exercises one sticker piece from its creation, through its placed look, to its timed effects. A
 * piece has two views, a plain sprite and a peel mesh, and the tests check that picture, bounds
 * and sorting agree between them. The effects are driven by stepping fixed frames and reading
 * material values, scale and mesh vertices. The final transformation and the peel are also run at
 * time scale 0, where they must still advance.
 */
#include <vector>

#include "board/items/book.h"
#include "board/items/outline_glow.h"
#include "board/items/peel_effect.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "board_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace BoardTest {
namespace {

using Sticker::Items::StickerPiece;

// The last argument is 100 pixels per unit, so an 80 by 40 picture measures 0.8 by 0.4 units. The
// pivot is a fraction of the picture, by default its centre.
std::shared_ptr<Engine::Sprite> Picture(int w, int h, Engine::Vector2 pivot = {0.5f, 0.5f}) {
  auto texture = std::make_shared<Engine::Texture>(w, h);
  return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot, 100);
}

class PieceTest : public Fixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, since creating the piece needs a fresh world.
    Fixture::SetUp();
    piece_ = StickerPiece::Create(nullptr);
  }
  // The progress of the shine sweep, read from the material: 0 before it starts and 1 when it is
  // through.
  float Shine() const { return piece_->ShineMaterial()->GetFloat("_ShineLocation"); }

  StickerPiece* piece_ = nullptr;
};

TEST_F(PieceTest, CreateBuildsTheWholePiece) {
  Engine::GameObject* go = piece_->gameObject();
  EXPECT_EQ(go->tag(), "StickerDragged");
  ASSERT_NE(piece_->StickerSpriteRenderer(), nullptr);
  EXPECT_FALSE(piece_->IsSpriteEnabled()) << "a dragged sticker shows through its peel mesh";
  ASSERT_NE(piece_->MeshRenderer(), nullptr);
  // The mesh sits on an object of its own, so it can be scaled to the picture without scaling the
  // piece.
  EXPECT_NE(piece_->MeshRenderer()->gameObject(), go);
  EXPECT_NE(piece_->MeshRenderer()->gameObject()->GetComponent<Engine::SortingGroup>(), nullptr);
  EXPECT_TRUE(piece_->IsMeshEnabled());
  ASSERT_NE(go->GetComponent<Engine::Rigidbody2D>(), nullptr);
  // A kinematic body is moved through its transform and is not pushed about by forces.
  EXPECT_TRUE(go->GetComponent<Engine::Rigidbody2D>()->isKinematic());
  EXPECT_NE(go->GetComponent<Engine::PolygonCollider2D>(), nullptr);
  EXPECT_NE(piece_->PeelEffect(), nullptr);
  EXPECT_NE(piece_->Animator(), nullptr);
}

TEST_F(PieceTest, PeelMeshCoversExactlyWhatTheSpriteWouldForAnyPivot) {
  // The pivot is off centre on purpose. With the piece at (2, 1), the picture spans x from 2 - 0.2
  // = 1.8 to 2.6 and y from 1 - 0.04 = 0.96 to 1.36.
  auto outline = Picture(80, 40, {0.25f, 0.1f});
  piece_->transform()->SetPosition({2, 1, 0});
  piece_->Initialize(outline, 3);
  EXPECT_EQ(piece_->StickerIndex(), 3);
  EXPECT_EQ(piece_->StickerSpriteRenderer()->sprite(), outline);
  EXPECT_EQ(piece_->MeshRenderer()->sprite(), outline);
  EXPECT_EQ(piece_->Texture(), outline->texture());
  EXPECT_EQ(piece_->PeelMaterial()->GetTexture("_MainTex"), outline->texture());
  // The scale is a tenth of the picture's size because the unscaled mesh is 10 units wide and
  // high: 10 * 0.08 = 0.8.
  EXPECT_EQ(piece_->MeshRenderer()->transform()->localScale(), (Engine::Vector3{0.08f, 0.04f, 1}));
  const Engine::Bounds mesh = piece_->MeshRenderer()->bounds();
  const Engine::Bounds sprite = piece_->StickerSpriteRenderer()->bounds();
  EXPECT_NEAR(mesh.min().x, sprite.min().x, 1e-5f);
  EXPECT_NEAR(mesh.min().y, sprite.min().y, 1e-5f);
  EXPECT_NEAR(mesh.max().x, sprite.max().x, 1e-5f);
  EXPECT_NEAR(mesh.max().y, sprite.max().y, 1e-5f);
  EXPECT_TRUE(piece_->IsColliderEnabled());
  // These points tell the pivots apart: x = 2.5 is inside and x = 1.7 outside the span from 1.8 to
  // 2.6. A centred picture would span 1.6 to 2.4 and give the opposite answers.
  EXPECT_TRUE(piece_->Collider()->OverlapPoint({2 + 0.5f, 1 + 0.3f}));
  EXPECT_FALSE(piece_->Collider()->OverlapPoint({2 - 0.3f, 1}));
  EXPECT_EQ(piece_->GetSize(), (Engine::Vector2{0.8f, 0.4f}));
}

TEST_F(PieceTest, SortingOrderReachesSpriteAndMesh) {
  piece_->Initialize(Picture(40, 40), 0);
  piece_->SetSortingOrder(12);
  EXPECT_EQ(piece_->StickerSpriteRenderer()->sortingOrder(), 12);
  // The mesh gets its order through the SortingGroup on its object.
  EXPECT_EQ(piece_->MeshRenderer()->gameObject()->GetComponent<Engine::SortingGroup>()->sortingOrder(), 12);
}

TEST_F(PieceTest, PlacedPieceTakesItsBooksLayer) {
  Engine::GameObject* nested = Engine::GameObject::Create("window");
  auto* book = nested->AddComponent<Sticker::Items::Book>();
  struct Case {
    const char* what;
    bool onNestedBook;
    const char* layer;
  };
  for (const Case c : {Case{"main book slot", false, "Default"}, Case{"nested book slot", true, "NestedBook"}}) {
    SCOPED_TRACE(c.what);
    auto* slot = Engine::GameObject::Create("Slot")->AddComponent<Sticker::Items::StickerSlot>();
    // A slot without a book parent is treated as one of the main book and keeps the Default layer.
    if (c.onNestedBook) slot->SetBookParent(book);
    StickerPiece* piece = StickerPiece::Create(slot->transform());
    piece->Initialize(Picture(40, 40), 0);
    auto colored = Picture(40, 40);
    piece->SetStickerPieceOnFilled(colored);
    // Filling changes the tag from "StickerDragged", which slots look for when they decide about
    // snapping.
    EXPECT_EQ(piece->gameObject()->tag(), "Sticker");
    EXPECT_EQ(piece->StickerSpriteRenderer()->sprite(), colored);
    EXPECT_EQ(piece->MeshRenderer()->sprite(), colored);
    EXPECT_FALSE(piece->Highlighter()->IsGlowing());
    EXPECT_EQ(piece->StickerSpriteRenderer()->sortingLayerName(), c.layer);
  }
}

TEST_F(PieceTest, ShineWaitsAFifthOfASecondThenSweepsAndPausesOneSecond) {
  piece_->Initialize(Picture(40, 40), 0);
  piece_->PlayShineEffect();
  EXPECT_EQ(piece_->StickerSpriteRenderer()->activeMaterial(), piece_->ShineMaterial());
  // 1/16 s frames: the wait of 0.2 s ends in frame 4, the sweep moves in frames 5-20 and
  // reaches 1 at 1 s, then holds for exactly 16 frames (1 s) before the next sweep.
  std::vector<float> seen;
  // 38 frames cover the wait (4), the sweep (16), the pause (16) and the first 2 frames of the
  // next sweep.
  for (int frame = 1; frame <= 38; ++frame) {
    Step();
    seen.push_back(Shine());
  }
  // Frame 12, for example, expects (12 - 4) / 16 = 0.5. Frame 37 expects 1/16, so the second sweep
  // follows the pause without another wait of 0.2 s.
  for (int frame = 1; frame <= 38; ++frame) {
    float expected;
    if (frame <= 4)
      expected = 0;
    else if (frame <= 20)
      expected = (frame - 4) / 16.0f;
    else if (frame <= 36)
      expected = 1;
    else
      expected = (frame - 36) / 16.0f;
    EXPECT_FLOAT_EQ(seen[frame - 1], expected) << "frame " << frame;
  }
}

TEST_F(PieceTest, ShinePauseKeepsItsPlaceAndStopRestoresTheLook) {
  piece_->Initialize(Picture(40, 40), 0);
  // Remembered so that pausing and stopping can be shown to put this very material back.
  const Engine::Material* plain = piece_->StickerSpriteRenderer()->activeMaterial();
  piece_->ContinueShineEffect();  // nothing in progress: nothing to continue
  EXPECT_FALSE(piece_->IsShineEffectPlaying());
  piece_->PlayShineEffect();
  Step(8);  // 4 frames of wait, then 4 of sweep
  piece_->PauseShineEffect();
  EXPECT_EQ(piece_->StickerSpriteRenderer()->activeMaterial(), plain);
  // Ten frames pass while paused, yet the sweep stays at 4/16 and goes on to 5/16 after the
  // resume, with no new wait.
  Step(10);
  EXPECT_FLOAT_EQ(Shine(), 4 / 16.0f);
  piece_->ContinueShineEffect();
  Step();
  EXPECT_FLOAT_EQ(Shine(), 5 / 16.0f);
  piece_->StopShineEffect();
  EXPECT_FALSE(piece_->IsShineEffectInProgress());
  EXPECT_EQ(piece_->StickerSpriteRenderer()->activeMaterial(), plain);
  // After a stop nothing is in progress, so continuing has no effect, just as before the first
  // play.
  piece_->ContinueShineEffect();
  EXPECT_FALSE(piece_->IsShineEffectPlaying());
}

TEST_F(PieceTest, FinalTransformationRunsOnRealTime) {
  piece_->Initialize(Picture(40, 40), 0);
  piece_->SetStickerPieceOnFilled(Picture(40, 40));
  // A position other than the origin makes it visible whether the shaking returns the piece to
  // where it started.
  piece_->transform()->SetLocalPosition({1, 1, 0});
  const Engine::Material* plain = piece_->StickerSpriteRenderer()->activeMaterial();
  auto finalLook = Picture(40, 40);
  int completed = 0;
  Engine::Time::SetTimeScale(0);  // a paused game still sees it
  piece_->PlayShineTransformEffect(finalLook, [&] { ++completed; });
  EXPECT_TRUE(piece_->IsSpriteEnabled());
  Engine::Material* overlay = piece_->ShineTransformMaterial();
  EXPECT_EQ(piece_->StickerSpriteRenderer()->activeMaterial(), overlay);
  EXPECT_EQ(overlay->GetColor("_OverlayColor"), Engine::Color::black());

  Step(4);  // 0.25 s: whitened and shrunk, shaking, glowing
  EXPECT_NEAR(overlay->GetColor("_OverlayColor").r, 1, 1e-4f);
  EXPECT_NEAR(piece_->transform()->localScale().x, 0.75f, 1e-4f);
  EXPECT_TRUE(piece_->Highlighter()->IsGlowing());
  EXPECT_NE(piece_->StickerSpriteRenderer()->sprite(), finalLook);
  EXPECT_EQ(completed, 0);

  // Nine frames have run by now. The callback comes with the change of picture, not with the end
  // of the effect: the overlay is still fading from white here.
  Step(5);  // 0.5625 s: the new look is in and growing back
  EXPECT_EQ(piece_->StickerSpriteRenderer()->sprite(), finalLook);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(piece_->Highlighter()->IsGlowing());
  EXPECT_LT(overlay->GetColor("_OverlayColor").r, 1);

  // 17 frames make 1.0625 s. By then the material, scale and position must be as before, the
  // overlay black again for a later run, and the callback not repeated.
  Step(8);  // past 1 s
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(piece_->StickerSpriteRenderer()->activeMaterial(), plain);
  EXPECT_NEAR(piece_->transform()->localScale().x, 1, 1e-4f);
  EXPECT_EQ(piece_->transform()->localPosition(), (Engine::Vector3{1, 1, 0}));
  EXPECT_EQ(overlay->GetColor("_OverlayColor"), Engine::Color::black());
}

TEST_F(PieceTest, PeelLaysTheStickerDownAndReportsBeforeItEnds) {
  piece_->Initialize(Picture(40, 40), 0);
  // A copy of the vertices, not a reference, because the peel changes the mesh and the flat shape
  // is needed for comparison at the end.
  const std::vector<Engine::Vector3> flat = piece_->MeshRenderer()->mesh()->vertices;
  Engine::Time::SetTimeScale(0);
  std::vector<std::string> calls;
  float curlAtAlmost = -1;
  Sticker::PeelEffect* peel = piece_->PeelEffect();
  peel->AnimatePut([&] { calls.push_back("complete"); },
                   [&] {
                     calls.push_back("almost");
                     curlAtAlmost = peel->CurlAmount();
                   });
  EXPECT_FLOAT_EQ(peel->CurlAmount(), 1);
  EXPECT_NE(piece_->MeshRenderer()->mesh()->vertices, flat) << "the corner starts folded";
  const float frame = 1.0f / 60;
  int frames = 0;
  // The limit of 60 frames, one second, turns a callback that never comes into a failed check
  // instead of an endless loop.
  while (calls.size() < 2 && frames < 60) {
    Step(1, frame);
    ++frames;
    // Neither callback may come before 80% of the duration; one frame of slack absorbs the
    // rounding to whole frames.
    if (frames * frame < 0.8f * Sticker::PeelEffect::kDuration - frame) {
      EXPECT_TRUE(calls.empty()) << frames;
    }
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"almost", "complete"}));
  EXPECT_NEAR(frames * frame, Sticker::PeelEffect::kDuration, 2 * frame);
  // At the early callback the corner is nearly down but still slightly curled, so it differs from
  // the finished state.
  EXPECT_GT(curlAtAlmost, 0);
  EXPECT_LT(curlAtAlmost, 0.2f);
  EXPECT_FLOAT_EQ(peel->CurlAmount(), 0);
  EXPECT_EQ(piece_->MeshRenderer()->mesh()->vertices, flat);
}

TEST_F(PieceTest, ANewPeelReplacesTheRunningOne) {
  piece_->Initialize(Picture(40, 40), 0);
  int first = 0, second = 0;
  Sticker::PeelEffect* peel = piece_->PeelEffect();
  peel->AnimatePut([&] { ++first; }, nullptr);
  Step(2, 1.0f / 60);
  // Starts over two frames into the first peel. The replaced peel's callback is dropped, neither
  // called at once nor later.
  peel->AnimatePut([&] { ++second; }, nullptr);
  Step(40, 1.0f / 60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace BoardTest
