/*
 * Answers questions about the level in play by reading the game's live objects on each call, with
 * nothing cached between calls. Methods that need the game controller look it up first and give
 * false, zero or an empty result when there is none. Stickers are named by index throughout, so an
 * index from the tray lists can go on to PieceTapPoint, IsInShownBook or DoorOf. Picture is the
 * exception to plain reading: it changes the camera and the canvases for one drawing and restores
 * them before it returns.
 */
#include "app/autoplay_board.h"

#include <algorithm>
#include <vector>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "board/ports/camera_rig.h"
#include "board/ports/tray_tile.h"
#include "engine/core/transform.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/backend/software_target.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "playscreen/result/result_ui_controller.h"
#include "progression/flow/loading_controller.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"

namespace App {

namespace {

using Sticker::GameController;

// The controller of this level once its scene is up; null while another one is shown.
GameController* LevelShown(const std::string& mode, int64_t level) {
  GameController* c = GameController::Instance();
  // The mode is tested for null before its id is read. Both mode and number must match, since the
  // controller may still hold another level.
  if (!c || !c->CurrentLevelMode() || c->CurrentLevelMode()->id != mode || c->CurrentLevel() != level) return nullptr;
  return AutoplayBoard::IsChangingScreen() ? nullptr : c;
}

}  // namespace

bool AutoplayBoard::IsChangingScreen() {
  const auto* loading = Sticker::LoadingController::Instance();
  return loading && (loading->IsLoading() || loading->IsTransitioning());
}

bool AutoplayBoard::IsPlaying(const std::string& mode, int64_t level) {
  GameController* c = LevelShown(mode, level);
  return c && c->IsLevelLoaded() && c->HasSimulationStarted();
}

// Told by the open dialog: its title and its text must both match the controller's constants, so
// another alert over the same level does not count as a failed load.
bool AutoplayBoard::LoadFailed(const std::string& mode, int64_t level) {
  // The player is told so, and nothing more happens until the alert is answered.
  const Platform::Dialogs* dialogs = Platform::Services::Get().dialogs;
  const auto* open = dialogs ? dialogs->Current() : nullptr;
  return LevelShown(mode, level) && open && open->title == GameController::LoadFailedTitle &&
         open->text == GameController::LoadFailedMessage;
}

bool AutoplayBoard::IsReverse() {
  const GameController* c = GameController::Instance();
  return c && c->CurrentGameMechanicMode() == Sticker::GameMechanicMode::Reverse;
}

int AutoplayBoard::Placed() {
  const GameController* c = GameController::Instance();
  return c ? c->PlacedStickersCount() : 0;
}

int AutoplayBoard::Total() {
  const GameController* c = GameController::Instance();
  return c ? c->MaxPlacedStickersCount() : 0;
}

bool AutoplayBoard::IsWon() {
  const GameController* c = GameController::Instance();
  // Both halves are needed: the last sticker can be down before the simulation reports its
  // completion.
  return c && c->HasSimulationCompleted() && c->PlacedStickersCount() >= c->MaxPlacedStickersCount();
}

bool AutoplayBoard::IsResultShowing() {
  const auto* result = Sticker::ResultUIController::Instance();
  return result && result->IsShowing();
}

bool AutoplayBoard::IsLevelSaved(const std::string& mode, int64_t level) {
  // Reads the saved progress, not the board, so it needs no controller; an unknown mode id counts
  // as not saved.
  const Sticker::LevelMode* m = Sticker::LevelMode::FindById(mode);
  return m && Sticker::UserData::IsLevelCompleted(*m, level);
}

// Gates PickableTiles and OfferedSilhouettes, so an empty list from either can mean a busy board
// and not only an empty tray.
bool AutoplayBoard::TakesMoves() {
  const GameController* c = GameController::Instance();
  return c && c->HasSimulationStarted() && !c->HasSimulationCompleted() && c->IsStickerUIInputEnabled() &&
         !c->IsStickerStillDragged() && !c->IsScalingNestedBook() && !c->IsNestedBookRevealing();
}

std::vector<int> AutoplayBoard::PickableTiles() {
  if (!TakesMoves()) return {};
  const GameController* c = GameController::Instance();
  std::vector<int> tiles;
  // Counted as the runner counts visible tiles, so an index here is one for its probes.
  for (const Sticker::TrayTile* tile : c->StickerUIs()) {
    // Hidden and filled tiles take up no index, but a visible tile that cannot be picked up keeps
    // its place. A filled tile, then sticker 7 ready, then sticker 4 not interactable gives {7,
    // -1}.
    if (!tile->ShownInBoardUI() || tile->IsFilled()) continue;
    tiles.push_back(tile->IsInteractable() ? tile->StickerIndex() : -1);
  }
  return tiles;
}

std::vector<int> AutoplayBoard::OfferedSilhouettes() {
  if (!TakesMoves()) return {};
  const GameController* c = GameController::Instance();
  std::vector<int> offered;
  for (const Sticker::TrayTile* tile : c->StickerUIs())
    if (tile->ShownInBoardUI() && !tile->IsFilled()) offered.push_back(tile->StickerIndex());
  return offered;
}

// Does not ask TakesMoves, so it can be true during an animation, while OfferedSilhouettes is
// empty.
bool AutoplayBoard::IsOffered(int sticker) {
  const GameController* c = GameController::Instance();
  if (!c) return false;
  for (const Sticker::TrayTile* tile : c->StickerUIs())
    if (tile->ShownInBoardUI() && !tile->IsFilled() && tile->StickerIndex() == sticker) return true;
  return false;
}

bool AutoplayBoard::IsUnderWidget(Engine::Vector2 screenPx) {
  const GameController* c = GameController::Instance();
  // As the board tells a tap on the picture from one on a widget: the camera's touch surface
  // behind the widgets is none.
  const int surface = c && c->ports.camera ? c->ports.camera->TouchSurfaceLayer() : -1;
  // Clears the one bit of the touch surface: layer 5 gives ~32, which is every layer but 5. With
  // no camera or a negative layer the mask is ~0 and every layer counts as a widget.
  const int widgets = surface >= 0 ? ~static_cast<int>(1u << surface) : ~0;
  return Engine::EventSystem::Get().IsPointerOverUI(screenPx, widgets);
}

std::optional<Engine::Vector2> AutoplayBoard::PieceTapPoint(int sticker, Engine::Vector2 screen) {
  const GameController* c = GameController::Instance();
  Engine::Camera* camera = c ? c->MainCamera() : nullptr;
  // The range check must come before the index is used on StickerSlots below; it also turns away
  // the -1 that PickableTiles can return.
  if (!camera || sticker < 0 || sticker >= c->StickerCount()) return std::nullopt;
  const auto* piece = c->StickerSlots()[sticker]->gameObject()->GetComponentInChildren<Sticker::Items::StickerPiece>();
  const Engine::PolygonCollider2D* collider = piece ? piece->Collider() : nullptr;
  if (!collider || !piece->IsColliderEnabled()) return std::nullopt;
  const Engine::Bounds box = collider->bounds();
  const Engine::Vector2 centre = box.center.xy();
  // A fine grid over the piece, as a finger looks for a part of the sticker it can see.
  constexpr int kSteps = 24;
  std::optional<Engine::Vector2> best;
  float bestDistance = 0;
  for (int y = 0; y <= kSteps; ++y)
    for (int x = 0; x <= kSteps; ++x) {
      // Steps run from 0 to 24 inclusive, so 25 by 25 points cover the box with its edges. For a
      // box from x = 2 to x = 8, step 12 gives 2 + 6 * 12 / 24 = 5, the middle.
      const Engine::Vector2 p{box.min().x + (box.max().x - box.min().x) * x / kSteps,
                              box.min().y + (box.max().y - box.min().y) * y / kSteps};
      // The box is only the outline's bounds, so grid points in its corners can miss the polygon
      // itself.
      if (!collider->OverlapPoint(p)) continue;
      const Engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
      const Engine::Vector2 at{s.x, s.y};
      // The far edges are exclusive: on a screen 1080 wide, x = 1080 is already outside. The
      // widget query comes last, so it is asked only for points on the screen.
      if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y || IsUnderWidget(at)) continue;
      // Distance is measured in world units between p and the box's centre, though the point kept
      // is in screen pixels. The strict comparison below keeps the first of two equally near
      // points.
      const float d = Engine::Vector2::Distance(p, centre);
      if (!best || d < bestDistance) {
        best = at;
        bestDistance = d;
      }
    }
  return best;
}

