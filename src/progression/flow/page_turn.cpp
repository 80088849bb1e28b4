#include "progression/flow/page_turn.h"

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/page_curl.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "progression/flow/progress_panel.h"

namespace Sticker {

using Engine::Color;
using Engine::GameObject;
using Engine::Rect;
using Engine::RectLayout;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Far from anything the game's cameras look at.
constexpr Vector3 kPageOrigin{0, -100000, 0};
// Fine enough for the roll to look round on a phone screen.
constexpr int kPageColumns = 36;
constexpr int kPageRows = 60;
// The bottom-left corner of the cover is plain paper: the back of the page is drawn from it.
constexpr Vector2 kPlainPaperUV{0.004f, 0.004f};

constexpr Vector2 kReferenceResolution{1080, 1920};

// The flat page: each cell's two triangles are listed far apart. The software renderer
// draws neighbouring triangles that form an upright rectangle as a rectangle copy, rounded
// to whole pixels, which leaves hairline gaps between the cells of a flat page.
Engine::Mesh FlatPage(Rect uvRect) {
  const float half = PageTurn::PageSize / 2;
  Engine::Mesh page = Engine::Mesh::Grid(kPageColumns, kPageRows, {-half, -half, 2 * half, 2 * half}, uvRect);
  std::vector<int> split;
  split.reserve(page.triangles.size());
  for (size_t first = 0; first < 6; first += 3)
    for (size_t t = first; t + 2 < page.triangles.size(); t += 6)
      split.insert(split.end(), page.triangles.begin() + t, page.triangles.begin() + t + 3);
  page.triangles = std::move(split);
  return page;
}

}  // namespace

PageTurn::PageTurn(const Engine::Component& owner, ProgressPanel& panel) : owner_(owner), panel_(panel) {}

int PageTurn::PageLayer() {
  int layer = Engine::LayerMask::NameToLayer(PageLayerName);
  if (layer >= 0) return layer;
  for (int i = Engine::LayerMask::kLayerCount - 1; i > 0; --i)
    if (Engine::LayerMask::LayerToName(i).empty()) {
      Engine::LayerMask::SetLayerName(i, PageLayerName);
      return i;
    }
  Engine::Log::Error("No free object layer left for the loading page.");
  return 0;
}

void PageTurn::Build(Engine::Transform* parent) {
  const int layer = PageLayer();

  GameObject* page = GameObject::Create("PageFlip", parent);
  page->SetLayer(layer);
  page->transform()->SetPosition(kPageOrigin);
  pageRenderer_ = page->AddComponent<Engine::MeshRenderer>();
  pageFlip_ = page->AddComponent<Engine::PageCurl>();
  pageFlip_->SetBackTexCoord(kPlainPaperUV);
  pageFlip_->SetMaxTurn(maxTurn);
  page->SetActive(false);

  // Never drawn by the render pipeline on its own: the page overlay draws it, so the page
  // lands over every camera and under the progress panel.
  GameObject* eye = GameObject::Create("PageCamera", parent);
  eye->transform()->SetPosition(kPageOrigin + Vector3{0, 0, -10});
  targetCamera_ = eye->AddComponent<Engine::Camera>();
  targetCamera_->SetCullingMask(1u << layer);
  targetCamera_->SetClearFlags(Engine::CameraClearFlags::Nothing);
  targetCamera_->SetEnabled(false);

  RectTransform* overlay = RectLayout::Child("LoadingCanvas", parent);
  canvas_ = overlay->gameObject()->AddComponent<Engine::Canvas>();
  canvas_->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
  canvas_->sortingOrder = OverlaySortingOrder;
  auto* scaler = overlay->gameObject()->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0;
  // Clear, but it takes every touch while the overlay is up.
  RectTransform* blocker = RectLayout::Stretched("TouchBlocker", overlay);
  blocker->gameObject()->AddComponent<Engine::Image>()->SetColor(Color::clear());
  panel_.Build(overlay);
  overlay->gameObject()->SetActive(false);
}

Rect PageTurn::PagePictureRect(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {0, 0, 1, 1};
  const float x = (static_cast<float>(pictureHeight) / pictureWidth) / (static_cast<float>(screenHeight) / screenWidth);
  if (x <= 1) return {(x - 1) * -0.5f, 0, x, 1};
  const float y = 1 / x;
  return {0, (y - 1) * -0.5f, 1, y};
}

Vector3 PageTurn::PageScale(float orthographicSize, int screenWidth, int screenHeight) {
  const float aspect = screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.0f;
  return {2 * orthographicSize * aspect / PageSize, 2 * orthographicSize / PageSize, 1};
}

