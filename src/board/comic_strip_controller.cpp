/*
 * Runs one comic panel that stays under a lock card until enough stickers are placed on the board,
 * and shows its finished picture once its own stickers are all in. SetupComicStrip comes first,
 * then AddStickerSlot for each slot, then UpdateComicStripForFirstTime, which creates the progress
 * object the other steps depend on. SetupComplete takes over stickers that are already placed.
 * After that, each placement event fills the progress, may start the reveal sequence and checks
 * the lock again.
 */
#include "board/comic_strip_controller.h"

#include <algorithm>
#include <string>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/sticker_slot.h"
#include "board/ports/board_feedback.h"
#include "board/ports/camera_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/text/text_renderer.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"

namespace Sticker {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// The panel's frame and lock card lie just in front of the picture's plane.
constexpr float kArtDepth = 0.5f;
constexpr float kCardDepth = -0.2f;
constexpr float kPixelsPerUnit = 100;
// In pixels; at 100 pixels per unit the text box is 3.2 by 1.1 units.
constexpr int kTextBoxWidth = 320, kTextBoxHeight = 110;
constexpr float kBarHeight = 0.36f;
constexpr float kBarMaxWidth = 3.6f;
constexpr float kBarShareOfPanel = 0.6f;
constexpr float kFrameWidth = 0.06f;

// The part of a picture sprite under the panel, as a sprite of its own centred on the panel.
std::shared_ptr<Engine::Sprite> PanelSprite(const std::shared_ptr<Engine::Sprite>& picture, Vector2 center,
                                            Vector2 size) {
  if (!picture || !picture->texture()) return nullptr;
  const float ppu = picture->pixelsPerUnit();
  const Engine::Rect whole = picture->rect();
  // The picture's origin in its texture's pixels, measured from the top-left.
  const float originX = whole.x + picture->pivot().x * whole.width;
  // Texture rows run downwards while the pivot is measured from the bottom, hence the 1 - pivot.y.
  const float originY = whole.y + (1 - picture->pivot().y) * whole.height;
  // Edges are clamped to the picture. For a 1000 x 800 picture with a centred pivot at 100 pixels
  // per unit, the origin is (500, 400); a 4 x 2 panel centred on (2, 1) gives left 500, top 200,
  // right 900 and bottom 400.
  const float left = std::clamp(originX + (center.x - size.x / 2) * ppu, whole.x, whole.x + whole.width);
  const float top = std::clamp(originY - (center.y + size.y / 2) * ppu, whole.y, whole.y + whole.height);
  const float right = std::clamp(originX + (center.x + size.x / 2) * ppu, whole.x, whole.x + whole.width);
  const float bottom = std::clamp(originY - (center.y - size.y / 2) * ppu, whole.y, whole.y + whole.height);
  // A panel entirely outside the picture has no area left and gets no sprite.
  if (right <= left || bottom <= top) return nullptr;
  return Engine::Sprite::Create(picture->texture(), Engine::Rect(left, top, right - left, bottom - top), {0.5f, 0.5f},
                                ppu);
}

// The position is local to the parent, and sliced drawing lets one small sprite take any size.
Engine::SpriteRenderer* Piece(Engine::Transform* parent, const char* name, std::shared_ptr<Engine::Sprite> sprite,
                              Vector3 at, Vector2 size, int order, Engine::Color color) {
  auto* go = Engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* r = go->AddComponent<Engine::SpriteRenderer>();
  r->SetSprite(std::move(sprite));
  r->SetDrawMode(Engine::SpriteDrawMode::Sliced);
  r->SetSize(size);
  r->SetSortingOrder(order);
  r->SetColor(color);
  return r;
}

}  // namespace

// Keeps its own copy of the strip's data, so later changes to the passed strip are not seen here.
// The back pointer is set before the copy, which therefore carries it too.
void ComicStripController::SetupComicStrip(Items::ComicStrip& comicStrip, GameController& controller) {
  controller_ = &controller;
  comicStrip.comicStripController = this;
  comicStrip_ = comicStrip;
  controller.onPlacedStickersCountChanged.Subscribe(this, [this](int i) { OnPlacedStickersCountChanged(i); });
}

Background* ComicStripController::CompleteBackground() const { return completeBackground_.get(); }

Engine::SpriteRenderer* ComicStripController::LockedCard() const { return lockedCard_.get(); }

