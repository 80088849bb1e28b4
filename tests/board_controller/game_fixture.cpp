/*
 * Runs the game scene frame by frame on a manual clock and a seeded random source, and plays
 * levels through it. SetUp prepares the services and the save store, Open loads a level and puts
 * the recording feedback in place, and the remaining helpers read the tray or act on it. Drops
 * call the controller's click, drag and release handlers directly, while taps go through the input
 * system. PlayToWin and PeelToWin repeat these actions until the level completes. Helpers that use
 * Controller() need a successful Open first.
 */
#include "game_fixture.h"

#include "app/game_reset.h"
#include "app/game_script_support.h"
#include "board/items/sticker_slot.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "playscreen/tray/sticker_ui.h"
#include "progression/flow/game_scene.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "progression/model/user_data.h"
#include "services/orvo_controller.h"
#include "services/prefs/secure_prefs.h"

namespace BoardControllerTest {

using namespace Engine;
using Sticker::GameController;

void GameFixture::SetUp() {
  App::ResetGameState();
  Screen::SetSize(1080, 1920);
  RenderPipeline::Instance().SetScreenSize(1080, 1920);
  EnsureFrameModules();
  preferences = std::make_unique<Platform::FilePreferences>(content.root() / "data");
  haptics = std::make_unique<Platform::RecordingHaptics>(clock);
  // This struct takes raw pointers to fixture members, so those members must outlive the services
  // scope built from it.
  Platform::Services s;
  s.clock = &clock;
  s.random = &random;
  s.preferences = preferences.get();
  s.dialogs = &dialogs;
  s.haptics = haptics.get();
  s.dataFolder = content.root() / "data";
  services = std::make_unique<Platform::ServicesScope>(s);
  // Throwaway keys on the empty store, so saved levels never leak from one test to the next.
  ASSERT_TRUE(Tamber::SecurePrefs::Init("0123456789abcdef", "fedcba9876543210"));
  save = std::make_unique<Orvo::OrvoSave>(Tamber::ServicesSettings{});
  save->isSecurePrefsLoaded = true;
  GameObject* servicesObject = GameObject::Create("OrvoController");
  // Open loads a scene, which would otherwise destroy this object and the controller on it.
  DontDestroyOnLoad(servicesObject);
  servicesObject->AddComponent<Orvo::OrvoController>()->SetSave(save.get());
  Sticker::RegisterGameScene();
}

void GameFixture::TearDown() {
  // The controller object holds a raw pointer to the save, so the game state is reset while the
  // save and services still exist.
  App::ResetGameState();
  save.reset();
  services.reset();
}

void GameFixture::Open(const std::filesystem::path& contentRoot, const std::string& mode, int level,
                       Sticker::SpawnMode spawnMode) {
  Resources::SetRoot(contentRoot);
  const Sticker::LevelMode* m = Sticker::LevelMode::FromId(mode);
  // A failed assertion returns from this function only; the calling test carries on.
  ASSERT_NE(m, nullptr) << mode;
  Sticker::LevelSelection::Select(*m, level);
  Sticker::LevelSelection::SetSpawnMode(spawnMode);
  World::Get().scenes().LoadSceneAsync(Sticker::kGameScene);
  // Loading is spread over frames, so the controller may be missing at first. Ten frames without a
  // start or a dialog end the wait without reporting a failure, so tests should check the state
  // they expect.
  for (int i = 0; i < 10; ++i) {
    Step();
    GameController* c = Controller();
    // The check keeps the recorder from being installed twice. A second pass would make feedback
    // its own next link, and forwarding would never end.
    if (c && c->ports.feedback != &feedback) {
      feedback.next = c->ports.feedback;
      c->ports.feedback = &feedback;
    }
    if ((c && c->HasSimulationStarted()) || dialogs.IsOpen()) return;
  }
}

void GameFixture::Open(const FixtureLevel& level, Sticker::SpawnMode spawnMode) {
  content.Write(level);
  Open(content.root(), level.mode, level.level, spawnMode);
}

void GameFixture::SaveState(const std::string& mode, int level, const std::vector<int>& placed) {
  Sticker::LevelInfo info;
  info.placedStickers.assign(placed.begin(), placed.end());
  const Sticker::LevelMode* m = Sticker::LevelMode::FromId(mode);
  ASSERT_NE(m, nullptr) << mode;
  Sticker::UserData::SaveLevel(*m, level, info);
}

void GameFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) World::Get().Step(kFrame);
}

// Adding a half rounds to the nearest frame, so 0.5 seconds is 30 frames even if the division
// lands just below 30.
void GameFixture::StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

GameController* GameFixture::Controller() const { return GameController::Instance(); }

Sticker::Items::StickerSlot* GameFixture::Slot(int stickerIndex) const {
  return Controller()->StickerSlots().at(stickerIndex);
}

// Keeps one entry per controller tile, filled or hidden ones included, so positions here match
// positions in the tray.
std::vector<Sticker::UI::StickerUI*> GameFixture::Tiles() const {
  std::vector<Sticker::UI::StickerUI*> tiles;
  for (Sticker::TrayTile* t : Controller()->StickerUIs()) tiles.push_back(dynamic_cast<Sticker::UI::StickerUI*>(t));
  return tiles;
}

