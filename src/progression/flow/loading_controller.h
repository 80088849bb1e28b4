#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween_handle.h"

namespace Engine {
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class MeshRenderer;
class PageCurl;
class RectTransform;
class Text;
class Texture;
class Transform;
}  // namespace Engine

namespace Sticker {

// The page that covers the screen while content scenes change, the start-up loading screen
// with its progress bar, and the short loading screen around app-open ads. Lives in the
// start scene for the app's whole life.
//
// The page is a curl mesh far away from the game's world, seen by a camera of its own. A
// render-pipeline overlay just under the loading canvas draws that camera straight onto the
// screen, so the page lies over every camera and every other canvas and under the progress
// panel, and what the page uncovers as it turns shows the scene beneath. (A screen-sized
// texture shown by a full-screen image would cost a software render and an upload every
// frame, and the software renderer garbles textured triangles that large.)
// Page animations and the loading screens' timing run on real time, so they play while the
// game is paused.
class LoadingController : public Engine::SceneSingleton<LoadingController> {
 public:
  static constexpr float TurnDuration = 0.7f;
  static constexpr float StatusFadeDuration = 0.75f;
  static constexpr float CaptionBlinkDuration = 0.75f;
  // The start-up loading screen shows at least this long (real seconds)...
  static constexpr float PreloaderMinimumSeconds = 3;
  // ...then waits at most this long for its completion test before it gives up and opens
  // the scene anyway.
  static constexpr float PreloaderCompletionTimeout = 10;
  // The loading canvas draws over every other screen-space canvas, the page just under it.
  static constexpr int OverlaySortingOrder = 30000;
  // The object layer of the page; the page camera sees only this layer, and other cameras
  // need not see it.
  static constexpr const char* PageLayerName = "PageTurn";
  // World units of the page mesh's side at scale 1.
  static constexpr float PageSize = 10;

  // Builds the controller, its page, page camera and overlay under `parent`; without one it
  // goes to the persistent scene.
  static LoadingController* Create(Engine::Transform* parent = nullptr);
  // The layer index named PageLayerName, naming a free one first if none is.
  static int PageLayer();

  // Covers the screen with the page, runs additionalAction, unloads currentScene (an empty
  // name unloads nothing), loads nextScene on top of the start scene and uncovers. Refused,
  // with a warning, while another transition or the start-up loading screen runs.
  bool SceneTransition(const std::string& currentScene, const std::string& nextScene, bool unloadAssets,
                       std::function<void()> additionalAction);
  // The start-up loading screen, then nextScene. isCompleted is asked once a frame after the
  // minimum time; when it has not said yes within PreloaderCompletionTimeout, the screen logs
  // a warning, calls onTimeout (so the caller can go on with what it has) and opens the
  // scene. Refused like SceneTransition.
  bool Preloader(const std::string& nextScene, std::function<bool()> isCompleted, std::function<void()> onTimeout = {});
  // The short loading screen: fills the bar over loadingTime real seconds and stays until
  // HideResume. Does nothing while the overlay is up or a transition runs.
  void ShowResume(float loadingTime);
  // Tells a running resume screen to finish; nothing without one.
  void HideResume();
  // The two halves of the page turn; each calls action when done. A half started while the
  // other still plays finishes that one at once (its action runs) first.
  void Show(std::function<void()> action);
  void Hide(std::function<void()> action);

  // The overlay is up.
  bool IsLoading() const;
  // A scene change (transition or start-up loading screen) runs, from covering to uncovered.
  bool IsTransitioning() const { return transitioning_; }
  // The resume screen has been told to finish.
  bool isHidingResume() const { return isHidingResume_; }
  // The page: 0 flat over the screen, maxTurn fully away.
  float turn() const;

  // Configuration.
  float maxTurn = 45;
  // Bar value over the share of the loading time gone (0 to 1).
  Engine::AnimationCurve preloaderProgressCurve{{0, 0, 0, 1.6f}, {1, 1, 0.4f, 0}};

  // Each step of a transition or loading screen as it begins: "cover", "action", "unload",
  // "load", "uncover".
  Engine::Event<std::string_view> onStep;
  // The resume screen asks for the banner ad to go (false) and to come back (true).
  Engine::Event<bool> onBannerVisibility;

  // The progress panel.
  bool IsDownloadStatusShown() const;
  float downloadProgress() const { return downloadProgress_; }
  const std::string& downloadProgressText() const;
  Engine::CanvasGroup* downloadStatus() const { return downloadStatus_; }
  Engine::Text* downloadText() const { return downloadText_; }

  Engine::Camera* targetCamera() const { return targetCamera_; }
  Engine::Canvas* canvas() const { return canvas_; }
  Engine::PageCurl* pageFlip() const { return pageFlip_; }
  // The page is on screen (it is drawn while it is shown).
  bool IsPageShown() const;

  // Puts a picture on the page, fitted to the screen (see PagePictureRect).
  void SetPagePicture(std::shared_ptr<Engine::Texture> picture);
  const std::shared_ptr<Engine::Texture>& pagePicture() const { return picture_; }

  // "NN%": the bar value times 100, rounded up.
  static std::string ProgressText(float value);
  // The part of the picture the page shows (texture coordinates, v up): cut symmetrically
  // at the sides so the picture keeps its proportions on the screen, or at top and bottom
  // when the picture is the narrower of the two.
  static Engine::Rect PagePictureRect(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);
  // The page's scale that makes it cover the view of a camera of this orthographic size.
  static Engine::Vector3 PageScale(float orthographicSize, int screenWidth, int screenHeight);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build();
  void BuildDownloadStatus(Engine::RectTransform* parent);
  void FitPicture();
  void HookPageOverlay();
  void ResizePage();
  void Step(std::string_view name);

  void SetTurn(float turn);
  void FinishTurn();
  void CoverAtOnce();
  void Uncover(std::function<void()> whenAway);
  void SetPageShown(bool shown);
  void SetOverlayShown(bool shown);
  void ShowDownloadStatus();
  void HideDownloadStatusNow();
  void FadeOutDownloadStatus();
  void SetDownloadProgress(float value);

  Engine::Routine Transition(std::string currentScene, std::string nextScene, bool unloadAssets,
                             std::function<void()> additionalAction);
  Engine::Routine PreloaderSequence(std::string nextScene, std::function<bool()> isCompleted,
                                    std::function<void()> onTimeout);
  Engine::Routine ResumeSequence(float loadingTime);
  Engine::Routine FillByCurve(float seconds);
  Engine::Routine FillToEnd();
  static Engine::Routine UnloadScene(std::string name);
  static Engine::Routine LoadScene(std::string name);

  Engine::Camera* targetCamera_ = nullptr;
  Engine::Subscription pageOverlay_;
  std::weak_ptr<const void> pageOverlayHooked_;
  Engine::MeshRenderer* pageRenderer_ = nullptr;
  Engine::PageCurl* pageFlip_ = nullptr;
  Engine::Canvas* canvas_ = nullptr;
  Engine::CanvasGroup* downloadStatus_ = nullptr;
  Engine::Text* downloadText_ = nullptr;
  Engine::RectTransform* downloadProgressFill_ = nullptr;
  Engine::Text* downloadProgressText_ = nullptr;
  std::shared_ptr<Engine::Texture> picture_;
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;

  float downloadProgress_ = 0;
  bool isHidingResume_ = false;
  bool transitioning_ = false;
  Engine::SequenceHandle resume_;
  Engine::TweenHandle turnTween_;
  Engine::TweenHandle statusFade_;
  Engine::TweenHandle captionBlink_;
};

}  // namespace Sticker