// Keyed by sticker index, so adding the same index again replaces the entry instead of raising the
// total.
void ComicStripController::AddStickerSlot(Items::StickerSlot* stickerSlot) {
  stickerSlotsDict_[stickerSlot->StickerIndex()] = stickerSlot;
}

void ComicStripController::UpdateComicStripForFirstTime() {
  // The total is the number of slots known at this moment, so every slot must have been added
  // before.
  progress_.emplace(comicStrip_.unlockAt, static_cast<int>(stickerSlotsDict_.size()));
  // The art comes before the lock check, which fills in the card's text and bar and shows or hides
  // the card.
  CreateArt();
  HandleUnlockComicStrip();
}

void ComicStripController::CreateArt() {
  Items::Book* main = controller_->MainBook();
  // Without a main book or a panel area there is nothing to draw; locking and progress still work,
  // as later steps test each piece for null.
  if (!main || comicStrip_.panelSize.x <= 0 || comicStrip_.panelSize.y <= 0) return;
  const Vector2 center = comicStrip_.panelCenter, size = comicStrip_.panelSize;
  // Centring this object on the panel lets the pieces sit at local 0 and gives the reveal camera
  // its target.
  transform()->SetLocalPosition({center.x, center.y, 0});
  const int high = controller_->GetHighSortingOrder();

  Background* base = main->backgrounds.empty() ? nullptr : main->backgrounds[0];
  if (base) {
    auto* go = Engine::GameObject::Create("StripComplete", transform());
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    // Shares the base background's order, which keeps the finished panel below the frame and the
    // lock card.
    renderer->SetSortingOrder(base->GetSortingOrder());
    auto* background = go->AddComponent<Background>();
    background->SetBackgroundSprites(PanelSprite(base->SpriteNone(), center, size),
                                     PanelSprite(base->SpriteFullColored(), center, size));
    background->Initialize(false);
    completeBackground_ = background;
  }

  Piece(transform(), "StripBorderBlack", controller_->spriteBorderBlack, {0, 0, kArtDepth},
        size + Vector2{kFrameWidth, kFrameWidth}, high + 2, Engine::Color::white());
  // Orders climb from the frame at high + 2 through the card at + 3 and the bar and text at + 4 to
  // the fill at + 5, so nothing on the card is hidden by it.
  lockedCard_ = Piece(transform(), "StripLocked", UI::TraySprites::RoundedRect(24), {0, 0, kCardDepth}, size, high + 3,
                      UI::Palette::kPanel);
  // A panel 4 units wide gets a bar of 2.4; one 8 units wide would get 4.8 and is held to 3.6.
  const float barWidth = std::min(size.x * kBarShareOfPanel, kBarMaxWidth);
  // Bar, fill and text are children of the card, so switching the card off hides them all.
  progressBar_ = Piece(lockedCard_->transform(), "ProgressBar", UI::TraySprites::RoundedRect(12),
                       {0, -kBarHeight, 0}, {barWidth, kBarHeight}, high + 4, UI::Palette::kPlayInk);
  progressBarFill_ = Piece(lockedCard_->transform(), "ProgressBarFill", UI::TraySprites::RoundedRect(12),
                           {0, -kBarHeight, 0}, {barWidth, kBarHeight}, high + 5, UI::Palette::kTeal);
  auto* text = Engine::GameObject::Create("TextProgress", lockedCard_->transform());
  text->transform()->SetLocalPosition({0, kBarHeight * 1.4f, 0});
  textProgress_ = text->AddComponent<Engine::SpriteRenderer>();
  textProgress_->SetSortingOrder(high + 4);
}

// Needs the progress object; the text and bar are skipped when their renderers do not exist.
void ComicStripController::UpdateLockedCard(int placed) {
  if (Engine::SpriteRenderer* text = textProgress_.get()) {
    Engine::TextStyle style;
    style.fontSize = 72;
    style.bold = true;
    style.color = UI::Palette::kPlayInk;
    style.wrap = false;
    style.autoSize = true;
    Engine::RenderedText rendered =
        Engine::TextRenderer::Get().Render(progress_->ProgressText(placed), style, kTextBoxWidth, kTextBoxHeight);
    text->SetSprite(rendered.texture ? Engine::Sprite::Create(rendered.texture, kPixelsPerUnit) : nullptr);
  }
  Engine::SpriteRenderer* bar = progressBar_.get();
  Engine::SpriteRenderer* fill = progressBarFill_.get();
  if (bar && fill) {
    const float full = bar->size().x;
    const float width = full * progress_->BarValue(placed);
    // Hidden at zero, because the minimum width below would otherwise show progress where there is
    // none.
    fill->SetEnabled(width > 0);
    // The fill grows from the bar's left end; a sliver narrower than its rounded ends is drawn
    // at their width.
    const float drawn = std::max(width, kBarHeight);
    fill->SetSize({drawn, kBarHeight});
    // With a 2.4 bar, a value of 0.5 draws 1.2 wide centred at -0.6; a value of 0.1 would be 0.24,
    // is drawn 0.36 wide and centred at -1.02, so the left ends still meet.
    fill->transform()->SetLocalPosition({-full / 2 + drawn / 2, -kBarHeight, 0});
  }
}

