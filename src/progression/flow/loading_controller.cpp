#include "progression/flow/loading_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/page_curl.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/text_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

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
constexpr Color kInk{0.36f, 0.25f, 0.2f, 1};
constexpr Color kBarTrack{0.36f, 0.25f, 0.2f, 0.18f};
constexpr Color kBarFill{0.96f, 0.55f, 0.28f, 1};

// Covers: paper, a frame, the title and a few stickers.
constexpr Color kPaper{1, 0.965f, 0.9f, 1};
constexpr Color kFrame{0.91f, 0.62f, 0.42f, 1};
constexpr Color kTitle{0.93f, 0.38f, 0.32f, 1};
constexpr Color kStickerShadow{0.35f, 0.22f, 0.12f, 1};
constexpr int kCoverWidth = 360;

// A flag a sequence waits on and a callback raises; shared, so a callback that comes after
// the sequence has gone writes into nothing that matters.
using Flag = std::shared_ptr<bool>;
Flag NewFlag() { return std::make_shared<bool>(false); }
std::function<void()> Raiser(const Flag& flag) {
  return [flag] { *flag = true; };
}
Engine::WaitUntil Until(const Flag& flag) {
  return Engine::WaitUntil([flag] { return *flag; });
}
// Until the unload reports back, or the scene is gone another way (which would leave the
// report uncalled).
Engine::WaitUntil UntilUnloaded(const Flag& done, const std::string& scene) {
  return Engine::WaitUntil([done, scene] { return *done || !Engine::World::Get().scenes().GetSceneByName(scene); });
}

Engine::Text* AddText(RectTransform* rt, const std::string& text, float fontSize, bool bold) {
  auto* label = rt->gameObject()->AddComponent<Engine::Text>();
  Engine::TextStyle style;
  style.fontSize = fontSize;
  style.bold = bold;
  style.wrap = false;
  style.color = kInk;
  label->SetStyle(style);
  label->SetText(text);
  label->raycastTarget = false;
  return label;
}

