#pragma once
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace Engine {
class Camera;
class Canvas;
class Component;
class MeshRenderer;
class PageCurl;
class Texture;
class Transform;
}  // namespace Engine

namespace Sticker {

class ProgressPanel;

// The page that covers the screen, and the loading overlay that takes every touch while it
// is up and carries the progress panel.
//
// The page is a curl mesh far away from the game's world, seen by a camera of its own. A
// render-pipeline overlay just under the loading canvas draws that camera straight onto the
// screen, so the page lies over every camera and every other canvas and under the progress
// panel, and what the page uncovers as it turns shows the scene beneath. (A screen-sized
// texture shown by a full-screen image would cost a software render and an upload every
// frame, and the software renderer garbles textured triangles that large.)
// The page turns on real time, so it plays while the game is paused.
class PageTurn {
 public:
  static constexpr float TurnDuration = 0.7f;
  // The loading canvas draws over every other screen-space canvas, the page just under it.
  static constexpr int OverlaySortingOrder = 30000;
  // The object layer of the page; the page camera sees only this layer, and other cameras
  // need not see it.
  static constexpr const char* PageLayerName = "PageTurn";
  // World units of the page mesh's side at scale 1.
  static constexpr float PageSize = 10;

  // The owner's life bounds the turns; the panel is built on the overlay.
  PageTurn(const Engine::Component& owner, ProgressPanel& panel);

  // The layer index named PageLayerName, naming a free one first if none is.
  static int PageLayer();

  // Builds the page, the page camera and the overlay, all hidden, under `parent`.
  void Build(Engine::Transform* parent);
  // Keeps the page over the screen: sized to the screen and the main camera, its picture cut
  // to the screen's proportions, and drawn by the render pipeline (hooked again after the
  // pipeline drops its overlays). Once a frame.
  void FitToScreen();
  // Stops drawing and turning (the owner is going).
  void Stop();

  // The two halves of the turn; each calls action when done. A half started while the other
  // still plays finishes that one at once (its action runs) first. Show puts the overlay up
  // from its second step; Hide fades the progress panel out and takes the overlay down when
  // the page is away.
  void Show(std::function<void()> action);
  void Hide(std::function<void()> action);
  // The page flat over the screen at once, the overlay up and the progress panel gone.
  void CoverAtOnce();

  // The overlay is up.
  bool IsOverlayShown() const;
  // The page is on screen (it is drawn while it is shown).
  bool IsPageShown() const;
  // The page: 0 flat over the screen, maxTurn fully away.
  float turn() const;
  float maxTurn = 45;

  // Puts a picture on the page, fitted to the screen (see PagePictureRect).
  void SetPagePicture(std::shared_ptr<Engine::Texture> picture);
  const std::shared_ptr<Engine::Texture>& pagePicture() const { return picture_; }

  Engine::Camera* targetCamera() const { return targetCamera_; }
  Engine::Canvas* canvas() const { return canvas_; }
  Engine::PageCurl* pageFlip() const { return pageFlip_; }

  // The part of the picture the page shows (texture coordinates, v up): cut symmetrically
  // at the sides so the picture keeps its proportions on the screen, or at top and bottom
  // when the picture is the narrower of the two.
  static Engine::Rect PagePictureRect(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);
  // The page's scale that makes it cover the view of a camera of this orthographic size.
  static Engine::Vector3 PageScale(float orthographicSize, int screenWidth, int screenHeight);

 private:
  void FitPicture();
  void HookPageOverlay();
  void ResizePage();
  void SetTurn(float turn);
  void FinishTurn();
  void SetPageShown(bool shown);
  void SetOverlayShown(bool shown);

  const Engine::Component& owner_;
  ProgressPanel& panel_;
  Engine::Camera* targetCamera_ = nullptr;
  Engine::Subscription pageOverlay_;
  std::weak_ptr<const void> pageOverlayHooked_;
  Engine::MeshRenderer* pageRenderer_ = nullptr;
  Engine::PageCurl* pageFlip_ = nullptr;
  Engine::Canvas* canvas_ = nullptr;
  std::shared_ptr<Engine::Texture> picture_;
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
  Engine::TweenHandle turnTween_;
};

}  // namespace Sticker