// Does nothing once unlocked, so the slots are revealed a single time. The count is the board's
// total, not just this panel's stickers.
void ComicStripController::HandleUnlockComicStrip() {
  if (!progress_ || progress_->IsUnlocked()) return;
  const int placed = controller_->PlacedStickersCount();
  UpdateLockedCard(placed);
  if (progress_->Unlock(placed)) {
    for (auto& [index, slot] : stickerSlotsDict_)
      if (slot) slot->RevealSticker();
    ShowLocked(false);
  } else {
    // Slots are hidden on the first check only; later checks that are still locked just refresh
    // the card.
    if (isFirstSetup_)
      for (auto& [index, slot] : stickerSlotsDict_)
        if (slot) slot->HideSticker();
    ShowLocked(true);
  }
  isFirstSetup_ = false;
}

void ComicStripController::ShowLocked(bool locked) {
  if (Engine::SpriteRenderer* card = lockedCard_.get()) card->gameObject()->SetActive(locked);
}

// Brings the progress up to date for a board that already has stickers, and finishes the panel
// without playing the reveal.
void ComicStripController::SetupComplete() {
  if (!progress_) return;
  // A completed board fills the progress at once, without looking at the individual slots.
  if (controller_->State().IsComplete()) {
    progress_->FillAll();
  } else {
    for (auto& [index, slot] : stickerSlotsDict_)
      if (slot && slot->IsFilled()) progress_->Fill();
  }
  if (progress_->IsComplete()) InstantCompleteComicStrip();
}

void ComicStripController::InstantCompleteComicStrip() {
  ShowLocked(false);
  // The value 1 is the same end state the animated reveal reaches.
  if (Background* background = completeBackground_.get()) background->UpdateMaterial(1);
}

void ComicStripController::OnPlacedStickersCountChanged(int stickerIndex) {
  if (!progress_) return;
  // Only stickers of this panel add to its progress, and the sequence starts when Fill reports
  // true.
  if (stickerSlotsDict_.contains(stickerIndex) && progress_->Fill())
    Engine::StartSequence(this, CompleteComicStrip());
  // Runs for stickers of other panels too, since any placement can bring the board's count to the
  // unlock point.
  HandleUnlockComicStrip();
}

// Spans several frames with the game paused from start to finish, so play resumes only after the
// last reveal step.
Engine::Routine ComicStripController::CompleteComicStrip() {
  isRevealing_ = true;
  GameController& c = *controller_;
  c.PauseGame();
  CameraRig* cam = c.ports.camera;
  // The last strip gets the closing sound and the finished camera view; the others just bring the
  // camera to their panel.
  if (isLastComicStrip_) {
    c.Feedback().PlayComplete2xSFX();
    if (cam) cam->SetFinishedCamera(kFinishedCameraDuration);
  } else if (cam) {
    cam->MoveCameraToTarget(transform()->position(), kFocusDuration, Engine::Ease::OutExpo);
  }
  co_await Engine::WaitSeconds(kCompleteWait);
  float t = 0;
  while (t < kRevealDuration) {
    co_await Engine::NextFrame{};
    t += Engine::Time::deltaTime();
    // Fetched again each frame because the background may be gone after a wait. The share is
    // capped at 1, so a long last frame still ends exactly on the finished picture.
    if (Background* background = completeBackground_.get())
      background->UpdateMaterial(std::min(t / kRevealDuration, 1.0f));
  }
  isRevealing_ = false;
  // After the last placement the win keeps the board's input off.
  if (!c.HasSimulationCompleted()) c.UnpauseGame();
}

}  // namespace Sticker
