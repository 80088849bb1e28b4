#pragma once
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/sequence.h"
#include "engine/render/draw_target.h"
#include "playscreen/hud/gallery_permission.h"

namespace Engine {
class SpriteRenderer;
}

namespace Sticker {

// The answer to a download button's request for the gallery's permission.
using RequestPermissionResult = GalleryPermission;

// Saves the finished picture to the player's gallery: frames it with the camera (the UI off,
// a landscape picture turned a quarter), grabs exactly the picture's rectangle from the
// rendered frame, sets it upright, encodes it as PNG and saves it in the game's album. One
// per game scene; it also answers the HUD's download button.
class ScreenCaptureController : public Engine::SceneSingleton<ScreenCaptureController> {
 public:
  static constexpr const char* AlbumName = "Sticker Book";
  static constexpr const char* SettingsDialogTitle = "Oops";
  static constexpr const char* SettingsDialogText =
      "You need to grant permission for this game to enable the Download feature.";
  static constexpr const char* SettingsButton = "Settings";
  static constexpr const char* NoThanksButton = "No, thanks";
  // The play screen's banner follows the end of a capture after this long.
  static constexpr float SavedBannerDelay = 0.5f;
  // A failed save's banner gives the button back after this long, for another try.
  static constexpr float FailedBannerLinger = 2;

  // What a capture keeps: the picture whose bounds are grabbed, and the title it is saved under.
  struct Subject {
    Engine::SpriteRenderer* picture = nullptr;
    std::string title;
  };
  // The current level's main picture (its first background) and title; none without a level.
  static Subject CurrentLevelSubject();
  std::function<Subject()> findSubject = CurrentLevelSubject;

  // The data folder + "/" + the last saved picture's file name; empty after a failure.
  std::string lastSavedFilePath;
  bool isCaptureInProcess = false;
  Engine::Event<bool> onCaptureCompleted;

  // Already granted, refused for good, or asks the player; the answer may come frames later
  // (never once this controller is gone).
  void RequestPermission(std::function<void(RequestPermissionResult)> answer);
  // The same for a screen without a capture controller (the menu): the caller makes sure it
  // still wants the answer when it comes.
  static void RequestGalleryPermission(std::function<void(RequestPermissionResult)> answer);
  // The dialog that leads a player who refused for good to the app's settings.
  static void RequestOpenSettings();

  // Set by the menu before a finished level opens as a preview: the picture is saved 0.5 s
  // after the preview is set up, and the request is used up.
  static void SetShouldDownloadImageOnPreviewInit(bool value) { shouldDownloadImageOnPreviewInit_ = value; }
  static bool ShouldDownloadImageOnPreviewInit() { return shouldDownloadImageOnPreviewInit_; }
  static constexpr float PreviewCaptureDelay = 0.5f;
  // Saves the current level's picture; ignored while a capture runs. A daily result keeps
  // the HUD's button and banner out of it.
  void Capture(bool isDailyResult);

  // The last capture's rectangle in the frame.
  Engine::RectInt LastGrabRect() const { return grabRect_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Routine GrabAtEndOfFrame(bool isLandscape, bool isDailyResult);
  Engine::Routine ShowBannerLater(bool success);
  void OnFinishedPreviewShown();
  Engine::Routine CaptureLater();
  // The grab itself; false with the reason logged when no picture was saved.
  bool GrabAndSave(bool isLandscape);
  void Finish(bool success, bool isDailyResult);

  Engine::Weak<Engine::SpriteRenderer> picture_;
  std::string fileName_;
  // The HUD's own button asked: its banner reports the save (other screens have their own).
  bool hudBanner_ = false;
  Engine::RectInt grabRect_;
  Engine::SequenceHandle grab_, banner_, previewCapture_;
  static inline bool shouldDownloadImageOnPreviewInit_ = false;
};

}  // namespace Sticker
