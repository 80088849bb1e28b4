/*
 * Builds the in-game HUD in code and keeps it fitted to the screen: the top bar, the powerup bar,
 * the sticker tray, the hearts and the layer for flying rewards. Create makes all the parts and
 * then calls FitToSafeArea, which places them; LateUpdate calls it again when the screen or its
 * safe area changes. The bars, tray and hearts have canvases of their own, so their sorting can be
 * changed apart from the root's. Layout is in canvas units while Screen reports pixels, so sizes
 * pass through the canvas's scale factor on the way. Screen y grows downwards, anchored y upwards.
 */
#include "playscreen/hud/in_game_ui_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/debug/state_report.h"
#include "engine/input/screen.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/back_stack.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "playscreen/hud/health_point_ui.h"
#include "playscreen/hud/hud_sprites.h"
#include "playscreen/hud/hud_widgets.h"
#include "playscreen/hud/reward_fly_in.h"
#include "playscreen/powerups/powerup_ui.h"
#include "playscreen/tray/sticker_ui.h"
#include "progression/model/user_data.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_touch_blocker.h"
#include "services/app_services.h"
#include "services/prefs/secure_prefs.h"
#include "services/ui/button_ex.h"

namespace Sticker {

using Engine::GameObject;
using Engine::Image;
using Engine::Rect;
using Engine::RectLayout;
using Engine::RectTransform;
using Engine::Text;
using Engine::Transform;
using Engine::Vector2;
using UI::HudSprites;
using UI::HudWidgets;
using UI::TraySprites;
namespace Palette = UI::Palette;

namespace {

constexpr float kPlaneDistance = 1;

constexpr int kPanelRadius = 48;
constexpr int kPanelShadowBlur = 28;

constexpr Vector2 kCounterSize{340, 112};
constexpr float kCounterTopMargin = 36;
constexpr float kSideMargin = 36;
constexpr Vector2 kTapTheStickerSize{600, 112};
constexpr float kHomeButtonSize = 112;
constexpr Vector2 kKeyPanelSize{210, 112};
constexpr Vector2 kHealthPointSize{320, 96};
constexpr float kHealthPointGap = 12;
// Over the dragged sticker too: icons on their way into a powerup button.
constexpr int kFlyInSortingOrder = InGameUIController::DragSortingOrder + 1;

// Reaches only the objects that exist at the time of the call; children added later have to be
// given the layer separately.
void SetLayerRecursively(GameObject* go, int layer) {
  go->SetLayer(layer);
  for (Transform* child : go->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

// Looks at direct children only, in their order in the row, and skips those without a StickerUI. A
// null row gives an empty list.
std::vector<UI::StickerUI*> TilesOf(const RectTransform* row) {
  std::vector<UI::StickerUI*> tiles;
  if (!row) return tiles;
  for (Transform* child : row->children())
    if (auto* tile = child->gameObject()->GetComponent<UI::StickerUI>()) tiles.push_back(tile);
  return tiles;
}

}  // namespace

// Looks the layer up by name and, if nobody has named it yet, claims the first unnamed one from
// DefaultStickerBoardLayer upwards. Naming it makes later calls find the same layer in the first
// step. With no layer free it logs an error and falls back to layer 0.
int InGameUIController::StickerBoardLayer() {
  int layer = Engine::LayerMask::NameToLayer(StickerBoardLayerName);
  if (layer >= 0) return layer;
  for (int i = DefaultStickerBoardLayer; i < Engine::LayerMask::kLayerCount; ++i)
    if (Engine::LayerMask::LayerToName(i).empty()) {
      Engine::LayerMask::SetLayerName(i, StickerBoardLayerName);
      return i;
    }
  Engine::Log::Error("No free object layer left for the sticker tray.");
  return 0;
}

InGameUIController* InGameUIController::Create(Transform* parent) {
  auto* root = RectLayout::Child("InGameUI", parent);
  auto* canvas = root->gameObject()->AddComponent<Engine::Canvas>();
  canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
  canvas->SetWorldCamera(Engine::Camera::main());
  canvas->planeDistance = kPlaneDistance;
  canvas->sortingOrder = SortingIndex;
  auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = ReferenceResolution;
  // Zero matches the width alone: the canvas keeps its reference width on every screen and only
  // its height varies.
  scaler->matchWidthOrHeight = 0;

  auto* hud = root->gameObject()->AddComponent<InGameUIController>();
  hud->canvas_ = canvas;
  canvas->SetSortingLayerName(hud->sortingLayerName_);
  // The bars get a nested canvas with its own sorting, so that they can be put below an overlay
  // without moving the rest of the HUD.
  RectTransform* buttons = RectLayout::Stretched("InGameButtons", root);
  hud->canvasInGameButton_ = buttons->gameObject()->AddComponent<Engine::Canvas>();
  hud->canvasInGameButton_->overrideSorting = true;
  hud->canvasInGameButton_->sortingOrder = SortingIndex;
  hud->canvasInGameButton_->SetSortingLayerName(hud->sortingLayerName_);
  hud->BuildTopBar();
  hud->BuildBottomBar();
  hud->BuildBoard();
  hud->BuildHealthPoints();
  hud->download_.Build(hud->canvas_->transform());
  RectTransform* flyLayer = RectLayout::Stretched("FlyIn", root);
  auto* flyCanvas = flyLayer->gameObject()->AddComponent<Engine::Canvas>();
  flyCanvas->overrideSorting = true;
  flyCanvas->sortingOrder = kFlyInSortingOrder;
  flyCanvas->SetSortingLayerName(hud->sortingLayerName_);
  hud->flyIn_ = flyLayer->gameObject()->AddComponent<UI::RewardFlyIn>();
  // Has to wait until the tray, both rows, the bars and the hearts exist, since it positions them
  // all without checking. The download part records its resting place only afterwards, when the
  // layout is final.
  hud->FitToSafeArea();
  hud->download_.RememberRestingPlace();
  return hud;
}

void InGameUIController::BuildTopBar() {
  rectTopButtons_ = RectLayout::Child("RectTopButtons", canvasInGameButton_->transform());
  // Stretched along the top edge with the pivot on that edge, so its anchored y is simply the
  // distance kept from the top.
  rectTopButtons_->SetAnchors({0, 1}, {1, 1});
  rectTopButtons_->SetPivot({0.5f, 1});
  rectTopButtons_->SetSizeDelta({0, TopBarHeight});

  RectTransform* home = HudWidgets::MakeAnchored(HomeButtonName, rectTopButtons_, {0, 1}, {0, 1},
                                                 {kHomeButtonSize, kHomeButtonSize}, {kSideMargin, -kCounterTopMargin});
  // Gives a radius of 36 on a 112 unit button, a rounded square; the panels beside it use half
  // their height, 56, and become pills.
  HudWidgets::AddCard(home, kHomeButtonSize / 2 - 20, true);
  RectTransform* house = RectLayout::Stretched("IconHome", home, {18, 18}, {-18, -18});
  HudWidgets::AddImage(house, HudSprites::HomeIcon(96), Engine::Color::white(), false, false);
  buttonHome_ = HudWidgets::AddButton(home);
  buttonHome_->onClick.Subscribe(this, [this] { ButtonHome_OnClick(); });

  BuildCounter();

  // Takes the same place as the counter and starts switched off. ShowTapTheStickerInstruction
  // swaps the two, so they aren't meant to show together.
  rectTapTheSticker_ = HudWidgets::MakeAnchored("RectTapTheSticker", rectTopButtons_, {0.5f, 1}, {0.5f, 1},
                                                kTapTheStickerSize, {0, -kCounterTopMargin});
  HudWidgets::AddCard(rectTapTheSticker_, kTapTheStickerSize.y / 2, true);
  RectTransform* tapText = RectLayout::Stretched("Text", rectTapTheSticker_, {24, 0}, {-24, 0});
  HudWidgets::AddText(tapText, "Tap a sticker to peel it off", Engine::TextAlignH::Center, 42);
  rectTapTheSticker_->gameObject()->AddComponent<UI::UITouchBlocker>();
  rectTapTheSticker_->gameObject()->SetActive(false);

  panelKeys_ = HudWidgets::MakeAnchored("PanelKeys", rectTopButtons_, {1, 1}, {1, 1}, kKeyPanelSize,
                                        {-kSideMargin, -kCounterTopMargin});
  HudWidgets::AddCard(panelKeys_, kKeyPanelSize.y / 2, true);
  // The icon spans 18 to 102 of the panel's 210 units and the number 104 to 204, so a wider icon
  // would need the text moved too.
  RectTransform* key = HudWidgets::MakeAnchored("IconKey", panelKeys_, {0, 0.5f}, {0.5f, 0.5f}, {84, 84}, {60, 0});
  HudWidgets::AddImage(key, HudSprites::KeyIcon(96), Engine::Color::white(), false, false);
  RectTransform* keys = HudWidgets::MakeAnchored("TextKeys", panelKeys_, {0, 0.5f}, {0, 0.5f}, {100, 90}, {104, 0});
  textKeys_ = HudWidgets::AddText(keys, "0", Engine::TextAlignH::Left);
  panelKeys_->gameObject()->AddComponent<UI::UITouchBlocker>();
}

// Leaves the bar's anchors and size to FitToSafeArea, which sets it on the tray's upper edge; the
// pivot at the bottom makes it grow upwards from there.
void InGameUIController::BuildBottomBar() {
  rectBottomButtons_ = RectLayout::Child("RectBottomButtons", canvasInGameButton_->transform());
  rectBottomButtons_->SetPivot({0.5f, 0});
  // The anchor's x doubles as the pivot's x, which mirrors the two holders: the hint's left side
  // lies 36 units from the left edge and the compass's right side 36 units from the right edge.
  auto holder = [&](const std::string& name, Vector2 anchor, float x) {
    return HudWidgets::MakeAnchored(name, rectBottomButtons_, anchor, {anchor.x, 0.5f},
                                    {PowerupButtonSize, PowerupButtonSize}, {x, 0});
  };
  panelCurrencyHint_ = holder("PowerUpHint", {0, 0.5f}, kSideMargin);
  panelCurrencyCompass_ = holder("PowerUpCompass", {1, 0.5f}, -kSideMargin);
  powerUpHint_ = UI::PowerupUI::Create(panelCurrencyHint_, PowerupType::Hint);
  powerUpCompass_ = UI::PowerupUI::Create(panelCurrencyCompass_, PowerupType::Compass);
  for (RectTransform* panel : {panelCurrencyHint_, panelCurrencyCompass_})
    panel->gameObject()->AddComponent<UI::UITouchBlocker>();
}

// The hearts hang from the root canvas rather than from the top bar, so HudSlides has to move them
// separately. Their position is left at zero for FitToSafeArea to set, and they stay off until
// ShowHealthPointUI.
void InGameUIController::BuildHealthPoints() {
  RectTransform* rt =
      HudWidgets::MakeAnchored("HealthPointUI", canvas_->transform(), {0.5f, 1}, {0.5f, 1}, kHealthPointSize, {});
  healthPointUICanvas_ = rt->gameObject()->AddComponent<Engine::Canvas>();
  healthPointUICanvas_->overrideSorting = true;
  healthPointUICanvas_->sortingOrder = SortingIndex;
  healthPointUICanvas_->SetSortingLayerName(sortingLayerName_);
  healthPointUI_ = UI::HealthPointUI::Create(rt);
  rt->gameObject()->SetActive(false);
}

void InGameUIController::BuildCounter() {
  rectPlaced_ = HudWidgets::MakeAnchored("RectPlaced", rectTopButtons_, {0.5f, 1}, {0.5f, 1}, kCounterSize,
                                         {0, -kCounterTopMargin});
  HudWidgets::AddCard(rectPlaced_, kCounterSize.y / 2, true);
  rectPlaced_->gameObject()->AddComponent<UI::UITouchBlocker>();

  auto icon = [&](const std::string& name, std::shared_ptr<Engine::Sprite> sprite) {
    RectTransform* rt = RectLayout::Anchored(name, rectPlaced_, {0, 0.5f}, {72, 0}, {80, 80});
    return HudWidgets::AddImage(rt, std::move(sprite), Engine::Color::white(), false, false);
  };
  // Both icons occupy the same spot and only one is active at a time; SetIconTextBoard chooses
  // which.
  iconTextPlaced_ = icon("IconTextPlaced", TraySprites::StarIcon(96));
  iconTextFound_ = icon("IconTextFound", TraySprites::MagnifierIcon(96));
  iconTextFound_->gameObject()->SetActive(false);

  // Each number is placed by its pivot, measured from the counter's left edge. The placed count
  // ends at 206, the slash fills 206 to 238 and the target starts at 238, so both counts grow away
  // from the slash as digits are added.
  auto number = [&](const std::string& name, float x, Vector2 pivot, float width, const std::string& text,
                    Engine::TextAlignH align) {
    RectTransform* rt = RectLayout::Child(name, rectPlaced_);
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition({x, 0});
    rt->SetSizeDelta({width, 90});
    return HudWidgets::AddText(rt, text, align);
  };
  textCurrentPlaced_ = number("TextCurrentPlaced", 206, {1, 0.5f}, 96, "0", Engine::TextAlignH::Right);
  number("Slash", 222, {0.5f, 0.5f}, 32, "/", Engine::TextAlignH::Center);
  textTargetPlaced_ = number("TextTargetPlaced", 238, {0, 0.5f}, 96, "0", Engine::TextAlignH::Left);
}

// Creates the tray's background first and the tile rows after it, so that the tiles are drawn on
// top. The tray's own rectangle is set later by FitToSafeArea.
void InGameUIController::BuildBoard() {
  boardUI_ = RectLayout::Child("BoardUI", canvas_->transform());
  boardUI_->SetPivot({0.5f, 0});
  boardCanvas_ = boardUI_->gameObject()->AddComponent<Engine::Canvas>();
  boardCanvas_->overrideSorting = true;
  boardCanvas_->sortingOrder = BoardSortingOrder;
  boardCanvas_->SetSortingLayerName(sortingLayerName_);

  float blur = static_cast<float>(kPanelShadowBlur);
  // Reaches 76 units below the tray, covering the panel's hidden corners as well as the blur, and
  // 32 above it.
  RectTransform* shadow =
      RectLayout::Stretched("PanelShadow", boardUI_, {-blur, -blur - kPanelRadius}, {blur, blur + 4});
  HudWidgets::AddImage(shadow, TraySprites::SoftShadow(kPanelRadius, kPanelShadowBlur), Palette::kPanelShadow, true,
                       false);
  // The bottom corners reach below the screen, so only the top ones show rounded.
  RectTransform* panel = RectLayout::Stretched("PanelBackground", boardUI_, {0, -static_cast<float>(kPanelRadius)}, {});
  HudWidgets::AddImage(panel, TraySprites::RoundedRect(kPanelRadius), Palette::kPanel, true, true);

  float scale = canvas_->effectiveScaleFactor();
  float panelHeight = BoardScreenShare * static_cast<float>(Engine::Screen::height()) / scale;
  // A tile fills the tray's height less a margin above and below, up to MaxTileSize. With a panel
  // of 300 units and a margin of 20 the limit is 260; a panel lower than its two margins gives 0
  // rather than a negative size.
  float tileSize = std::max(0.0f, std::min(MaxTileSize, panelHeight - 2 * TileMargin));

  content_ = RectLayout::Stretched("content", boardUI_);
  BuildRow(content_, tileSize);
  // A second row with the same tiles, kept off until SetupContentDummyOnRightSide places it beside
  // the first.
  contentDummy_ = RectLayout::Stretched("contentDummy", boardUI_);
  BuildRow(contentDummy_, tileSize);
  contentDummy_->gameObject()->SetActive(false);

  // Comes last so that the background, both rows and their tiles all receive the layer.
  SetLayerRecursively(boardUI_->gameObject(), StickerBoardLayer());
}

void InGameUIController::BuildRow(RectTransform* row, float tileSize) {
  float rowWidth = static_cast<float>(Engine::Screen::width()) / canvas_->effectiveScaleFactor();
  // Shares the leftover width among the spaces between the tiles and at both ends. Four tiles of
  // 200 in a row of 1080 would leave 280 for five gaps, 56 each. Tiles too wide for the row get no
  // gap and run over at both ends.
  float gap = std::max(0.0f, (rowWidth - TileCount * tileSize) / (TileCount + 1));
  for (int i = 0; i < TileCount; ++i) {
    UI::StickerUI* tile = UI::StickerUI::Create(row, "StickerUI_" + std::to_string(i), {tileSize, tileSize});
    // Positions count from the row's middle. In the same example the step is 256, which puts the
    // tiles at -384, -128, 128 and 384.
    tile->rectTransform()->SetAnchoredPosition({(i - (TileCount - 1) / 2.0f) * (tileSize + gap), 0});
  }
}

// Places the tray, its rows, both bars and the hearts for the current screen. On a screen 2000
// pixels high with a safe area from 100 to 1940, the insets are 100 above and 60 below; a share of
// 0.2 would make the tray 460 high, with its top anchor at 0.23. It can be repeated, as it sets
// positions outright instead of adding to them.
void InGameUIController::FitToSafeArea() {
  float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  Rect safe = Engine::Screen::safeArea();
  // Recorded before the early return, so that LateUpdate doesn't ask for a new fit on every frame
  // while the height is zero.
  fittedScreen_ = {w, h};
  fittedSafeArea_ = safe;
  // The height is a divisor below.
  if (h <= 0) return;
  float bottomInset = std::clamp(h - safe.yMax(), 0.0f, h);
  float topInset = std::clamp(safe.yMin(), 0.0f, h);
  float boardHeight = bottomInset + BoardScreenShare * h;
  boardUI_->SetAnchors({0, 0}, {1, std::min(1.0f, boardHeight / h)});
  boardUI_->SetOffsetMin({});
  boardUI_->SetOffsetMax({});
  // Keeps the tiles above the unsafe strip while the panel still covers it. With 60 of 460 pixels
  // unsafe, the rows start at about 0.13 of the tray's height.
  float rowBottom = boardHeight > 0 ? bottomInset / boardHeight : 0;
  for (RectTransform* row : {content_, contentDummy_}) {
    // Clearing the offsets centres a row again, so its x is saved and put back. Otherwise a change
    // of screen would drop the dummy row, waiting one width to the right, onto the real one.
    float x = row->anchoredPosition().x;
    row->SetAnchors({0, rowBottom}, {1, 1});
    row->SetOffsetMin({});
    row->SetOffsetMax({});
    row->SetAnchoredPosition({x, 0});
  }
  const float scale = canvas_->effectiveScaleFactor();
  const float top = topInset / scale;
  rectTopButtons_->SetAnchoredPosition({0, -top});
  const float boardTop = std::min(1.0f, boardHeight / h);
  // Both anchors lie on the tray's upper edge, so the bar keeps a fixed height and follows the
  // tray.
  rectBottomButtons_->SetAnchors({0, boardTop}, {1, boardTop});
  rectBottomButtons_->SetSizeDelta({0, BottomBarHeight});
  rectBottomButtons_->SetAnchoredPosition({});
  // The hearts hang 12 units below the top bar and move down with it when there is an inset.
  healthPointUICanvas_->rectTransform()->SetAnchoredPosition({0, -(top + TopBarHeight + kHealthPointGap)});
}

void InGameUIController::Start() {
  ApplyDisplaySwitches();
  // The back key leaves the level as the home button does, when that button can be
  // pressed; a level never passes the key on to the quit question.
  back_ = Engine::BackStack::Get().Push([this] {
    Engine::BackStack::Click(buttonHome_);
    return true;
  });
  // The provider holds a weak handle, so a report requested after the HUD has gone adds nothing.
  // The id is kept for OnDestroy to remove the entry.
  stateProviderId_ = Engine::StateReport::Get().AddProvider(
      [self = Engine::Weak<InGameUIController>(this)](Engine::Json& state) {
        if (self) self->FillState(state);
      });
}

// The state report and the back stack live outside the HUD, so its entries are taken out of them
// here. The slides are stopped because their tweens act on the bars' rectangles, and subscribers
// are dropped with the events.
void InGameUIController::OnDestroy() {
  Engine::StateReport::Get().RemoveProvider(stateProviderId_);
  back_.Reset();
  slides_.Stop();
  onButtonHomeClicked.Clear();
  onDownloadCaptureRequested.Clear();
  onGallerySettingsRequested.Clear();
  onFinishedPreviewShown.Clear();
}

void InGameUIController::FillState(Engine::Json& state) const {
  // The counts are read from the labels, so the report has them as text, exactly as shown to the
  // player.
  state.Set("hud", Engine::Json::Object({{"placed", textCurrentPlaced_->text()},
                                         {"target", textTargetPlaced_->text()},
                                         {"hidden", IsAllInGameUIHiding()},
                                         {"powerups", powerups_.StateJson()}}));
}

// Only ever switches things off, and runs once from Start. Code that turns one of these parts on
// later has to check the switch itself, as ShowTapTheStickerInstruction does.
void InGameUIController::ApplyDisplaySwitches() {
  const Orvo::DisplaySwitches app = Orvo::AppServices::CurrentDisplay();
  if (!app.togglePlacedUI) {
    rectPlaced_->gameObject()->SetActive(false);
    rectTapTheSticker_->gameObject()->SetActive(false);
  }
  if (app.hideButtonHome) buttonHome_->gameObject()->SetActive(false);
  if (app.hidePowerUps)
    for (RectTransform* panel : {panelCurrencyHint_, panelCurrencyCompass_}) panel->gameObject()->SetActive(false);
  if (app.hidePanelKeys) panelKeys_->gameObject()->SetActive(false);
}

void InGameUIController::LateUpdate() {
  // The key count is read only once the prefs are initialised; until then the label keeps its
  // initial 0. Comparing first avoids setting the same text on every frame.
  if (Tamber::SecurePrefs::IsInitialized()) {
    std::string keys = std::to_string(UserData::Keys());
    if (textKeys_->text() != keys) textKeys_->SetText(std::move(keys));
  }
  // The canvas may have been created before there was a main camera, or may have lost its camera
  // since, so it picks up the current one.
  if (!canvas_->worldCamera())
    if (Engine::Camera* camera = Engine::Camera::main()) canvas_->SetWorldCamera(camera);
  Rect safe = Engine::Screen::safeArea();
  Vector2 screen{static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
  if (!(safe == fittedSafeArea_) || !(screen == fittedScreen_)) FitToSafeArea();
}

std::vector<UI::StickerUI*> InGameUIController::StickerUIs() const { return TilesOf(content_); }

std::vector<UI::StickerUI*> InGameUIController::DummyStickerUIs() const { return TilesOf(contentDummy_); }

// The tray's rectangle in screen pixels. Pending layout changes are applied first, so a caller
// that has just altered the tray gets its new place.
Rect InGameUIController::BoardScreenRect() const {
  Engine::Canvas::ForceUpdateCanvases();
  return Engine::RectTransformUtility::GetScreenRect(boardUI_);
}

// The world height of the tray's upper edge, which is yMin because screen y grows downwards.
// Without a main camera the answer is 0.
float InGameUIController::GetTopBoardYPosition() const {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return 0;
  Rect r = BoardScreenRect();
  return camera->ScreenToWorldPoint({r.center().x, r.yMin(), 0}).y;
}

float InGameUIController::GetBoardOffset() const {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return 0;
  Rect r = BoardScreenRect();
  // Upper edge minus lower edge gives the tray's height in world units, positive because world y
  // grows upwards.
  return camera->ScreenToWorldPoint({r.center().x, r.yMin(), 0}).y -
         camera->ScreenToWorldPoint({r.center().x, r.yMax(), 0}).y;
}

float InGameUIController::BoardScreenHeight() const { return BoardScreenRect().height; }

// Turns a length into world units by subtracting two converted points, which cancels the camera's
// own position. Where 100 pixels make one unit, 250 pixels give 2.5. Without a main camera the
// result is 0.
float InGameUIController::PixelsToWorld(float pixels) {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return 0;
  return camera->ScreenToWorldPoint({0, 0, 0}).y - camera->ScreenToWorldPoint({0, pixels, 0}).y;
}

// Both from the layout rather than the bars' live rectangles, which move while they slide away.
float InGameUIController::GetRectTopButtonsOffset() const {
  // The constant is in canvas units: a bar of 200 at a scale of 1.5 would be 300 pixels before the
  // conversion to world units.
  return PixelsToWorld(TopBarHeight * canvas_->effectiveScaleFactor());
}

float InGameUIController::GetRectBottomButtonsOffset() const {
  return PixelsToWorld(BottomBarHeight * canvas_->effectiveScaleFactor());
}

void InGameUIController::SetCurrentPlacedSticker(int amount) { textCurrentPlaced_->SetText(std::to_string(amount)); }

void InGameUIController::SetTargetPlacedSticker(int amount) { textTargetPlaced_->SetText(std::to_string(amount)); }

void InGameUIController::SetIconTextBoard(GameMechanicMode gameMechanicMode) {
  // Both go off first, so exactly one is on afterwards whatever was showing before. Reverse gets
  // the magnifier, any other mode the star.
  iconTextPlaced_->gameObject()->SetActive(false);
  iconTextFound_->gameObject()->SetActive(false);
  (gameMechanicMode == GameMechanicMode::Reverse ? iconTextFound_ : iconTextPlaced_)->gameObject()->SetActive(true);
}

// Parks the dummy row exactly one row width to the right of the real one: with the row at 0 and
// 1080 wide, it lands at 1080. The layout is brought up to date first because that width is read
// from it. The callback runs before this method returns, not on a later frame.
void InGameUIController::SetupContentDummyOnRightSide(std::function<void()> onComplete) {
  GameObject* dummy = contentDummy_->gameObject();
  dummy->SetActive(false);
  Engine::Canvas::ForceUpdateCanvases();
  Vector2 row = content_->anchoredPosition();
  contentDummy_->SetAnchoredPosition({row.x + content_->rect().width, row.y});
  dummy->SetActive(true);
  if (onComplete) onComplete();
}

void InGameUIController::HideContentDummy() { contentDummy_->gameObject()->SetActive(false); }

void InGameUIController::HideBoardUI() { boardUI_->gameObject()->SetActive(false); }

// Raises the flag and hides the tray and the powerups before telling the subscribers, so they find
// the HUD already in its preview state.
void InGameUIController::ShowFinishedPreview() {
  isFinishedPreview_ = true;
  HideBoardUI();
  HidePowerupButtons();
  onFinishedPreviewShown.Invoke();
}

void InGameUIController::ShowTapTheStickerInstruction(bool value) {
  // With the placed UI switched off, neither the hint nor the counter may come back, so what
  // ApplyDisplaySwitches hid stays hidden.
  if (!Orvo::AppServices::CurrentDisplay().togglePlacedUI) return;
  rectTapTheSticker_->gameObject()->SetActive(value);
  rectPlaced_->gameObject()->SetActive(!value);
}

void InGameUIController::UpdateSortingLayer(bool isNestedBookActive) {
  // The conditional yields a temporary string in both cases, and binding it to the const reference
  // keeps it alive until the end of the method.
  const std::string& layer = isNestedBookActive ? std::string(NestedBookSortingLayerName) : sortingLayerName_;
  canvas_->SetSortingLayerName(layer);
  canvasInGameButton_->SetSortingLayerName(layer);
  boardCanvas_->SetSortingLayerName(layer);
}

// Reaches the root canvas only; the nested canvases override sorting and keep their own orders.
void InGameUIController::SetSortingOrder(int sortOrder) { canvas_->sortingOrder = sortOrder; }

// Lowers both bars together, since they share this canvas; ResetCanvasInGameButton restores the
// order that Create gave it.
void InGameUIController::SetCanvasInGameButtonBelowOverlay() {
  canvasInGameButton_->sortingOrder = BelowOverlaySortingOrder;
}

void InGameUIController::ResetCanvasInGameButton() { canvasInGameButton_->sortingOrder = SortingIndex; }

void InGameUIController::ShowHealthPointUI() {
  // Layer and order are set again on every showing, so the hearts always appear with the HUD's
  // normal sorting, even after UpdateSortingLayer has moved the other canvases.
  healthPointUICanvas_->SetSortingLayerName(sortingLayerName_);
  healthPointUICanvas_->sortingOrder = SortingIndex;
  healthPointUICanvas_->gameObject()->SetActive(true);
}

// Hidden hearts also drop out of the slides, as HudSlides checks whether this object is active.
void InGameUIController::HideHealthPointUI() { healthPointUICanvas_->gameObject()->SetActive(false); }

int InGameUIController::GetHealthPoint() const { return healthPointUI_->HealthPoint(); }

// Reached by the home button's click, and by the back key too, which Start routes through the same
// button. What leaving means is up to the subscribers.
void InGameUIController::ButtonHome_OnClick() { onButtonHomeClicked.Invoke(); }

}  // namespace Sticker