float Smoothstep(float edge0, float edge1, float x) {
  float t = Engine::Mathf::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// Signed distance in pixels, negative inside.
using Distance = std::function<float(Vector2)>;

Distance Circle(Vector2 centre, float radius) {
  return [=](Vector2 p) { return (p - centre).Length() - radius; };
}

Distance RoundedBox(Rect box, float radius) {
  return [=](Vector2 p) {
    Vector2 half{box.width / 2 - radius, box.height / 2 - radius};
    Vector2 q{std::fabs(p.x - box.x - box.width / 2) - half.x, std::fabs(p.y - box.y - box.height / 2) - half.y};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

// A five-pointed star, point up, turned by `turn` radians.
Distance Star(Vector2 centre, float radius, float turn) {
  const float c = std::cos(turn), s = std::sin(turn), rounding = radius * 0.08f;
  const float r = radius - rounding;
  return [=](Vector2 p) {
    Vector2 q = (p - centre) / r;
    q = {c * q.x - s * q.y, -(s * q.x + c * q.y)};  // turned back, y up
    // Fold the plane into one tenth of the star and measure to its edge there.
    const Vector2 k1{0.809017f, -0.587785f}, k2{-k1.x, k1.y};
    q.x = std::fabs(q.x);
    q -= k1 * (2 * std::max(Vector2::Dot(k1, q), 0.0f));
    q -= k2 * (2 * std::max(Vector2::Dot(k2, q), 0.0f));
    q.x = std::fabs(q.x);
    q.y -= 1;
    const Vector2 edge = Vector2{-k1.y, k1.x} * 0.47f - Vector2{0, 1};
    const float h = Engine::Mathf::Clamp(Vector2::Dot(q, edge) / edge.SqrLength(), 0, 1);
    const float side = q.y * edge.x - q.x * edge.y;
    return (q - edge * h).Length() * (side < 0 ? -1.0f : 1.0f) * r - rounding;
  };
}

Distance Heart(Vector2 centre, float radius) {
  const float size = radius * 1.6f;
  return [=](Vector2 p) {
    // The heart's shape sits on (0, 0) with its lobes about one unit up; centred on `centre`.
    Vector2 q{std::fabs(p.x - centre.x) / size, (centre.y - p.y) / size + 0.5f};
    if (q.x + q.y > 1) return ((q - Vector2{0.25f, 0.75f}).Length() - 0.3535534f) * size;
    Vector2 toMid = q - Vector2{0.5f, 0.5f} * std::max(q.x + q.y, 0.0f);
    float d = std::sqrt(std::min((q - Vector2{0, 1}).SqrLength(), toMid.SqrLength()));
    return d * (q.x - q.y < 0 ? -1.0f : 1.0f) * size;
  };
}

// An opaque picture being painted, top row first.
class Painting {
 public:
  Painting(int width, int height, Color ground) : width_(width), height_(height), pixels_(width * height, ground) {}

  void Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = Engine::Mathf::Clamp01(c.a * coverage);
    Color& d = pixels_[y * width_ + x];
    d = {d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1};
  }

  // Calls fn(x, y, centre of the pixel) over the pixels of a box.
  template <class Fn>
  void ForEach(Rect box, Fn fn) {
    int x0 = std::max(0, static_cast<int>(std::floor(box.x))), y0 = std::max(0, static_cast<int>(std::floor(box.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(box.xMax())));
    int y1 = std::min(height_, static_cast<int>(std::ceil(box.yMax())));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) fn(x, y, Vector2{x + 0.5f, y + 0.5f});
  }

  // A sticker: the shape in its colour, lighter towards the top, inside a white border,
  // lifted off the page by a soft shadow.
  void Sticker(const Distance& shape, Rect box, Color fill, float border) {
    const Vector2 shadowOffset{border * 0.3f, border * 0.8f};
    const float blur = border * 0.9f, reach = border + blur + shadowOffset.Length();
    ForEach(
        {box.x - reach, box.y - reach, box.width + 2 * reach, box.height + 2 * reach}, [&](int x, int y, Vector2 p) {
          float d = shape(p);
          float shadow = 1 - Smoothstep(-blur, blur, shape(p - shadowOffset) - border);
          Blend(x, y, kStickerShadow, 0.28f * shadow);
          Blend(x, y, Color::white(), Engine::Mathf::Clamp01(border + 0.5f - d));
          float light = 1 + 0.16f * Engine::Mathf::Clamp((box.y + box.height / 2 - p.y) / box.height, -1, 1);
          Color c{std::min(1.0f, fill.r * light), std::min(1.0f, fill.g * light), std::min(1.0f, fill.b * light), 1};
          Blend(x, y, c, Engine::Mathf::Clamp01(0.5f - d));
        });
  }

  // Draws a picture with its top-left corner at (left, top).
  void Stamp(const Engine::Texture& picture, int left, int top, Color tint) {
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        Color c = picture.GetPixel(x, y) * tint;
        if (c.a > 0) Blend(left + x, top + y, {c.r, c.g, c.b, 1}, c.a);
      }
  }

  std::shared_ptr<Engine::Texture> ToTexture() const {
    std::vector<uint32_t> rgba(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), rgba.begin(),
                   [](const Color& c) { return Engine::Texture::Pack(c); });
    return std::make_shared<Engine::Texture>(width_, height_, std::move(rgba));
  }

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

// The page picture: a sticker-book cover painted here, so the loading screen needs no file.
std::shared_ptr<Engine::Texture> PaintCover(int width, int height) {
  Painting cover(width, height, kPaper);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float unit = std::min(w, h * 0.55f);

  const float inset = unit * 0.045f, stroke = unit * 0.012f;
  Distance frame = RoundedBox({inset, inset, w - 2 * inset, h - 2 * inset}, unit * 0.05f);
  Distance inner = RoundedBox({inset * 1.7f, inset * 1.7f, w - 3.4f * inset, h - 3.4f * inset}, unit * 0.035f);
  cover.ForEach({0, 0, w, h}, [&](int x, int y, Vector2 p) {
    // Warmer towards the middle, like a lit sheet.
    Vector2 off{(p.x / w - 0.5f) * 2, (p.y / h - 0.5f) * 2};
    cover.Blend(x, y, {0.75f, 0.6f, 0.45f, 1}, 0.1f * std::min(1.0f, off.SqrLength() / 2));
    if (std::min({p.x, p.y, w - p.x, h - p.y}) > 2 * inset + stroke) return;  // well inside the frame
    cover.Blend(x, y, kFrame, Engine::Mathf::Clamp01(stroke / 2 + 0.5f - std::fabs(frame(p))));
    cover.Blend(x, y, kFrame, 0.6f * Engine::Mathf::Clamp01(stroke / 4 + 0.5f - std::fabs(inner(p))));
  });

  const float border = unit * 0.022f;
  struct Placed {
    Distance shape;
    Vector2 centre;
    float radius;
    Color colour;
  };
  auto at = [&](float fx, float fy) { return Vector2{fx * w, fy * h}; };
  const std::array<Placed, 6> stickers = {{
      {Star(at(0.25f, 0.53f), unit * 0.16f, -0.15f), at(0.25f, 0.53f), unit * 0.16f, {1, 0.78f, 0.2f, 1}},
      {Heart(at(0.73f, 0.57f), unit * 0.15f), at(0.73f, 0.57f), unit * 0.15f, {0.95f, 0.42f, 0.58f, 1}},
      {Circle(at(0.47f, 0.68f), unit * 0.09f), at(0.47f, 0.68f), unit * 0.09f, {0.35f, 0.65f, 0.95f, 1}},
      {Star(at(0.8f, 0.13f), unit * 0.09f, 0.2f), at(0.8f, 0.13f), unit * 0.09f, {0.45f, 0.78f, 0.42f, 1}},
      {Circle(at(0.19f, 0.12f), unit * 0.055f), at(0.19f, 0.12f), unit * 0.055f, {0.66f, 0.5f, 0.9f, 1}},
      {Heart(at(0.2f, 0.73f), unit * 0.065f), at(0.2f, 0.73f), unit * 0.065f, {1, 0.6f, 0.3f, 1}},
  }};
  for (const Placed& s : stickers)
    cover.Sticker(s.shape, {s.centre.x - s.radius, s.centre.y - s.radius, 2 * s.radius, 2 * s.radius}, s.colour,
                  border);

  Engine::TextStyle title;
  title.fontSize = unit * 0.2f;
  title.bold = true;
  title.wrap = false;
  title.lineSpacing = 0.9f;
  title.color = kTitle;
  title.outlineColor = Color::white();
  title.outlineWidth = border;
  const int boxWidth = static_cast<int>(w * 0.9f), boxHeight = static_cast<int>(unit * 0.5f);
  Engine::RenderedText text = Engine::TextRenderer::Get().Render("Sticker\nBook", title, boxWidth, boxHeight);
  if (text.texture) {
    const int left = (width - boxWidth) / 2, top = static_cast<int>(h * 0.3f - boxHeight / 2.0f);
    const int drop = static_cast<int>(std::lround(border));
    cover.Stamp(*text.texture, left + drop / 2, top + drop,
                {kStickerShadow.r, kStickerShadow.g, kStickerShadow.b, 0.3f});
    cover.Stamp(*text.texture, left, top, Color::white());
  }
  return cover.ToTexture();
}

// A white rounded rectangle, 9-sliced, for the progress bar.
std::shared_ptr<Engine::Sprite> RoundedSprite(int radius) {
  const int size = 2 * radius + 4;
  std::vector<uint32_t> rgba(size * size);
  Distance box = RoundedBox({0, 0, static_cast<float>(size), static_cast<float>(size)}, static_cast<float>(radius));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      rgba[y * size + x] = Engine::Texture::Pack({1, 1, 1, Engine::Mathf::Clamp01(0.5f - box({x + 0.5f, y + 0.5f}))});
  auto texture = std::make_shared<Engine::Texture>(size, size, std::move(rgba));
  float r = static_cast<float>(radius);
  return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f}, 100,
                                {r, r, r, r});
}