std::vector<int> GameFixture::TrayShown() const {
  std::vector<int> out;
  for (const Sticker::UI::StickerUI* t : Tiles()) out.push_back(t->ShownInBoardUI() ? t->StickerIndex() : -1);
  return out;
}

Sticker::UI::StickerUI* GameFixture::TileOf(int stickerIndex) const {
  // Filled tiles are passed over, because they can still carry a sticker's index after it was
  // placed.
  for (Sticker::UI::StickerUI* t : Tiles())
    if (t->StickerIndex() == stickerIndex && t->ShownInBoardUI() && !t->IsFilled()) return t;
  return nullptr;
}

Vector2 GameFixture::WorldToScreen(Vector3 world) const {
  Vector3 s = Controller()->MainCamera()->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Vector2 GameFixture::FingerFor(int stickerIndex, Vector3 world) const {
  // The held sticker sits at an offset from the finger, so the offset is taken off in world space
  // before projecting. For a centre at (2, 3) and an offset of (0, 1), the finger goes to (2, 2).
  return WorldToScreen(world - Vector3(Controller()->PickupOffset(stickerIndex)));
}

Vector2 GameFixture::TileScreen(const Sticker::UI::StickerUI& tile) const {
  // Brings the layout up to date, so the rectangle is right even if no frame has run since the
  // tray changed.
  Canvas::ForceUpdateCanvases();
  return RectTransformUtility::GetScreenRect(tile.rectTransform()).center();
}

bool GameFixture::DropOn(int stickerIndex, Vector3 world) {
  Sticker::UI::StickerUI* tile = TileOf(stickerIndex);
  if (!tile) {
    ADD_FAILURE() << "no tile offers sticker " << stickerIndex;
    return false;
  }
  GameController* c = Controller();
  const int ui = tile->StickerUIIndex();
  c->OnStickerClicked(stickerIndex, ui, TileScreen(*tile), false);
  Step();
  // Computed after the frame that follows the press, so it uses the camera as it stands then. Drag
  // and release share this point.
  const Vector2 finger = FingerFor(stickerIndex, world);
  c->OnStickerDragged(stickerIndex, finger, false);
  Step();
  c->OnStickerReleased(stickerIndex, ui, finger, false);
  return Slot(stickerIndex)->IsFilled();
}

bool GameFixture::DropOnSlot(int stickerIndex) { return DropOn(stickerIndex, Slot(stickerIndex)->transform()->position()); }

int GameFixture::PlayToWin(int maxPlacements) {
  int placements = 0;
  while (!Controller()->HasSimulationCompleted() && placements < maxPlacements) {
    int next = -1;
    // Takes the leftmost tile that still offers a sticker. If there is none, the loop ends without
    // a failure and the caller sees it in the count or the completion state.
    for (const Sticker::UI::StickerUI* t : Tiles())
      if (t->ShownInBoardUI() && !t->IsFilled()) {
        next = t->StickerIndex();
        break;
      }
    if (next < 0) break;
    Sticker::Items::Book* open = Controller()->CurrentNestedBook();
    // A sticker on a nested book needs that book open. Any other open book is closed first, then
    // the slot leading to the wanted book is found by comparing each slot's nested book with the
    // sticker's parent.
    if (Controller()->GetBookParent(next) != Controller()->MainBook() &&
        Controller()->GetBookParent(next) != open) {
      if (open) Controller()->CloseNestedBook();
      for (int i = 0; i < static_cast<int>(Controller()->StickerSlots().size()); ++i)
        if (Slot(i)->NestedBook() == Controller()->GetBookParent(next)) Controller()->OpenNestedBook(i, {});
      StepSeconds(0.3f);
    } else if (open && Controller()->GetBookParent(next) == Controller()->MainBook()) {
      // A sticker of the main book is dropped with no nested book open.
      Controller()->CloseNestedBook();
      Step();
    }
    if (!DropOnSlot(next)) {
      ADD_FAILURE() << "sticker " << next << " did not land on its slot";
      break;
    }
    ++placements;
    // Gives the placement 30 frames to play out before the tray and the completion state are read
    // again.
    StepSeconds(0.5f);
  }
  return placements;
}

void GameFixture::TapAt(Vector2 at) {
  // Press and release fall in separate frames, so the game sees the finger down for one frame
  // before it lifts.
  Input::FeedPointerDown(0, at);
  Step();
  Input::FeedPointerUp(0, at);
  Step();
}

bool GameFixture::TapSticker(int stickerIndex) {
  std::optional<Vector2> at = Sticker::ScriptPieceScreenPosition(stickerIndex);
  if (!at) return false;
  TapAt(*at);
  return true;
}

int GameFixture::PeelToWin(int maxPeels) {
  int peels = 0;
  while (!Controller()->HasSimulationCompleted() && peels < maxPeels) {
    int next = -1;
    for (const Sticker::UI::StickerUI* t : Tiles())
      if (t->ShownInBoardUI() && !t->IsFilled()) {
        next = t->StickerIndex();
        break;
      }
    // The index test comes first, so TapSticker is never called with -1. Unlike in PlayToWin, a
    // tray that offers nothing before the win counts as a failure here.
    if (next < 0 || !TapSticker(next)) {
      ADD_FAILURE() << "no sticker to peel";
      break;
    }
    ++peels;
    // 2.2 seconds is 132 frames.
    StepSeconds(2.2f);
  }
  return peels;
}

}  // namespace BoardControllerTest
