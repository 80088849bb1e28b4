/*
 * Plays compiled level 5 frame by frame to check how a nested book opens, closes and transforms
 * the sticker that opens it. SetUp loads the game scene, waits for the controller and finds the
 * trigger sticker and its book. The tests put stickers straight into slots with Place, open the
 * book through the controller and close it by a call or by fed pointer input. The effects run on
 * timers, so many checks depend on how many frames were stepped before them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_reset.h"
#include "board/game_controller.h"
#include "board/items/book.h"
#include "board/items/nested_book_close_button.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/json/json.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "progression/flow/game_scene.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"

namespace {

using Sticker::GameController;
using Sticker::Items::Book;
using Sticker::Items::StickerPiece;
using Sticker::Items::StickerSlot;

constexpr float kFrame = 1.0f / 60;

// Main level 5 of the compiled books, played in the game screen: its sticker 11 opens the
// nested book "room".
class NestedBookFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    Engine::Screen::SetSize(1080, 1920);
    Engine::RenderPipeline::Instance().SetScreenSize(1080, 1920);
    Engine::EnsureFrameModules();
    const std::filesystem::path content = std::filesystem::path(STICKER_BINARY_DIR) / "content";
    ASSERT_TRUE(std::filesystem::is_directory(content / "StreamingAssets"))
        << "the books are compiled into " << content << " by the build's content target";
    Engine::Resources::SetRoot(content);
    Sticker::RegisterGameScene();
    // The selection is made before the scene load is asked for, so the level is already chosen
    // when the scene comes up.
    Sticker::LevelSelection::Select(Sticker::LevelMode::Normal, 5);
    Engine::World::Get().scenes().LoadSceneAsync(Sticker::kGameScene);
    // Loading is asynchronous, so the controller may not exist yet after the first frame. The loop
    // allows up to five frames and stops as soon as the level is loaded.
    for (int i = 0; i < 5 && !(controller_ && controller_->IsLevelLoaded()); ++i) {
      Step();
      controller_ = GameController::Instance();
    }
    ASSERT_TRUE(controller_ && controller_->IsLevelLoaded());
    const auto& sets = controller_->StickerSets();
    for (size_t i = 0; i < sets.size(); ++i)
      if (sets[i].nestedBook) trigger_ = static_cast<int>(i);
    ASSERT_GE(trigger_, 0);
    room_ = sets[trigger_].nestedBook;
  }
  void TearDown() override { App::ResetGameState(); }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::World::Get().Step(kFrame);
  }
  StickerSlot* SlotOf(int i) const { return controller_->StickerSets()[i].stickerSlot; }
  // Fills slot i without tray or drag, which lets a test reach a board state in one call. No frame
  // is stepped here, so an effect that starts on a timer, such as the shine, is not running yet on
  // return.
  StickerPiece* Place(int i, std::shared_ptr<const Engine::Json> particle = nullptr) {
    StickerPiece* piece = StickerPiece::Create(nullptr);
    piece->shineTransformParticle = std::move(particle);
    piece->Initialize(controller_->StickerSets()[i].outline, i);
    controller_->SetStickerSlotToFilledDirectly(piece, i);
    return piece;
  }
  Engine::Vector2 ScreenOf(Engine::Transform* t) const {
    Engine::Vector3 p = Engine::Camera::main()->WorldToScreenPoint(t->position());
    return {p.x, p.y};
  }
  void Press(Engine::Vector2 at) {
    Engine::Input::FeedPointerDown(0, at);
    Step();
  }
  void Move(Engine::Vector2 to) {
    Engine::Input::FeedPointerMove(0, to);
    Step();
  }
  void Release(Engine::Vector2 at) {
    Engine::Input::FeedPointerUp(0, at);
    Step(2);
  }
  // A main-book sticker that opens nothing and lies outside the nested book.
  int PlainMainSticker() const {
    const auto& sets = controller_->StickerSets();
    for (size_t i = 0; i < sets.size(); ++i)
      if (!sets[i].nestedBook && !sets[i].isBuildSticker && !sets[i].stickerSlot->transform()->IsChildOf(room_->transform()))
        return static_cast<int>(i);
    return -1;
  }

  GameController* controller_ = nullptr;
  int trigger_ = -1;
  Book* room_ = nullptr;
};

// Two states are told apart: opening the book pauses the shine, which is then in progress but not
// playing, and closing resumes it. The collider follows the same path, off while the room is open
// and on again afterwards.
TEST_F(NestedBookFlow, TriggerShinesUntilItsBookOpensAndGivesUpItsTapWhileOpen) {
  StickerPiece* trigger = Place(trigger_);
  EXPECT_FALSE(trigger->IsShineEffectInProgress());
  Step(8);  // the slot looks again a tenth of a second after it is filled
  EXPECT_TRUE(trigger->IsShineEffectPlaying());
  EXPECT_TRUE(trigger->IsColliderEnabled());

  controller_->OpenNestedBook(trigger_, nullptr);
  ASSERT_EQ(controller_->CurrentNestedBook(), room_);
  EXPECT_FALSE(trigger->IsShineEffectPlaying());
  EXPECT_TRUE(trigger->IsShineEffectInProgress());
  EXPECT_FALSE(trigger->IsColliderEnabled()) << "a sticker of another book cannot be tapped";

  controller_->CloseNestedBook();
  EXPECT_EQ(controller_->CurrentNestedBook(), nullptr);
  EXPECT_TRUE(trigger->IsShineEffectPlaying());
  EXPECT_TRUE(trigger->IsColliderEnabled());
}

TEST_F(NestedBookFlow, OpeningLeavesOffCollidersThatWereOffAlready) {
  const int plain = PlainMainSticker();
  ASSERT_GE(plain, 0);
  StickerPiece* piece = Place(plain);
  Place(trigger_);
  // This sticker opens nothing, so its collider is off from the start. If closing switched
  // colliders on without regard to their earlier state, the piece would become tappable.
  ASSERT_FALSE(piece->IsColliderEnabled());
  controller_->OpenNestedBook(trigger_, nullptr);
  controller_->CloseNestedBook();
  EXPECT_FALSE(piece->IsColliderEnabled());
}

TEST_F(NestedBookFlow, CloseButtonClosesOnlyOnAReleaseThatNeverLeftIt) {
  Place(trigger_);
  controller_->OpenNestedBook(trigger_, nullptr);
  Step(20);  // the book grows into place over a quarter of a second
  Sticker::Items::NestedBookCloseButton* button = room_->CloseButton();
  ASSERT_NE(button, nullptr);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, Sticker::Items::NestedBookCloseButton::kRestScale);
  const Engine::Vector2 on = ScreenOf(button->transform());
  const Engine::Vector2 off = {on.x - 400, on.y + 600};

  // In the first try the pointer leaves before the release, so the book must stay open although
  // the press began on the button.
  Press(on);
  EXPECT_TRUE(button->IsMouseInside());
  Move(off);
  EXPECT_FALSE(button->IsMouseInside());
  Release(off);
  EXPECT_EQ(controller_->CurrentNestedBook(), room_);

  Press(on);
  // The frames give the button time to settle at its pressed scale before the comparison.
  Step(20);
  EXPECT_NEAR(button->transform()->localScale().x, Sticker::Items::NestedBookCloseButton::kPressedScale, 1e-3f);
  Release(on);
  EXPECT_EQ(controller_->CurrentNestedBook(), nullptr);
}

TEST_F(NestedBookFlow, CompletedBookTransformsItsTriggerWhenItCloses) {
  auto burst = std::make_shared<const Engine::Json>(*Engine::Json::Parse(
      R"({"name": "Burst", "components": [{"type": "Engine.SpriteRenderer"}], "children": []})"));
  StickerPiece* trigger = Place(trigger_, burst);
  Engine::Transform* particle = trigger->transform()->Find("Burst");
  ASSERT_NE(particle, nullptr);
  EXPECT_FALSE(particle->gameObject()->activeSelf());
  Step(8);
  controller_->OpenNestedBook(trigger_, nullptr);
  // Fills the slots that sit under the room, which completes that book; the other slots of the
  // main book are left alone.
  for (size_t i = 0; i < controller_->StickerSets().size(); ++i)
    if (SlotOf(static_cast<int>(i))->transform()->IsChildOf(room_->transform())) Place(static_cast<int>(i));
  ASSERT_TRUE(room_->IsCompleted());
  controller_->SetIsNestedBookRevealing(true);
  // At a time scale of 0 a sequence driven by scaled time would stand still, so the sprite swap
  // seen below shows that it does not depend on the scale.
  Engine::Time::SetTimeScale(0);  // the transformation runs on real time

  controller_->CloseNestedBook();
  // Closing ends the shine and marks the trigger as transformed at once, while the sprite itself
  // is swapped some frames later. HasTransformedToFinalSprite therefore does not tell that the
  // final look is already visible.
  EXPECT_FALSE(trigger->IsShineEffectInProgress());
  EXPECT_TRUE(trigger->HasTransformedToFinalSprite());
  EXPECT_FALSE(SlotOf(trigger_)->SpriteRenderer()->enabled());
  const auto& finalLook = controller_->StickerSets()[trigger_].final;
  ASSERT_TRUE(finalLook);
  Step(30);  // 0.5 s: not yet swapped
  EXPECT_NE(trigger->StickerSpriteRenderer()->sprite(), finalLook);
  EXPECT_FALSE(particle->gameObject()->activeSelf());
  Step(30);  // 1 s: the final look is in, with its burst
  EXPECT_EQ(trigger->StickerSpriteRenderer()->sprite(), finalLook);
  EXPECT_TRUE(particle->gameObject()->activeSelf());
  EXPECT_TRUE(controller_->IsNestedBookRevealing());
  // This makes ninety frames since the closing, 1.5 s. The burst is off again and the controller
  // has cleared its revealing flag, which was still set at 1 s.
  Step(30);  // past 1.25 s
  EXPECT_FALSE(controller_->IsNestedBookRevealing());
  EXPECT_FALSE(particle->gameObject()->activeSelf());

  // A second closing does not transform it again.
  controller_->OpenNestedBook(trigger_, nullptr);
  controller_->CloseNestedBook();
  Step(90);
  EXPECT_EQ(trigger->StickerSpriteRenderer()->sprite(), finalLook);
}

}  // namespace
