#include "playscreen/hud/in_game_ui_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "playscreen/tray/sticker_ui.h"
#include "playscreen/tray/tray_sprites.h"

namespace Sticker {

using Engine::GameObject;
using Engine::Image;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Text;
using Engine::Transform;
using Engine::Vector2;
using UI::TrayPalette;
using UI::TraySprites;

namespace {

constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr float kPlaneDistance = 1;

constexpr float kMaxTileSize = 290;
constexpr float kTileMargin = 44;  // above and below a tile, inside the panel
constexpr int kPanelRadius = 48;
constexpr int kPanelShadowBlur = 28;

constexpr Vector2 kCounterSize{340, 112};
constexpr float kCounterTopMargin = 36;

// The bars' slide off the screen after a win: a little further than their own height, with
// a small wind-up.
constexpr float kHideExtra = 40;
constexpr float kHideOvershoot = 0.25f;

RectTransform* MakeRect(const std::string& name, Transform* parent) {
  return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

void Stretch(RectTransform* rt, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin(offsetMin);
  rt->SetOffsetMax(offsetMax);
}

Image* AddImage(RectTransform* rt, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color, bool sliced,
                bool raycastTarget) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  if (sliced) image->type = Image::Type::Sliced;
  image->raycastTarget = raycastTarget;
  return image;
}

Text* AddCounterText(RectTransform* rt, const std::string& text, Engine::TextAlignH align) {
  auto* label = rt->gameObject()->AddComponent<Text>();
  Engine::TextStyle style;
  style.fontSize = 54;
  style.bold = true;
  style.wrap = false;
  style.alignH = align;
  style.color = TrayPalette::kCounterText;
  label->SetStyle(style);
  label->SetText(text);
  label->raycastTarget = false;
  return label;
}

void SetLayerRecursively(GameObject* go, int layer) {
  go->SetLayer(layer);
  for (Transform* child : go->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

std::vector<UI::StickerUI*> TilesOf(const RectTransform* row) {
  std::vector<UI::StickerUI*> tiles;
  if (!row) return tiles;
  for (Transform* child : row->children())
    if (auto* tile = child->gameObject()->GetComponent<UI::StickerUI>()) tiles.push_back(tile);
  return tiles;
}

}  // namespace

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
  auto* root = MakeRect("InGameUI", parent);
  auto* canvas = root->gameObject()->AddComponent<Engine::Canvas>();
  canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
  canvas->SetWorldCamera(Engine::Camera::main());
  canvas->planeDistance = kPlaneDistance;
  canvas->sortingOrder = SortingIndex;
  auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0;

  auto* hud = root->gameObject()->AddComponent<InGameUIController>();
  hud->canvas_ = canvas;
  canvas->SetSortingLayerName(hud->sortingLayerName_);
  hud->BuildCounter();
  hud->BuildBoard();
  hud->FitToSafeArea();
  return hud;
}

void InGameUIController::BuildCounter() {
  rectPlaced_ = MakeRect("RectPlaced", canvas_->transform());
  rectPlaced_->SetAnchors({0.5f, 1}, {0.5f, 1});
  rectPlaced_->SetPivot({0.5f, 1});
  rectPlaced_->SetSizeDelta(kCounterSize);

  constexpr float blur = 20;
  RectTransform* shadow = MakeRect("Shadow", rectPlaced_);
  Stretch(shadow, {-blur, -blur - 6}, {blur, blur - 6});
  AddImage(shadow, TraySprites::SoftShadow(static_cast<int>(kCounterSize.y / 2), static_cast<int>(blur)),
           TrayPalette::kCardShadow, true, false);
  RectTransform* background = MakeRect("Background", rectPlaced_);
  Stretch(background);
  AddImage(background, TraySprites::RoundedRect(static_cast<int>(kCounterSize.y / 2)), TrayPalette::kCard, true, true);

  auto icon = [&](const std::string& name, std::shared_ptr<Engine::Sprite> sprite) {
    RectTransform* rt = MakeRect(name, rectPlaced_);
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetAnchoredPosition({72, 0});
    rt->SetSizeDelta({80, 80});
    return AddImage(rt, std::move(sprite), Engine::Color::white(), false, false);
  };
  iconTextPlaced_ = icon("IconTextPlaced", TraySprites::StarIcon(96));
  iconTextFound_ = icon("IconTextFound", TraySprites::MagnifierIcon(96));
  iconTextFound_->gameObject()->SetActive(false);

  auto number = [&](const std::string& name, float x, Vector2 pivot, float width, const std::string& text,
                    Engine::TextAlignH align) {
    RectTransform* rt = MakeRect(name, rectPlaced_);
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition({x, 0});
    rt->SetSizeDelta({width, 90});
    return AddCounterText(rt, text, align);
  };
  textCurrentPlaced_ = number("TextCurrentPlaced", 206, {1, 0.5f}, 96, "0", Engine::TextAlignH::Right);
  number("Slash", 222, {0.5f, 0.5f}, 32, "/", Engine::TextAlignH::Center);
  textTargetPlaced_ = number("TextTargetPlaced", 238, {0, 0.5f}, 96, "0", Engine::TextAlignH::Left);
}

void InGameUIController::BuildBoard() {
  boardUI_ = MakeRect("BoardUI", canvas_->transform());
  boardUI_->SetPivot({0.5f, 0});
  boardCanvas_ = boardUI_->gameObject()->AddComponent<Engine::Canvas>();
  boardCanvas_->overrideSorting = true;
  boardCanvas_->sortingOrder = BoardSortingOrder;
  boardCanvas_->SetSortingLayerName(sortingLayerName_);

  float blur = static_cast<float>(kPanelShadowBlur);
  RectTransform* shadow = MakeRect("PanelShadow", boardUI_);
  Stretch(shadow, {-blur, -blur - kPanelRadius}, {blur, blur + 4});
  AddImage(shadow, TraySprites::SoftShadow(kPanelRadius, kPanelShadowBlur), TrayPalette::kPanelShadow, true, false);
  // The bottom corners reach below the screen, so only the top ones show rounded.
  RectTransform* panel = MakeRect("PanelBackground", boardUI_);
  Stretch(panel, {0, -static_cast<float>(kPanelRadius)}, {});
  AddImage(panel, TraySprites::RoundedRect(kPanelRadius), TrayPalette::kPanel, true, true);

  float scale = canvas_->effectiveScaleFactor();
  float panelHeight = BoardScreenShare * static_cast<float>(Engine::Screen::height()) / scale;
  float tileSize = std::max(0.0f, std::min(kMaxTileSize, panelHeight - 2 * kTileMargin));

  content_ = MakeRect("content", boardUI_);
  Stretch(content_);
  BuildRow(content_, tileSize);
  contentDummy_ = MakeRect("contentDummy", boardUI_);
  Stretch(contentDummy_);
  BuildRow(contentDummy_, tileSize);
  contentDummy_->gameObject()->SetActive(false);

  SetLayerRecursively(boardUI_->gameObject(), StickerBoardLayer());
}

void InGameUIController::BuildRow(RectTransform* row, float tileSize) {
  float rowWidth = static_cast<float>(Engine::Screen::width()) / canvas_->effectiveScaleFactor();
  float gap = std::max(0.0f, (rowWidth - TileCount * tileSize) / (TileCount + 1));
  for (int i = 0; i < TileCount; ++i) {
    UI::StickerUI* tile = UI::StickerUI::Create(row, "StickerUI_" + std::to_string(i), {tileSize, tileSize});
    tile->rectTransform()->SetAnchoredPosition({(i - (TileCount - 1) / 2.0f) * (tileSize + gap), 0});
  }
}

void InGameUIController::FitToSafeArea() {
  float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  Rect safe = Engine::Screen::safeArea();
  fittedScreen_ = {w, h};
  fittedSafeArea_ = safe;
  if (h <= 0) return;
  float bottomInset = std::clamp(h - safe.yMax(), 0.0f, h);
  float topInset = std::clamp(safe.yMin(), 0.0f, h);
  float boardHeight = bottomInset + BoardScreenShare * h;
  boardUI_->SetAnchors({0, 0}, {1, std::min(1.0f, boardHeight / h)});
  boardUI_->SetOffsetMin({});
  boardUI_->SetOffsetMax({});
  float rowBottom = boardHeight > 0 ? bottomInset / boardHeight : 0;
  for (RectTransform* row : {content_, contentDummy_}) {
    float x = row->anchoredPosition().x;
    row->SetAnchors({0, rowBottom}, {1, 1});
    row->SetOffsetMin({});
    row->SetOffsetMax({});
    row->SetAnchoredPosition({x, 0});
  }
  rectPlaced_->SetAnchoredPosition({0, -(topInset / canvas_->effectiveScaleFactor() + kCounterTopMargin)});
}

void InGameUIController::LateUpdate() {
  if (!canvas_->worldCamera())
    if (Engine::Camera* camera = Engine::Camera::main()) canvas_->SetWorldCamera(camera);
  Rect safe = Engine::Screen::safeArea();
  Vector2 screen{static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
  if (!(safe == fittedSafeArea_) || !(screen == fittedScreen_)) FitToSafeArea();
}

std::vector<UI::StickerUI*> InGameUIController::StickerUIs() const { return TilesOf(content_); }

std::vector<UI::StickerUI*> InGameUIController::DummyStickerUIs() const { return TilesOf(contentDummy_); }

Rect InGameUIController::BoardScreenRect() const {
  Engine::Canvas::ForceUpdateCanvases();
  return Engine::RectTransformUtility::GetScreenRect(boardUI_);
}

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
  return camera->ScreenToWorldPoint({r.center().x, r.yMin(), 0}).y -
         camera->ScreenToWorldPoint({r.center().x, r.yMax(), 0}).y;
}

float InGameUIController::BoardScreenHeight() const { return BoardScreenRect().height; }

float InGameUIController::PixelsToWorld(float pixels) {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return 0;
  return camera->ScreenToWorldPoint({0, 0, 0}).y - camera->ScreenToWorldPoint({0, pixels, 0}).y;
}

float InGameUIController::GetRectTopButtonsOffset() const {
  // From the layout rather than the counter's live rectangle, which moves while it slides away.
  return PixelsToWorld((kCounterTopMargin + kCounterSize.y) * canvas_->effectiveScaleFactor());
}

void InGameUIController::HideInGameUIAnimation(float duration) {
  isAllInGameUIHiding_ = true;
  const float scale = canvas_->effectiveScaleFactor();
  const float h = static_cast<float>(Engine::Screen::height());
  const float topInset = std::clamp(Engine::Screen::safeArea().yMin(), 0.0f, h);
  auto slide = [duration](RectTransform* rect, float dy) {
    GameObject* go = rect->gameObject();
    if (!go->activeSelf()) return;
    Engine::DOAnchorPos(rect, rect->anchoredPosition() + Vector2{0, dy}, duration)
        .SetEase(Engine::Ease::InBack, kHideOvershoot)
        .OnComplete([go] { go->SetActive(false); });
  };
  slide(rectPlaced_, topInset / scale + kCounterTopMargin + kCounterSize.y + kHideExtra);
  Engine::Canvas::ForceUpdateCanvases();
  slide(boardUI_, -(boardUI_->rect().height + kHideExtra));
}

void InGameUIController::SetCurrentPlacedSticker(int amount) { textCurrentPlaced_->SetText(std::to_string(amount)); }

void InGameUIController::SetTargetPlacedSticker(int amount) { textTargetPlaced_->SetText(std::to_string(amount)); }

void InGameUIController::SetIconTextBoard(GameMechanicMode gameMechanicMode) {
  iconTextPlaced_->gameObject()->SetActive(false);
  iconTextFound_->gameObject()->SetActive(false);
  (gameMechanicMode == GameMechanicMode::Reverse ? iconTextFound_ : iconTextPlaced_)->gameObject()->SetActive(true);
}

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

}  // namespace Sticker
