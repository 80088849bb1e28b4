/*
 * Builds the game scene in code and supplies the board's controller with its ports. Registering
 * stores BuildGameScene under the scene's name, so the objects come into being when that builder
 * runs, not at registration. The builder makes the camera, the stage and the HUD, then the windows
 * and buttons that hang on them, and near the end the GameController, which receives the stage and
 * the ports. The level is read from LevelSelection at that moment, so it has to be chosen before
 * the scene is built.
 */
#include "progression/flow/game_scene.h"

#include "board/board_sprites.h"
#include "board/board_types.h"
#include "board/game_controller.h"
#include "board/stage/stage.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "playscreen/camera/camera_board_rig.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/camera/camera_trigger_ui.h"
#include "playscreen/capture/screen_capture_controller.h"
#include "playscreen/effects/board_effects_player.h"
#include "playscreen/effects/feedback_player.h"
#include "playscreen/effects/mark_controller.h"
#include "playscreen/hud/free_prize_button.h"
#include "playscreen/hud/hearts_board_view.h"
#include "playscreen/hud/hud_board_view.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/lose/lose_dialogs_view.h"
#include "playscreen/powerups/compass_board_view.h"
#include "playscreen/result/result_presenter.h"
#include "playscreen/rewards/free_prize_popup_ui_controller.h"
#include "progression/flow/app_controller.h"
#include "progression/flow/downloaded_content.h"
#include "progression/flow/game_screen_windows.h"
#include "progression/flow/level_reporter.h"
#include "progression/flow/loading_controller.h"
#include "progression/flow/scene_flow_exit.h"
#include "progression/flow/scene_sounds.h"
#include "progression/model/level_selection.h"
#include "progression/ui/palette.h"
#include "rewards/ad_break/ad_break_ui_controller.h"
#include "rewards/free_prize/free_prize_controller.h"
#include "services/app_services.h"

