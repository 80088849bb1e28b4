/*
 * Builds the menu scene: a camera that paints the paper background, a canvas for the menu's pages
 * and a second canvas for the popups. The main menu is built first because the free prize button
 * is placed on its home page. As with the game scene, registering only stores the builder, and the
 * objects are made when it runs.
 */
#include "progression/flow/menu_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "playscreen/hud/free_prize_button.h"
#include "playscreen/rewards/free_prize_popup_ui_controller.h"
#include "progression/flow/game_scene.h"
#include "progression/flow/loading_controller.h"
#include "progression/flow/scene_sounds.h"
#include "progression/menu/book_tile_view.h"
#include "progression/menu/main_menu_ui_controller.h"
#include "progression/menu/premium_confirmation_ui_controller.h"
#include "progression/menu/replay_ui_controller.h"
#include "progression/ui/overlay_ui_controller.h"
#include "progression/ui/palette.h"
#include "rewards/free_prize/free_prize_controller.h"
#include "services/app_services.h"

namespace Sticker {

using namespace Engine;

namespace {

// Small, at the home page's top right beside its play and hard buttons. It belongs to the
// home page: the other pages' shelves reach up to where it stands.
constexpr Engine::Vector2 kFreePrizeButtonPosition{-80, -86};
// Applied to the whole button, so its picture and anything below it in the hierarchy shrink
// together.
constexpr float kFreePrizeButtonScale = 0.6f;

void BuildFreePrize(Transform* homePage) {
  GameObject::Create("FreePrize")->AddComponent<FreePrizeController>();
  UI::FreePrizePopupUIController::Create();
  // The controller and the popup above stay in the scene even without a home page or when the
  // display settings hide the button.
  if (!homePage || Orvo::AppServices::CurrentDisplay().hideButtonFreePrize) return;
  // The anchor {1, 1} is the home page's top right corner, so the negative position moves the
  // button 80 to the left and 86 down.
  auto* button = UI::FreePrize::FreePrizeButton::Create(homePage, {1, 1}, kFreePrizeButtonPosition);
  button->transform()->SetLocalScale(Engine::Vector3::one() * kFreePrizeButtonScale);
}

void BuildMenuScene(Scene&) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  // The loading page has its own camera.
  cam->SetCullingMask(~(1u << LoadingController::PageLayer()));
  cam->SetOrthographicSize(9);
  cam->SetBackgroundColor(UI::Palette::kPaper);

  auto* canvasGo = GameObject::CreateWith<RectTransform>("MenuCanvas");
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Sizes in the menu are written for this resolution. A screen of 540 by 960 is half of it in
  // both directions, so the layout is drawn at a scale of 0.5.
  scaler->referenceResolution = {1080, 1920};

  auto* menu = canvasGo->AddComponent<UI::MainMenuUIController>();
  // Has to come before the call to HomePage below, which hands the built page to BuildFreePrize.
  menu->Build(canvasGo->transform());

  // Created only when no instance exists, so building the menu does not add a second overlay
  // beside one that is already there.
  if (!UI::OverlayUIController::Instance()) UI::OverlayUIController::Create(nullptr, 50, 0.6f);
  auto* popupCanvasGo = GameObject::CreateWith<RectTransform>("MenuPopupCanvas");
  auto* popupCanvas = popupCanvasGo->AddComponent<Canvas>();
  popupCanvas->renderMode = RenderMode::ScreenSpaceOverlay;
  // Higher than the menu's canvas, which keeps its default order, so the popups are drawn over the
  // pages.
  popupCanvas->sortingOrder = 60;
  auto* popupScaler = popupCanvasGo->AddComponent<CanvasScaler>();
  popupScaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // The same reference as the menu's canvas, so that popups and pages scale alike on every screen.
  popupScaler->referenceResolution = {1080, 1920};
  UI::PremiumConfirmationUIController::Create(popupCanvasGo->transform());
  UI::ReplayUIController::Create(popupCanvasGo->transform());
  BuildFreePrize(menu->HomePage());
  AddSceneSounds("menu_theme");

  EventSystem::Get().EnsureHooked();
}

}  // namespace

// The name kMenuScene is the key under which the scene system finds this builder.
void RegisterMenuScene() { World::Get().scenes().Register(kMenuScene, BuildMenuScene); }

}  // namespace Sticker
