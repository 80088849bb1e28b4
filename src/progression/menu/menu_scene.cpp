/*
 * Builds a plain menu scene in code and registers it under kMenuScene. The builder makes a camera
 * and a screen overlay canvas, then adds the title, the current main book, a play button and an
 * account deletion button. Play stores the selection and then asks SceneFlow for the game, while
 * deletion goes through a confirmation dialog to the AppController. The current level is read once
 * per build, so the label and the play button agree.
 */
#include "progression/menu/menu_scene.h"

#include <string>

#include "board/game_scene.h"
#include "board/seams/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "playscreen/tray/tray_sprites.h"
#include "progression/app/app_controller.h"
#include "progression/app/loading_controller.h"
#include "progression/level.h"
#include "progression/level_mode.h"
#include "progression/level_selection.h"

namespace Sticker {

using namespace Engine;

namespace {

const Color kPaper = Color::FromRGBA8(0xfd, 0xf3, 0xe7);
const Color kInk = Color::FromRGBA8(0x3a, 0x2e, 0x2a);

// Both anchors are the same point, so the position counts from that point of the parent and the
// size delta is the real size, independent of the parent's.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

Text* AddText(RectTransform* rt, const std::string& text, float size, bool bold, Color color) {
  auto* t = rt->gameObject()->AddComponent<Text>();
  TextStyle style;
  style.fontSize = size;
  style.bold = bold;
  style.color = color;
  t->SetStyle(style);
  t->SetText(text);
  return t;
}

// The rounded background image is also the button's click surface; the label is a child of the
// same size, centred on it.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Color color,
                   const std::string& label, float fontSize) {
  RectTransform* rt = MakeRect(name, parent, {0.5f, 0.5f}, position, size);
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetSprite(UI::TraySprites::RoundedRect(40));
  img->type = Image::Type::Sliced;
  img->SetColor(color);
  auto* button = rt->gameObject()->AddComponent<Button>();
  RectTransform* labelRt = MakeRect("Label", rt, {0.5f, 0.5f}, {0, 0}, size);
  // The label covers the whole button, so it must not take pointer hits itself.
  AddText(labelRt, label, fontSize, true, Color::white())->raycastTarget = false;
  return button;
}

// The level the play button opens: the main level the player is on.
int64_t CurrentMainLevel() {
  // A selection of 0 or less means no usable level is stored, and book 1 is used: 0 gives 1, 7
  // stays 7.
  int64_t selected = Orvo::Level::GetSelected(LevelMode::Normal.id);
  return selected > 0 ? selected : 1;
}

void BuildMenuScene(Scene&) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  // The mask below starts with all layer bits set and clears one: for a layer 5 every bit except
  // bit 5 would remain.
  auto* cam = camGo->AddComponent<Camera>();
  // The loading page has its own camera.
  cam->SetCullingMask(~(1u << LoadingController::PageLayer()));
  cam->SetOrthographicSize(9);
  cam->SetBackgroundColor(kPaper);

  auto* canvasGo = GameObject::CreateWith<RectTransform>("MenuCanvas");
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Positions and sizes below are in units of this 1080 by 1920 page, counted from its centre: the
  // delete button at -700 with height 120 ends at -760, above the lower edge at -960.
  scaler->referenceResolution = {1080, 1920};
  Transform* root = canvasGo->transform();

  AddText(MakeRect("Title", root, {0.5f, 0.5f}, {0, 520}, {960, 160}), "Sticker Book", 96, true, kInk);
  const int64_t level = CurrentMainLevel();
  AddText(MakeRect("LevelLabel", root, {0.5f, 0.5f}, {0, 300}, {960, 100}), "Book " + std::to_string(level), 60,
          false, kInk);

  Button* play = MakeButton("PlayButton", root, {0, 0}, {560, 190}, Color::FromRGBA8(0x4d, 0xb6, 0xac), "Play", 72);
  // level is captured by value, so the button opens the book named on the label even if the stored
  // selection changes meanwhile. Select must come before OpenGame, which is told no level.
  play->onClick.Subscribe(play, [level] {
    LevelSelection::Select(LevelMode::Normal, level);
    SceneFlow::OpenGame();
  });

  Button* erase = MakeButton("DeleteAccountButton", root, {0, -700}, {520, 120}, Color::FromRGBA8(0xc6, 0x6b, 0x5d),
                             "Delete account", 44);
  erase->onClick.Subscribe(erase, [] {
    auto* dialogs = Platform::Services::Get().dialogs;
    // With no dialog service nothing can be confirmed, so nothing is deleted.
    if (!dialogs) return;
    dialogs->Show("Delete account", "All your books, keys and powerups will be lost. Delete them?",
                  {"Delete", "Cancel"}, [](int index, const std::string&) {
                    // 0 is the position of "Delete" in the button list; reordering the list would
                    // change what this test lets through.
                    if (index != 0) return;
                    if (auto* app = AppController::Instance()) app->DeleteAccount();
                  });
  });

  EventSystem::Get().EnsureHooked();
}

}  // namespace

// Only hands over the builder; objects are made and the selected level is read when the builder is
// called.
void RegisterMenuScene() { World::Get().scenes().Register(kMenuScene, BuildMenuScene); }

}  // namespace Sticker