bool AutoplayBoard::IsBehindTray(int sticker) {
  const GameController* c = GameController::Instance();
  return c && c->IsStickerSlotOverBoardUI(sticker);
}

bool AutoplayBoard::IsInShownBook(int sticker) {
  const GameController* c = GameController::Instance();
  if (!c || sticker < 0 || sticker >= c->StickerCount()) return false;
  const Sticker::Items::Book* open = c->CurrentNestedBook();
  // Compares book pointers: with a nested book open, stickers of the main picture give false.
  return c->GetBookParent(*c->StickerSlots()[sticker]) == (open ? open : c->MainBook());
}

std::optional<int> AutoplayBoard::DoorOf(int sticker) {
  const GameController* c = GameController::Instance();
  if (!c || c->CurrentNestedBook() || sticker < 0 || sticker >= c->StickerCount()) return std::nullopt;
  const Sticker::Items::Book* book = c->GetBookParent(*c->StickerSlots()[sticker]);
  const Sticker::Items::StickerSlot* door = book ? book->StickerTrigger() : nullptr;
  // A door that is not yet filled gives nothing, as its book cannot be opened through it yet.
  if (!door || book == c->MainBook() || !door->IsFilled()) return std::nullopt;
  return door->StickerIndex();
}

std::optional<int> AutoplayBoard::NestedBookToOpen() {
  const GameController* c = GameController::Instance();
  if (!c || c->CurrentNestedBook() || c->HasSimulationCompleted() || c->IsNestedBookRevealing()) return std::nullopt;
  // The first match in the book list's order is returned; once that book is completed, a later
  // call moves on to the next.
  for (const Sticker::Items::Book* book : c->BookList()) {
    const Sticker::Items::StickerSlot* door = book->StickerTrigger();
    if (!book->bookData.isMainBook && door && door->IsFilled() && !book->IsCompleted()) return door->StickerIndex();
  }
  return std::nullopt;
}