// The flat page: each cell's two triangles are listed far apart. The software renderer
// draws neighbouring triangles that form an upright rectangle as a rectangle copy, rounded
// to whole pixels, which leaves hairline gaps between the cells of a flat page.
Engine::Mesh FlatPage(Rect uvRect) {
  const float half = LoadingController::PageSize / 2;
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

int LoadingController::PageLayer() {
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

LoadingController* LoadingController::Create(Engine::Transform* parent) {
  GameObject* root = GameObject::Create("LoadingController", parent);
  if (!parent) Engine::DontDestroyOnLoad(root);
  auto* controller = root->AddComponent<LoadingController>();
  controller->Build();
  return controller;
}

void LoadingController::Build() {
  const int layer = PageLayer();

  GameObject* page = GameObject::Create("PageFlip", transform());
  page->SetLayer(layer);
  page->transform()->SetPosition(kPageOrigin);
  pageRenderer_ = page->AddComponent<Engine::MeshRenderer>();
  pageFlip_ = page->AddComponent<Engine::PageCurl>();
  pageFlip_->SetBackTexCoord(kPlainPaperUV);
  pageFlip_->SetMaxTurn(maxTurn);
  page->SetActive(false);

  // Never drawn by the render pipeline on its own: the page overlay draws it, so the page
  // lands over every camera and under the progress panel.
  GameObject* eye = GameObject::Create("PageCamera", transform());
  eye->transform()->SetPosition(kPageOrigin + Vector3{0, 0, -10});
  targetCamera_ = eye->AddComponent<Engine::Camera>();
  targetCamera_->SetCullingMask(1u << layer);
  targetCamera_->SetClearFlags(Engine::CameraClearFlags::Nothing);
  targetCamera_->SetEnabled(false);

  RectTransform* overlay = RectLayout::Child("LoadingCanvas", transform());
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
  BuildDownloadStatus(overlay);
  overlay->gameObject()->SetActive(false);

  const int screenW = Engine::Screen::width(), screenH = Engine::Screen::height();
  const int coverHeight = std::clamp(kCoverWidth * screenH / std::max(screenW, 1), kCoverWidth / 2, kCoverWidth * 3);
  SetPagePicture(PaintCover(kCoverWidth, coverHeight));
  ResizePage();
  HookPageOverlay();
}

void LoadingController::BuildDownloadStatus(RectTransform* parent) {
  RectTransform* panel = RectLayout::Child("DownloadStatus", parent);
  panel->SetAnchors({0.5f, 0}, {0.5f, 0});
  panel->SetPivot({0.5f, 0});
  panel->SetAnchoredPosition({0, 230});
  panel->SetSizeDelta({720, 230});
  downloadStatus_ = panel->gameObject()->AddComponent<Engine::CanvasGroup>();
  downloadStatus_->blocksRaycasts = false;

  RectTransform* caption = RectLayout::Child("DownloadText", panel);
  caption->SetAnchors({0, 1}, {1, 1});
  caption->SetPivot({0.5f, 1});
  caption->SetSizeDelta({0, 90});
  downloadText_ = AddText(caption, "Loading...", 64, true);

  RectTransform* track = RectLayout::Child("DownloadProgressBar", panel);
  track->SetAnchors({0.5f, 1}, {0.5f, 1});
  track->SetPivot({0.5f, 1});
  track->SetAnchoredPosition({0, -112});
  track->SetSizeDelta({640, 40});
  auto sprite = RoundedSprite(20);
  auto* trackImage = track->gameObject()->AddComponent<Engine::Image>();
  trackImage->SetSprite(sprite);
  trackImage->type = Engine::Image::Type::Sliced;
  trackImage->SetColor(kBarTrack);
  trackImage->raycastTarget = false;
  downloadProgressFill_ = RectLayout::Stretched("Fill", track);
  auto* fill = downloadProgressFill_->gameObject()->AddComponent<Engine::Image>();
  fill->SetSprite(sprite);
  fill->type = Engine::Image::Type::Sliced;
  fill->SetColor(kBarFill);
  fill->raycastTarget = false;

  RectTransform* percent = RectLayout::Child("DownloadProgressText", panel);
  percent->SetAnchors({0, 0}, {1, 0});
  percent->SetPivot({0.5f, 0});
  percent->SetSizeDelta({0, 70});
  downloadProgressText_ = AddText(percent, ProgressText(0), 50, false);

  SetDownloadProgress(0);
  panel->gameObject()->SetActive(false);
}

std::string LoadingController::ProgressText(float value) {
  // Float noise must not push a whole percentage up to the next one (0.07 shows 7%).
  const float percent = Engine::Mathf::Clamp01(value) * 100;
  return std::to_string(static_cast<int>(std::ceil(percent - 1e-3f))) + "%";
}

Rect LoadingController::PagePictureRect(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {0, 0, 1, 1};
  const float x = (static_cast<float>(pictureHeight) / pictureWidth) / (static_cast<float>(screenHeight) / screenWidth);
  if (x <= 1) return {(x - 1) * -0.5f, 0, x, 1};
  const float y = 1 / x;
  return {0, (y - 1) * -0.5f, 1, y};
}

Vector3 LoadingController::PageScale(float orthographicSize, int screenWidth, int screenHeight) {
  const float aspect = screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.0f;
  return {2 * orthographicSize * aspect / PageSize, 2 * orthographicSize / PageSize, 1};
}

void LoadingController::SetPagePicture(std::shared_ptr<Engine::Texture> picture) {
  picture_ = std::move(picture);
  pageRenderer_->material()->SetTexture("_MainTex", picture_);
  FitPicture();
}

void LoadingController::FitPicture() {
  fittedWidth_ = Engine::Screen::width();
  fittedHeight_ = Engine::Screen::height();
  Rect uv = picture_ ? PagePictureRect(picture_->width(), picture_->height(), Engine::Screen::width(),
                                       Engine::Screen::height())
                     : Rect{0, 0, 1, 1};
  pageFlip_->SetPage(FlatPage(uv));
}

void LoadingController::ResizePage() {
  const int w = Engine::Screen::width(), h = Engine::Screen::height();
  // A window resized: the picture is cut to the new proportions too.
  if (w != fittedWidth_ || h != fittedHeight_) FitPicture();
  if (const Engine::Camera* main = Engine::Camera::main()) targetCamera_->SetOrthographicSize(main->orthographicSize());
  pageFlip_->transform()->SetLocalScale(PageScale(targetCamera_->orthographicSize(), w, h));
}

void LoadingController::HookPageOverlay() {
  // The pipeline drops its overlays when it is reset; the token tells this controller so.
  auto hooked = std::make_shared<char>(0);
  pageOverlayHooked_ = hooked;
  pageOverlay_ = Engine::RenderPipeline::Instance().AddOverlay(
      OverlaySortingOrder - 1, [this, hooked](Engine::DrawTarget& target) {
        if (IsPageShown()) Engine::RenderPipeline::Instance().RenderCamera(target, *targetCamera_);
      });
}

void LoadingController::LateUpdate() {
  ResizePage();
  if (pageOverlayHooked_.expired()) HookPageOverlay();
}

void LoadingController::OnDestroy() {
  pageOverlay_.Reset();
  turnTween_.Kill();
  statusFade_.Kill();
  captionBlink_.Kill();
}

void LoadingController::Step(std::string_view name) { onStep.Invoke(name); }

bool LoadingController::IsLoading() const { return canvas_->gameObject()->activeSelf(); }

float LoadingController::turn() const { return pageFlip_->turn(); }

void LoadingController::SetTurn(float turn) { pageFlip_->SetTurn(turn); }

bool LoadingController::IsDownloadStatusShown() const { return downloadStatus_->gameObject()->activeSelf(); }

const std::string& LoadingController::downloadProgressText() const { return downloadProgressText_->text(); }

void LoadingController::SetDownloadProgress(float value) {
  downloadProgress_ = Engine::Mathf::Clamp01(value);
  downloadProgressFill_->SetAnchorMax({downloadProgress_, 1});
  downloadProgressFill_->gameObject()->SetActive(downloadProgress_ > 0);
  downloadProgressText_->SetText(ProgressText(downloadProgress_));
}

void LoadingController::SetPageShown(bool shown) { pageFlip_->gameObject()->SetActive(shown); }

bool LoadingController::IsPageShown() const { return pageFlip_->gameObject()->activeSelf(); }

void LoadingController::SetOverlayShown(bool shown) { canvas_->gameObject()->SetActive(shown); }

void LoadingController::FinishTurn() {
  // Completing runs the running half's action, so whoever waits on it is never left waiting.
  turnTween_.Kill(true);
}

void LoadingController::ShowDownloadStatus() {
  statusFade_.Kill();
  captionBlink_.Kill();
  downloadStatus_->gameObject()->SetActive(true);
  downloadStatus_->alpha = 0;
  statusFade_ = Engine::DOFade(downloadStatus_, 1, StatusFadeDuration).SetUpdate(true);
  downloadText_->SetAlpha(0);
  captionBlink_ = Engine::DOFade(downloadText_, 1, CaptionBlinkDuration)
                      .SetEase(Engine::Ease::Linear)
                      .SetLoops(-1, Engine::LoopType::Yoyo)
                      .SetUpdate(true);
}

void LoadingController::HideDownloadStatusNow() {
  statusFade_.Kill();
  captionBlink_.Kill();
  downloadStatus_->alpha = 0;
  downloadStatus_->gameObject()->SetActive(false);
}

void LoadingController::FadeOutDownloadStatus() {
  if (!IsDownloadStatusShown()) return;
  statusFade_.Kill();
  statusFade_ = Engine::DOFade(downloadStatus_, 0, StatusFadeDuration).SetUpdate(true).OnComplete([this] {
    captionBlink_.Kill();
    downloadStatus_->gameObject()->SetActive(false);
  });
}

void LoadingController::CoverAtOnce() {
  FinishTurn();
  HideDownloadStatusNow();
  ResizePage();
  pageFlip_->SetMaxTurn(maxTurn);
  SetTurn(0);
  SetPageShown(true);
  SetOverlayShown(true);
}

void LoadingController::Show(std::function<void()> action) {
  FinishTurn();
  ResizePage();
  pageFlip_->SetMaxTurn(maxTurn);
  SetTurn(maxTurn);
  SetPageShown(true);
  auto steps = std::make_shared<int>(0);
  turnTween_ = Engine::Tweens::To([this] { return turn(); }, [this](float v) { SetTurn(v); }, 0.0f, TurnDuration)
                   .SetEase(Engine::Ease::OutQuart)
                   .SetUpdate(true)
                   .SetLink(LifeToken())
                   // The first step still shows the page away; the overlay goes up from the next.
                   .OnUpdate([this, steps] {
                     if (++*steps > 1 && !IsLoading()) SetOverlayShown(true);
                   })
                   .OnComplete([this, action = std::move(action)] {
                     SetOverlayShown(true);
                     if (action) action();
                   });
}

void LoadingController::Hide(std::function<void()> action) {
  FinishTurn();
  FadeOutDownloadStatus();
  pageFlip_->SetMaxTurn(maxTurn);
  SetTurn(0);
  SetPageShown(true);
  SetOverlayShown(true);
  turnTween_ = Engine::Tweens::To([this] { return turn(); }, [this](float v) { SetTurn(v); }, maxTurn, TurnDuration)
                   .SetEase(Engine::Ease::InQuart)
                   .SetUpdate(true)
                   .SetLink(LifeToken())
                   .OnComplete([this, action = std::move(action)] {
                     SetPageShown(false);
                     SetOverlayShown(false);
                     if (action) action();
                   });
}

bool LoadingController::SceneTransition(const std::string& currentScene, const std::string& nextScene,
                                        bool unloadAssets, std::function<void()> additionalAction) {
  if (transitioning_) {
    Engine::Log::Warning("Scene change to '" + nextScene + "' refused: another scene change is running.");
    return false;
  }
  transitioning_ = true;
  Engine::StartSequence(this, Transition(currentScene, nextScene, unloadAssets, std::move(additionalAction)));
  return true;
}

bool LoadingController::Preloader(const std::string& nextScene, std::function<bool()> isCompleted,
                                  std::function<void()> onTimeout) {
  if (transitioning_) {
    Engine::Log::Warning("Loading screen for '" + nextScene + "' refused: another scene change is running.");
    return false;
  }
  transitioning_ = true;
  Engine::StartSequence(this, PreloaderSequence(nextScene, std::move(isCompleted), std::move(onTimeout)));
  return true;
}

void LoadingController::ShowResume(float loadingTime) {
  if (IsLoading() || transitioning_ || resume_.IsRunning()) return;
  resume_ = Engine::StartSequence(this, ResumeSequence(loadingTime));
}

void LoadingController::HideResume() {
  if (resume_.IsRunning()) isHidingResume_ = true;
}

Engine::Routine LoadingController::Transition(std::string currentScene, std::string nextScene, bool unloadAssets,
                                              std::function<void()> additionalAction) {
  HideDownloadStatusNow();
  Step("cover");
  Flag covered = NewFlag();
  Show(Raiser(covered));
  co_await Until(covered);
  Step("action");
  if (additionalAction) additionalAction();
  Step("unload");
  co_await UnloadScene(currentScene);
  if (unloadAssets) Engine::Resources::UnloadUnused();
  Step("load");
  co_await LoadScene(nextScene);
  Uncover([this] { transitioning_ = false; });
}

Engine::Routine LoadingController::PreloaderSequence(std::string nextScene, std::function<bool()> isCompleted,
                                                     std::function<void()> onTimeout) {
  Step("cover");
  CoverAtOnce();
  ShowDownloadStatus();
  co_await FillByCurve(PreloaderMinimumSeconds);
  const double waitStart = Engine::Time::unscaledTime();
  while (isCompleted && !isCompleted()) {
    if (Engine::Time::unscaledTime() - waitStart >= PreloaderCompletionTimeout) {
      Engine::Log::Warning("The loading screen stopped waiting for start-up after " +
                           std::to_string(static_cast<int>(PreloaderCompletionTimeout)) + " s and opens '" + nextScene +
                           "' anyway.");
      if (onTimeout) onTimeout();
      break;
    }
    co_await Engine::NextFrame{};
  }
  co_await FillToEnd();
  Step("load");
  co_await LoadScene(nextScene);
  Uncover([this] { transitioning_ = false; });
}

Engine::Routine LoadingController::ResumeSequence(float loadingTime) {
  Step("cover");
  CoverAtOnce();
  onBannerVisibility.Invoke(false);
  isHidingResume_ = false;
  ShowDownloadStatus();
  co_await FillByCurve(loadingTime);
  co_await Engine::WaitUntil(std::bind_front(&LoadingController::isHidingResume, this));
  co_await FillToEnd();
  isHidingResume_ = false;
  Uncover([this] { onBannerVisibility.Invoke(true); });
}

Engine::Routine LoadingController::FillByCurve(float seconds) {
  const double start = Engine::Time::unscaledTime();
  for (double elapsed = 0; elapsed < seconds; elapsed = Engine::Time::unscaledTime() - start) {
    SetDownloadProgress(preloaderProgressCurve.Evaluate(static_cast<float>(elapsed / seconds)));
    co_await Engine::NextFrame{};
  }
  SetDownloadProgress(preloaderProgressCurve.Evaluate(1));
}

Engine::Routine LoadingController::FillToEnd() {
  while (downloadProgress_ < 1) {
    SetDownloadProgress(downloadProgress_ + Engine::Time::deltaTime());
    co_await Engine::NextFrame{};
  }
}

void LoadingController::Uncover(std::function<void()> whenAway) {
  Step("uncover");
  Hide(std::move(whenAway));
}

Engine::Routine LoadingController::UnloadScene(std::string name) {
  if (name.empty()) co_return;
  Engine::SceneManager& scenes = Engine::World::Get().scenes();
  Engine::Scene* scene = scenes.GetSceneByName(name);
  if (!scene || scene == &scenes.persistentScene()) {
    Engine::Log::Warning("Scene '" + name + "' is not loaded; nothing to unload.");
    co_return;
  }
  Flag done = NewFlag();
  scenes.UnloadSceneAsync(name, Raiser(done));
  co_await UntilUnloaded(done, name);
}

Engine::Routine LoadingController::LoadScene(std::string name) {
  Engine::SceneManager& scenes = Engine::World::Get().scenes();
  if (!scenes.IsRegistered(name)) {
    Engine::Log::Error("Scene '" + name + "' is not registered; the loading page uncovers what is there.");
    co_return;
  }
  Flag done = NewFlag();
  scenes.LoadSceneAsync(name, Engine::LoadSceneMode::Additive, Raiser(done));
  co_await Until(done);
}

}  // namespace Sticker