void PageTurn::SetPagePicture(std::shared_ptr<Engine::Texture> picture) {
  picture_ = std::move(picture);
  pageRenderer_->material()->SetTexture("_MainTex", picture_);
  FitPicture();
}

void PageTurn::FitPicture() {
  fittedWidth_ = Engine::Screen::width();
  fittedHeight_ = Engine::Screen::height();
  Rect uv = picture_ ? PagePictureRect(picture_->width(), picture_->height(), Engine::Screen::width(),
                                       Engine::Screen::height())
                     : Rect{0, 0, 1, 1};
  pageFlip_->SetPage(FlatPage(uv));
}

void PageTurn::ResizePage() {
  const int w = Engine::Screen::width(), h = Engine::Screen::height();
  // A window resized: the picture is cut to the new proportions too.
  if (w != fittedWidth_ || h != fittedHeight_) FitPicture();
  if (const Engine::Camera* main = Engine::Camera::main()) targetCamera_->SetOrthographicSize(main->orthographicSize());
  pageFlip_->transform()->SetLocalScale(PageScale(targetCamera_->orthographicSize(), w, h));
}

void PageTurn::HookPageOverlay() {
  // The pipeline drops its overlays when it is reset; the token tells this page so.
  auto hooked = std::make_shared<char>(0);
  pageOverlayHooked_ = hooked;
  pageOverlay_ = Engine::RenderPipeline::Instance().AddOverlay(
      OverlaySortingOrder - 1, [this, hooked](Engine::DrawTarget& target) {
        if (IsPageShown()) Engine::RenderPipeline::Instance().RenderCamera(target, *targetCamera_);
      });
}

void PageTurn::FitToScreen() {
  ResizePage();
  if (pageOverlayHooked_.expired()) HookPageOverlay();
}

void PageTurn::Stop() {
  pageOverlay_.Reset();
  turnTween_.Kill();
}

bool PageTurn::IsOverlayShown() const { return canvas_->gameObject()->activeSelf(); }

float PageTurn::turn() const { return pageFlip_->turn(); }

void PageTurn::SetTurn(float turn) { pageFlip_->SetTurn(turn); }

void PageTurn::SetPageShown(bool shown) { pageFlip_->gameObject()->SetActive(shown); }

bool PageTurn::IsPageShown() const { return pageFlip_->gameObject()->activeSelf(); }

void PageTurn::SetOverlayShown(bool shown) { canvas_->gameObject()->SetActive(shown); }

void PageTurn::FinishTurn() {
  // Completing runs the running half's action, so whoever waits on it is never left waiting.
  turnTween_.Kill(true);
}

void PageTurn::CoverAtOnce() {
  FinishTurn();
  panel_.HideNow();
  ResizePage();
  pageFlip_->SetMaxTurn(maxTurn);
  SetTurn(0);
  SetPageShown(true);
  SetOverlayShown(true);
}

void PageTurn::Show(std::function<void()> action) {
  FinishTurn();
  ResizePage();
  pageFlip_->SetMaxTurn(maxTurn);
  SetTurn(maxTurn);
  SetPageShown(true);
  auto steps = std::make_shared<int>(0);
  turnTween_ = Engine::Tweens::To([this] { return turn(); }, [this](float v) { SetTurn(v); }, 0.0f, TurnDuration)
                   .SetEase(Engine::Ease::OutQuart)
                   .SetUpdate(true)
                   .SetLink(owner_.LifeToken())
                   // The first step still shows the page away; the overlay goes up from the next.
                   .OnUpdate([this, steps] {
                     if (++*steps > 1 && !IsOverlayShown()) SetOverlayShown(true);
                   })
                   .OnComplete([this, action = std::move(action)] {
                     SetOverlayShown(true);
                     if (action) action();
                   });
}

void PageTurn::Hide(std::function<void()> action) {
  FinishTurn();
  panel_.FadeOut();
  pageFlip_->SetMaxTurn(maxTurn);
  SetTurn(0);
  SetPageShown(true);
  SetOverlayShown(true);
  turnTween_ = Engine::Tweens::To([this] { return turn(); }, [this](float v) { SetTurn(v); }, maxTurn, TurnDuration)
                   .SetEase(Engine::Ease::InQuart)
                   .SetUpdate(true)
                   .SetLink(owner_.LifeToken())
                   .OnComplete([this, action = std::move(action)] {
                     SetPageShown(false);
                     SetOverlayShown(false);
                     if (action) action();
                   });
}

}  // namespace Sticker