namespace Sticker {

using namespace Engine;

namespace {

const Color kBoardBackground = Color::FromRGBA8(0xf3, 0xe9, 0xf7);
// A nested book's frame sits just under the HUD; the board's marks draw right above it.
constexpr int kNestedFrameSortingOrder = InGameUIController::OverlaySortingOrder + 1;
constexpr float kFreePrizeButtonMargin = 36;

// Handed to the controller in nestedBookParts along with the two functions below, so no part of a
// nested book exists until one of them is called.
GameObject* MakeNestedOverlay(Transform* parent) {
  auto* go = GameObject::Create("NestedOverlay", parent);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(BoardSprites::Square());
  r->SetColor(UI::Palette::kDim);
  // Behind the nested picture, in front of everything on the main picture's layer.
  r->SetSortingOrder(-1);
  return go;
}

// The mask is returned without a sprite, so its shape is left to whoever calls this.
GameObject* MakeNestedFrame(Transform* parent) {
  auto* go = GameObject::Create("NestedFrame", parent);
  go->AddComponent<SpriteMask>();
  return go;
}

GameObject* MakeNestedCloseButton(Transform* parent) {
  auto* go = GameObject::Create("NestedCloseButton", parent);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(BoardSprites::CloseButton());
  // The same constant goes to the controller as nestedFrameSortingOrder, which keeps the button
  // and the frame on one level if the value changes.
  r->SetSortingOrder(kNestedFrameSortingOrder);
  return go;
}

// The free prize's controller and popup, and its button under the home button, sliding
// away with the top bar.
void BuildFreePrize(InGameUIController* hud) {
  // The controller and the popup are created even when the display settings hide the button; the
  // early return below skips the button alone.
  GameObject::Create("FreePrize")->AddComponent<FreePrizeController>();
  UI::FreePrizePopupUIController::Create();
  if (Orvo::AppServices::CurrentDisplay().hideButtonFreePrize) return;
  // The anchor {0, 1} is the parent's top left corner and y grows upwards, hence the minus below.
  // Adding half the button's size turns the gaps into a centre position: 36 from the left edge
  // and, with half the margin, 18 below the height of the top bar.
  const float x = kFreePrizeButtonMargin + UI::FreePrize::FreePrizeButton::Size.x / 2;
  const float y = -(InGameUIController::TopBarHeight + kFreePrizeButtonMargin / 2 +
                    UI::FreePrize::FreePrizeButton::Size.y / 2);
  UI::FreePrize::FreePrizeButton::Create(hud->RectTopButtons(), {0, 1}, {x, y});
}

void BuildGameScene(Scene&) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, CameraController::cameraZPosition});
  // PageLayer finds its layer by name or claims the highest free one, so the mask is computed at
  // run time: layer 31, for example, leaves 0x7fffffff, which is all layers but that one.
  auto* cam = camGo->AddComponent<Camera>();
  // The loading page has its own camera.
  cam->SetCullingMask(~(1u << LoadingController::PageLayer()));
  // While this is the main camera, PageTurn copies its orthographic size to the page camera and
  // scales the page by it, so the loading page keeps filling the screen when the size changes.
  cam->SetOrthographicSize(CameraController::defaultOrthoSize);
  cam->SetBackgroundColor(kBoardBackground);
  camGo->AddComponent<CameraController>()->paddingSize = {CameraController::sidePadding, 0};

  GameObject::Create("BoardEffects")->AddComponent<MarkController>();
  auto* stage = GameObject::Create("Stage")->AddComponent<Larrow::Stage>();
  // The HUD has to exist before the next steps: the camera trigger is parented to its canvas and
  // the free prize button to its top buttons.
  InGameUIController* hud = InGameUIController::Create(nullptr);
  CameraTriggerUI::Create(hud->Canvas()->transform());
  GameObject::Create("ScreenCapture")->AddComponent<ScreenCaptureController>();
  // Both callbacks look up their controller when they run instead of capturing a pointer. In a
  // scene without a loading controller the first one reports that nothing is loading, and without
  // an app controller the second one drops the milestone.
  UI::AdBreakUIController::Create({[] {
                                     auto* loading = LoadingController::Instance();
                                     return loading && loading->IsLoading();
                                   },
                                   [](int64_t watched) {
                                     if (auto* app = AppController::Instance()) app->TrackInterstitialMilestone(watched);
                                   }});
  BuildFreePrize(hud);
  AddSceneSounds("play_theme");

  // The fields below are filled in after AddComponent has returned, so the controller cannot use
  // them while it is being added.
  auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
  controller->stage = stage;
  controller->ports = GameScreenPorts();
  // The mode is passed by address, so the object behind SelectedMode must stay alive for as long
  // as the controller reads it.
  controller->levelToPlay = {&LevelSelection::SelectedMode(), LevelSelection::SelectedLevel(),
                             LevelSelection::CurrentSpawnMode()};
  controller->nestedBookParts = {MakeNestedOverlay, MakeNestedFrame, MakeNestedCloseButton};
  controller->nestedFrameSortingOrder = kNestedFrameSortingOrder;
  controller->spriteBorderWhite = BoardSprites::BorderWhite();
  controller->spriteBorderBlack = BoardSprites::BorderBlack();
  controller->snapMode = SnapMode::Collision;
  controller->minimumSnapDistance = 1;

  EventSystem::Get().EnsureHooked();
}

}  // namespace

// The ports are function-local statics: they are made on the first call and live until the program
// ends. Repeated calls return pointers to the same objects, so a board built after a scene change
// can use them as well.
BoardPorts GameScreenPorts() {
  // Each one holds nothing of its own and finds its counterpart in the scene when asked.
  static HudBoardView hud;
  static CameraBoardRig camera;
  static CompassBoardView compass;
  static FeedbackPlayer feedback;
  static BoardEffectsPlayer effects;
  static SceneFlowExit exit;
  static ResultPresenter result;
  static LevelReporter reporting;
  static DownloadedContent content;
  static GameScreenWindows windows;
  static HeartsBoardView lives;
  static LoseDialogsView loseDialogs;
  // The list is matched to BoardPorts by position, so a port that is added or moved there needs
  // the same place here.
  return {&hud,     &camera,    &compass, &feedback, &effects, &exit,       &result,
          &reporting, &content, &windows, &lives,    &loseDialogs};
}

void RegisterGameScene() {
  // The board's types are registered ahead of the scene, so they are known before its builder can
  // run.
  RegisterBoardTypes();
  World::Get().scenes().Register(kGameScene, BuildGameScene);
}

}  // namespace Sticker
