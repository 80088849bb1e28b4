/*
 * Saves the level's picture to the device's gallery and reports how it went. Capture picks the
 * subject, has the camera frame it and starts a sequence that waits for the end of the frame;
 * GrabAndSave then draws that frame offscreen, cuts out the picture, encodes it and saves it. An
 * early failure and a finished grab both end in Finish, which clears the in-process flag and
 * raises the completion events. Start ties all this to the HUD's download button, permission
 * request and finished preview.
 */
#include "playscreen/capture/screen_capture_controller.h"

#include <memory>
#include <utility>
#include <vector>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "engine/core/log.h"
#include "engine/render/backend/software_target.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/gallery.h"
#include "platform/services.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/capture/capture_picture.h"
#include "playscreen/hud/in_game_ui_controller.h"

namespace Sticker {

// The book's first background stands for the whole level. The checks run left to right, each
// making the next one's access valid; an empty subject makes Capture fail in the ordinary way.
ScreenCaptureController::Subject ScreenCaptureController::CurrentLevelSubject() {
  GameController* level = GameController::Instance();
  Items::Book* book = level ? level->MainBook() : nullptr;
  if (!book || !level->Metadata() || book->Backgrounds().empty() || !book->Backgrounds().front()) return {};
  return {book->Backgrounds().front()->Renderer(), level->Metadata()->title};
}

void ScreenCaptureController::Start() {
  InGameUIController* hud = InGameUIController::Instance();
  if (!hud) return;
  Engine::Weak<ScreenCaptureController> self(this);
  // Held weakly because the HUD may ask after this controller has gone; the asker then still gets
  // a reply.
  hud->SetGalleryPermissionRequest([self](std::function<void(GalleryPermission)> answer) {
    if (auto* capture = self.get())
      capture->RequestPermission(std::move(answer));
    else
      answer(GalleryPermission::Declined);
  });
  // The subscription is shared with its own handler so that the handler can end it after one call.
  // It has to exist before Capture runs, because Capture may fail and complete before it returns.
  // If another capture is already under way, that one's completion gives the button back.
  hud->onDownloadCaptureRequested.Subscribe(this, [this] {
    // The HUD's button gives itself back once this capture has ended.
    auto once = std::make_shared<Engine::Subscription>();
    *once = onCaptureCompleted.Subscribe([once](bool) {
      if (InGameUIController* h = InGameUIController::Instance()) h->OnDownloadCaptureCompleted();
      once->Reset();
    });
    // Marked only when this request will start a capture, so it cannot add a banner to one already
    // running.
    if (!isCaptureInProcess) hudBanner_ = true;
    Capture(false);
  });
  hud->onGallerySettingsRequested.Subscribe(this, [] { RequestOpenSettings(); });
  // A preview that is already up is handled at once instead of waiting for its event.
  if (hud->IsFinishedPreview()) OnFinishedPreviewShown();
  else hud->onFinishedPreviewShown.Subscribe(this, [this] { OnFinishedPreviewShown(); });
}

void ScreenCaptureController::OnFinishedPreviewShown() {
  if (!shouldDownloadImageOnPreviewInit_) return;
  // Lowered before the sequence starts, so one setting of the flag leads to one automatic capture.
  shouldDownloadImageOnPreviewInit_ = false;
  previewCapture_ = Engine::StartSequence(this, CaptureLater());
}

Engine::Routine ScreenCaptureController::CaptureLater() {
  // Another capture may start during this wait, which is why the in-process flag is read after it.
  co_await Engine::WaitSeconds(PreviewCaptureDelay);
  // The play screen's banner tells how the save went, as for its own button.
  if (!isCaptureInProcess) hudBanner_ = true;
  Capture(false);
}

void ScreenCaptureController::OnDestroy() {
  grab_.Stop();
  banner_.Stop();
  previewCapture_.Stop();
  onCaptureCompleted.Clear();
}

// The system's prompt can be answered after this controller is destroyed; the reply is then
// dropped, so a callback that uses the controller does not run.
void ScreenCaptureController::RequestPermission(std::function<void(RequestPermissionResult)> answer) {
  Engine::Weak<ScreenCaptureController> self(this);
  RequestGalleryPermission([self, answer = std::move(answer)](RequestPermissionResult result) {
    if (self) answer(result);
  });
}

// The user is prompted only while access is undetermined. A standing denial gives NoPermission and
// a refusal at the prompt gives Declined, so callers can tell the two apart. Where no prompt is
// needed, the answer arrives before this function returns.
void ScreenCaptureController::RequestGalleryPermission(std::function<void(RequestPermissionResult)> answer) {
  Platform::Gallery* gallery = Platform::Services::Get().gallery;
  if (!gallery) {
    answer(RequestPermissionResult::NoPermission);
    return;
  }
  switch (gallery->ImageWriteAccess()) {
    case Platform::GalleryAccess::Granted: answer(RequestPermissionResult::Granted); return;
    case Platform::GalleryAccess::Denied: answer(RequestPermissionResult::NoPermission); return;
    case Platform::GalleryAccess::NotDetermined: break;
  }
  gallery->RequestImageWriteAccess([answer = std::move(answer)](bool granted) {
    answer(granted ? RequestPermissionResult::Granted : RequestPermissionResult::Declined);
  });
}

void ScreenCaptureController::RequestOpenSettings() {
  const Platform::Services& services = Platform::Services::Get();
  if (!services.gallery || !services.gallery->CanOpenSettings() || !services.dialogs) return;
  services.dialogs->Show(SettingsDialogTitle, SettingsDialogText, {SettingsButton, NoThanksButton},
                         [](int, const std::string& label) {
                           // Fetched again because the button is pressed some time after the
                           // dialog was put up.
                           Platform::Gallery* gallery = Platform::Services::Get().gallery;
                           if (label == SettingsButton && gallery) gallery->OpenSettings();
                         });
}

void ScreenCaptureController::Capture(bool isDailyResult) {
  if (isCaptureInProcess) return;
  isCaptureInProcess = true;
  const Subject subject = findSubject ? findSubject() : Subject{};
  Engine::SpriteRenderer* picture = subject.picture;
  CameraController* camera = CameraController::Instance();
  // Finish runs inside this call, before the camera is framed or the download button moved, so
  // listeners hear of the failure before Capture returns.
  if (!picture || !camera || !camera->GetCamera()) {
    Engine::Log::Warning("Capture: there is no picture to save");
    Finish(false, isDailyResult);
    return;
  }
  picture_ = picture;
  const Engine::Vector3 size = picture->bounds().size();
  // Measured before ZoomToCapture can turn the board. A 16 x 10 picture has a ratio of 1.6 and is
  // landscape; a square one, at exactly 1, is not. The height test avoids dividing by zero.
  const bool isLandscape = size.y > 0 && size.x / size.y > 1;
  if (!isDailyResult)
    if (InGameUIController* hud = InGameUIController::Instance()) hud->MoveDownloadImageButton(false);
  camera->ZoomToCapture(isLandscape, isDailyResult);
  const Platform::Clock* clock = Platform::Services::Get().clock;
  // Named here, so the time stamp is that of the request and not of the save.
  fileName_ = CapturePicture::FileName(subject.title, clock ? clock->LocalNow() : Platform::DateTime{});
  grab_ = Engine::StartSequence(this, GrabAtEndOfFrame(isLandscape, isDailyResult));
}

Engine::Routine ScreenCaptureController::GrabAtEndOfFrame(bool isLandscape, bool isDailyResult) {
  co_await Engine::EndOfFrame{};
  Finish(GrabAndSave(isLandscape), isDailyResult);
}

bool ScreenCaptureController::GrabAndSave(bool isLandscape) {
  // Looked up anew, since the sequence was suspended after Capture and any of these may have gone
  // by now.
  Engine::SpriteRenderer* picture = picture_.get();
  CameraController* controller = CameraController::Instance();
  Engine::Camera* camera = controller ? controller->GetCamera() : nullptr;
  Platform::Gallery* gallery = Platform::Services::Get().gallery;
  if (!picture || !camera || !gallery) {
    Engine::Log::Warning("Capture: the picture, the camera or the gallery went away");
    return false;
  }
  Engine::RenderPipeline& pipeline = Engine::RenderPipeline::Instance();
  const int width = pipeline.screenWidth();
  const int height = pipeline.screenHeight();
  const Engine::Bounds bounds = picture->bounds();
  // World y points up and screen y down, so the lower world corner has the larger screen y;
  // GrabRect sorts the corners.
  const Engine::Vector3 a = camera->WorldToScreenPoint(bounds.min());
  const Engine::Vector3 b = camera->WorldToScreenPoint(bounds.max());
  grabRect_ = CapturePicture::GrabRect({a.x, a.y}, {b.x, b.y}, width, height);
  if (grabRect_.empty()) {
    Engine::Log::Warning("Capture: the picture is outside the frame");
    return false;
  }
  // The frame as it stands at the end of this one, UI off, drawn just for the grab.
  Engine::SoftwareTarget frame(width, height);
  pipeline.Render(frame);
  std::shared_ptr<Engine::Texture> image = frame.ReadPixels(grabRect_);
  if (!image) {
    Engine::Log::Warning("Capture: the frame cannot be read back");
    return false;
  }
  // The board was turned for the shot, so a landscape grab of 1000 x 1600 pixels becomes an image
  // of 1600 x 1000.
  if (isLandscape) image = CapturePicture::TurnUpright(*image);
  std::string why;
  const std::vector<uint8_t> png = image->EncodeRgbPNG(&why);
  // An empty encoding stops here, before the gallery is asked to store anything.
  if (png.empty() || !gallery->SaveImage(png, AlbumName, fileName_, &why)) {
    Engine::Log::Warning("Capture: the picture was not saved: " + why);
    return false;
  }
  lastSavedFilePath = Platform::Services::Get().dataFolder.string() + "/" + fileName_;
  Engine::Log::Info("Capture: saved " + fileName_ + " to the gallery");
  return true;
}

void ScreenCaptureController::Finish(bool success, bool isDailyResult) {
  if (!success) lastSavedFilePath.clear();
  // Cleared ahead of the events, so their handlers see the capture as over.
  isCaptureInProcess = false;
  // The camera puts back the framing, the board's turn and the UI it hid.
  if (CameraController* camera = CameraController::Instance()) camera->onCaptureCompleted.Invoke(success);
  // Raised after the camera's event, so these listeners find the framing undone and the HUD
  // showing again.
  onCaptureCompleted.Invoke(success);
  // Read and then reset here, so the mark counts for a single capture, even one that shows no
  // banner.
  const bool banner = hudBanner_ && !isDailyResult;
  hudBanner_ = false;
  if (banner && InGameUIController::Instance()) {
    // An earlier failure's sequence may still be waiting to hide the panel; left running, it would
    // close the new banner too soon.
    banner_.Stop();
    banner_ = Engine::StartSequence(this, ShowBannerLater(success));
  }
}

Engine::Routine ScreenCaptureController::ShowBannerLater(bool success) {
  co_await Engine::WaitRealSeconds(SavedBannerDelay);
  if (InGameUIController* hud = InGameUIController::Instance()) hud->MoveSavedPanel(true, success);
  // After a success this sequence leaves the panel up. After a failure it takes the panel down
  // once the linger time is over and brings back the download button that Capture moved away, so
  // the player can try again.
  if (success) co_return;
  co_await Engine::WaitRealSeconds(FailedBannerLinger);
  if (InGameUIController* hud = InGameUIController::Instance()) {
    hud->MoveSavedPanel(false, false);
    hud->MoveDownloadImageButton(true);
  }
}

}  // namespace Sticker