std::string AutoplayBoard::Title() {
  const GameController* c = GameController::Instance();
  return c && c->Metadata() ? c->Metadata()->title : std::string();
}

std::shared_ptr<Engine::Texture> AutoplayBoard::Picture() {
  const GameController* c = GameController::Instance();
  Engine::Camera* camera = c ? c->MainCamera() : nullptr;
  Sticker::Items::Book* book = c ? c->MainBook() : nullptr;
  if (!camera || !book || book->Backgrounds().empty() || !book->Backgrounds().front()) return nullptr;
  Engine::SpriteRenderer* picture = book->Backgrounds().front()->Renderer();
  if (!picture) return nullptr;
  Engine::RenderPipeline& pipeline = Engine::RenderPipeline::Instance();
  const int width = pipeline.screenWidth();
  const int height = pipeline.screenHeight();
  if (width <= 0 || height <= 0) return nullptr;
  // The camera frames the whole picture for this one drawing, with every screen over the
  // board (the HUD, the result screen) left out; all of it is put back after.
  std::vector<Engine::Canvas*> hidden;
  for (Engine::Canvas* canvas : Engine::Canvas::SortRootsBackToFront())
    if (canvas->enabled()) {
      // Only canvases that were enabled are noted, so one that was already off stays off after the
      // restore.
      canvas->SetEnabled(false);
      hidden.push_back(canvas);
    }
  Engine::Transform* eye = camera->transform();
  const Engine::Vector3 position = eye->position();
  const float size = camera->orthographicSize();
  const Engine::Bounds bounds = picture->bounds();
  const Engine::Vector3 centre = bounds.center, extent = bounds.size();
  eye->SetPosition({centre.x, centre.y, position.z});
  // The orthographic size is half the visible height, so the larger need wins. A 9 by 12 picture
  // on a 1080 by 1920 screen needs 9 * 1920 / 1080 = 16 units of height to fit its width, more
  // than 12, so the size is 8.
  camera->SetOrthographicSize(std::max(extent.y, extent.x * static_cast<float>(height) / static_cast<float>(width)) / 2);
  // Both corners must be projected while the camera is still in its temporary place; after the
  // restore they would give other pixels.
  const Engine::Vector3 a = camera->WorldToScreenPoint(bounds.min());
  const Engine::Vector3 b = camera->WorldToScreenPoint(bounds.max());
  Engine::SoftwareTarget frame(width, height);
  std::shared_ptr<Engine::Texture> image;
  if (frame.valid()) {
    frame.Clear(Engine::Color::white());
    pipeline.RenderCamera(frame, *camera);
    // Adding 0.5 rounds to the nearest pixel, and the clamp keeps the cut inside the frame. Taking
    // min and max of the two corners makes the result independent of which way screen y runs.
    const int left = std::clamp(static_cast<int>(std::min(a.x, b.x) + 0.5f), 0, width);
    const int right = std::clamp(static_cast<int>(std::max(a.x, b.x) + 0.5f), 0, width);
    const int top = std::clamp(static_cast<int>(std::min(a.y, b.y) + 0.5f), 0, height);
    const int bottom = std::clamp(static_cast<int>(std::max(a.y, b.y) + 0.5f), 0, height);
    if (right > left && bottom > top) image = frame.ReadPixels(Engine::RectInt{left, top, right - left, bottom - top});
  }
  // Reached also when the target is invalid or the cut is empty, with a null image. A return added
  // between hiding the canvases and this point would leave the game without its screens and with a
  // moved camera.
  camera->SetOrthographicSize(size);
  eye->SetPosition(position);
  for (Engine::Canvas* canvas : hidden) canvas->SetEnabled(true);
  return image;
}

}  // namespace App
