/*
 * Turns the ad network's state into two overlay canvases, one for the full-screen ad and one for
 * the banner strip. LateUpdate polls the network, compares the answer with what was remembered
 * from the last build, and rebuilds a canvas when they differ. Between rebuilds only the countdown
 * text is refreshed. The view does not end an ad itself: a press on the close button goes to the
 * network, and the screen comes down once a later poll reports no ad.
 */
#include "platform/ads/ad_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/ads/simulated_ads.h"

namespace Platform {

using namespace Engine;

namespace {

// Above every screen and dialog of the game; the banner sits just under the full-screen ad.
constexpr int kFullScreenOrder = 32767;
constexpr int kBannerOrder = 32766;

const Color kBackdrop = Color::FromRGBA8(0x1c, 0x1f, 0x26);
const Color kPicture = Color::FromRGBA8(0x39, 0x3f, 0x4c);
const Color kBadge = Color::FromRGBA8(0xf2, 0xc1, 0x4e);
const Color kCloseButton = Color::FromRGBA8(0x5c, 0x63, 0x73);
const Color kBannerStrip = Color::FromRGBA8(0xe8, 0xe4, 0xda);
const Color kInk = Color::FromRGBA8(0x1c, 0x1f, 0x26);

GameObject* MakeFill(const std::string& name, Transform* parent, Color color) {
  auto* go = RectLayout::Child(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
  go->AddComponent<Image>()->SetColor(color);
  return go;
}

Text* MakeLabel(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                Vector2 size, float fontSize, Color color, const std::string& text) {
  auto* label =
      RectLayout::Child(name, parent, anchorMin, anchorMax, position, size)->gameObject()->AddComponent<Text>();
  TextStyle style;
  style.fontSize = fontSize;
  style.bold = true;
  style.color = color;
  style.autoSize = true;
  // The lower bound scales with the requested size: 48 may go down to 16, 72 down to 24.
  style.minSize = fontSize / 3;
  label->SetStyle(style);
  label->SetText(text);
  // Labels sit on top of other elements, the close button included, so they must not catch the
  // press meant for what lies under them.
  label->raycastTarget = false;
  return label;
}

// A root overlay canvas under the view, so it survives whatever the view survives.
GameObject* MakeCanvas(const std::string& name, Transform* parent, int sortingOrder) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = sortingOrder;
  return go;
}

// Deactivated first: destruction waits for the end of the frame, and until then the old
// ad must neither draw nor take a press.
void Remove(GameObject*& object) {
  // Takes the caller's pointer by reference and nulls it, so calling this with nothing built is
  // harmless and no field keeps pointing at a destroyed object.
  if (!object) return;
  object->SetActive(false);
  Destroy(object);
  object = nullptr;
}

}  // namespace

std::string AdView::TitleText(AdUnit unit) {
  switch (unit) {
    case AdUnit::Rewarded: return "Rewarded ad";
    case AdUnit::Interstitial: return "Interstitial ad";
    case AdUnit::AppOpen: return "App-open ad";
    case AdUnit::Banner: return "Banner ad";
    case AdUnit::Audio: return "Audio ad";
  }
  return "Ad";
}

std::string AdView::CountdownText(AdUnit unit, double secondsLeft) {
  const bool rewarded = unit == AdUnit::Rewarded;
  if (secondsLeft <= 0) return rewarded ? "Reward granted" : "Ad finished";
  // Rounding up keeps 0 off the screen while time remains: 2.1 seconds reads 3 and 0.4 reads 1.
  const auto whole = static_cast<long long>(std::ceil(secondsLeft));
  return (rewarded ? "Reward in " : "Ends in ") + std::to_string(whole);
}

void AdView::LateUpdate() {
  if (!ads_) return;
  UpdateFullScreen();
  UpdateBanner();
}

void AdView::UpdateFullScreen() {
  const auto current = ads_->Current();
  // 0 stands for no ad; the network numbers its ads from 1, so a real ad never matches it.
  // Comparing serials also catches one ad replacing another of the same unit and placement between
  // two frames.
  const uint64_t serial = current ? current->serial : 0;
  if (serial != shownSerial_) {
    shownSerial_ = serial;
    Remove(fullScreen_);
    // The label belonged to the screen just removed, so the pointer must go with it.
    countdown_ = nullptr;
    if (current) BuildFullScreen(current->unit, current->placement);
  }
  // Never null here: a current ad has a nonzero serial, so the branch above built its screen in
  // this frame or an earlier one.
  if (current) countdown_->SetText(CountdownText(current->unit, current->secondsLeft));
}

void AdView::UpdateBanner() {
  const int height = ads_->BannerHeight();
  // The placement is compared too because the strip prints it; a new banner with the same height
  // and placement keeps the existing strip.
  if (height == bannerHeight_ && ads_->bannerPlacement() == bannerPlacement_) return;
  bannerHeight_ = height;
  bannerPlacement_ = ads_->bannerPlacement();
  Remove(banner_);
  if (height > 0) BuildBanner(height);
}

void AdView::BuildFullScreen(AdUnit unit, const std::string& placement) {
  fullScreen_ = MakeCanvas("AdScreen", transform(), kFullScreenOrder);
  auto* scaler = fullScreen_->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  // 0 matches the width alone, so the layout is 1080 units wide on any screen and only its height
  // varies.
  scaler->matchWidthOrHeight = 0;
  Transform* root = fullScreen_->transform();

  // Opaque and hit-testable over the whole screen: the game neither shows through nor
  // hears a touch.
  MakeFill("AdBackdrop", root, kBackdrop);

  auto* badge = RectLayout::Child("AdBadge", root, {0, 1}, {0, 1}, {110, -90}, {140, 80})->gameObject();
  badge->AddComponent<Image>()->SetColor(kBadge);
  MakeLabel("Label", badge->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, 48, kInk, "Ad");

  MakeLabel("AdTitle", root, {0, 1}, {1, 1}, {0, -300}, {-120, 120}, 80, Color::white(), TitleText(unit));
  MakeLabel("AdPlacement", root, {0, 1}, {1, 1}, {0, -400}, {-120, 70}, 40, kBadge, placement);

  auto* picture = RectLayout::Child("AdPicture", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {860, 860})->gameObject();
  picture->AddComponent<Image>()->SetColor(kPicture);
  MakeLabel("Label", picture->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, 280, Color::white(), "Ad");

  // Starts empty; UpdateFullScreen fills it in right after this build, within the same frame.
  countdown_ = MakeLabel("AdCountdown", root, {0, 0}, {1, 0}, {0, 360}, {-120, 120}, 72, Color::white(), "");

  auto* close = RectLayout::Child("AdCloseButton", root, {1, 1}, {1, 1}, {-150, -90}, {240, 110})->gameObject();
  close->AddComponent<Image>()->SetColor(kCloseButton);
  MakeLabel("Label", close->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, 48, Color::white(), "Close");
  SimulatedAds* ads = ads_;
  // Close only marks the ad as closing, so this screen is not torn down from inside its own
  // button's handler.
  close->AddComponent<Button>()->onClick.Subscribe(this, [ads] { ads->Close(); });
}

void AdView::BuildBanner(int heightPx) {
  // Pixel for pixel, so the strip matches the height the game keeps clear for it.
  banner_ = MakeCanvas("AdBanner", transform(), kBannerOrder);
  const float height = static_cast<float>(heightPx);
  // Anchored along the bottom edge and raised by half its height, so a 150 pixel strip is centred
  // at 75 and covers 0 to 150.
  auto* strip = RectLayout::Child("AdBannerStrip", banner_->transform(), {0, 0}, {1, 0}, {0, height / 2}, {0, height})
                    ->gameObject();
  strip->AddComponent<Image>()->SetColor(kBannerStrip);
  MakeLabel("Label", strip->transform(), {0, 0}, {1, 1}, {0, 0}, {-20, -10}, height * 0.35f, kInk,
            TitleText(AdUnit::Banner) + " (" + ads_->bannerPlacement() + ")");
}

}  // namespace Platform
