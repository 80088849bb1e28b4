// The capture of the picture through the rendered frame, with a gallery that keeps what it
// is given: the name, the grab, the quarter turn, and every way a capture can fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../camera/camera_fixture.h"
#include "board/stage/stage.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "platform/dialogs.h"
#include "platform/gallery.h"
#include "platform/manual_clock.h"
#include "platform/services.h"
#include "playscreen/capture/screen_capture_controller.h"

namespace {

using namespace Engine;
using Sticker::RequestPermissionResult;
using Sticker::ScreenCaptureController;

// Capture requests run through the real camera, HUD and rendered frame, while this gallery stands
// at the far end, keeps each saved file in memory, and can refuse files or access on demand. The
// fixture puts it into the platform services together with a fixed clock and the dialogs, then
// creates the controller and collects its completion results. A request only starts the work, so a
// test has to step the world before it looks at the results, the saved bytes, or whether the
// camera and the UI came back.
class RecordingGallery : public Platform::Gallery {
 public:
  struct Saved {
    std::vector<uint8_t> bytes;
    std::string album, fileName;
  };
  Platform::GalleryAccess access = Platform::GalleryAccess::Granted;
  // This is the answer given when access is asked for. It has no effect while access is Granted or
  // Denied, because the controller is then expected not to ask.
  bool playerAllows = true;
  bool failSaves = false;
  int asked = 0, settingsOpened = 0;
  std::vector<Saved> saved;

  Platform::GalleryAccess ImageWriteAccess() const override { return access; }
  // The answer comes inside the call, so the permission test can read the result without stepping
  // a frame.
  void RequestImageWriteAccess(std::function<void(bool)> answer) override {
    ++asked;
    answer(playerAllows);
  }
  bool CanOpenSettings() const override { return true; }
  void OpenSettings() override { ++settingsOpened; }
  bool SaveImage(const std::vector<uint8_t>& bytes, const std::string& album, const std::string& fileName,
                 std::string* error) override {
    // A refused file is not recorded, and the text set here has to turn up in the controller's log
    // line.
    if (failSaves) {
      *error = "the gallery is full";
      return false;
    }
    saved.push_back({bytes, album, fileName});
    return true;
  }
};

// A 9:16 frame with a picture drawn in two colours, red above and blue below, so the grab
// and its turn show in the saved pixels.
class Capture : public CameraTest::CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    Options o;
    // At 180 pixels across, the 18-unit-wide boundary framed for a portrait capture comes out at
    // 10 pixels a unit, which keeps the expected rectangles in whole pixels.
    o.width = 180;
    o.height = 320;
    o.hud = true;
    Build(o);
    services_.gallery = &gallery;
    services_.clock = &clock;
    services_.dialogs = &dialogs;
    // The controller puts this folder in front of the file name in lastSavedFilePath.
    services_.dataFolder = "data";
    // The services are in place before the controller is created and stay so until TearDown resets
    // the scope, ahead of the base fixture's own teardown.
    scope_ = std::make_unique<Platform::ServicesScope>(services_);
    capture = GameObject::Create("ScreenCapture")->AddComponent<ScreenCaptureController>();
    capture->onCaptureCompleted.Subscribe(capture, [this](bool success) { results.push_back(success); });
    Step();
  }
  void TearDown() override {
    scope_.reset();
    CameraFixture::TearDown();
  }

  // A picture `w` x `h` world units at the origin, top half red, bottom half blue.
  SpriteRenderer* AddPicture(float w, float h, Vector3 at = {}) {
    // The texture gets 10 pixels a unit, matching the 10 passed to Sprite::Create below, so the
    // sprite measures w x h world units. A 9 x 16 picture is 90 x 160 pixels.
    const int pw = static_cast<int>(w * 10), ph = static_cast<int>(h * 10);
    auto texture = std::make_shared<Texture>(pw, ph);
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) texture->SetPixel(x, y, y < ph / 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    // On the level's stage, which the landscape framing turns with the level.
    if (!level->stage) level->stage = GameObject::Create("Stage")->AddComponent<Larrow::Stage>();
    auto* go = GameObject::Create("Picture", level->stage->transform());
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create(texture, 10));
    // The newest picture becomes the subject, replacing any finder set before. The lambda holds a
    // bare pointer, so the renderer must stay alive while a capture can ask for it.
    capture->findSubject = [r] { return ScreenCaptureController::Subject{r, "Garden"}; };
    return r;
  }

  // The saved PNG, read back.
  std::shared_ptr<Texture> SavedImage(size_t i = 0) {
    // LoadPNG reads from a path, so the bytes take a detour through a temporary file. Asking for
    // an image that was never saved throws from at(), and an unreadable one records a failure and
    // returns null, which is why callers assert on the result.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "stickerbook-capture-test.png";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(gallery.saved.at(i).bytes.data()),
               static_cast<std::streamsize>(gallery.saved.at(i).bytes.size()));
    std::string why;
    auto image = Texture::LoadPNG(file, &why);
    std::filesystem::remove(file);
    EXPECT_TRUE(image) << why;
    return image;
  }

  RecordingGallery gallery;
  // 13:07:09 with an offset of 60 minutes gives the 14-07-09 expected in the file name.
  Platform::ManualClock clock{Platform::DateTime{2024, 3, 5, 13, 7, 9}, 60};
  Platform::Dialogs dialogs;
  ScreenCaptureController* capture = nullptr;
  std::vector<bool> results;

 private:
  Platform::Services services_;
  std::unique_ptr<Platform::ServicesScope> scope_;
};

TEST_F(Capture, APortraitPictureIsSavedUprightUnderItsTitleAndLocalTime) {
  // 10 is not the framing size of 16, so the check at the end can tell a restored camera from one
  // left framed.
  camera->SetOrthographicSize(10);
  // At 10 pixels a unit the picture covers 90 x 160 of the 180 x 320 frame, so the grab starts at
  // (180 - 90) / 2 = 45 and (320 - 160) / 2 = 80.
  AddPicture(9, 16);
  capture->Capture(false);
  EXPECT_TRUE(capture->isCaptureInProcess);
  EXPECT_TRUE(results.empty()) << "the grab waits for the end of the frame";
  Step();
  // This asserts instead of expecting, because the checks below make no sense without a finished
  // capture.
  ASSERT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(capture->isCaptureInProcess);
  ASSERT_EQ(gallery.saved.size(), 1u);
  EXPECT_EQ(gallery.saved[0].album, ScreenCaptureController::AlbumName);
  EXPECT_EQ(gallery.saved[0].fileName, "Garden_2024-03-05_14-07-09.png") << "local time, an hour ahead of UTC";
  EXPECT_EQ(capture->lastSavedFilePath, "data/Garden_2024-03-05_14-07-09.png");
  // The camera frames the level's 18-unit-wide boundary (10 pixels a unit); the grab is
  // exactly the 9 x 16 picture in the middle, nothing of the board around it.
  EXPECT_EQ(capture->LastGrabRect(), (RectInt{45, 80, 90, 160}));
  auto image = SavedImage();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 90);
  EXPECT_EQ(image->height(), 160);
  // The first and last columns are sampled as well as the middle, so a grab shifted sideways would
  // pick up the board at one edge. Rows 0 and 159 do the same for top and bottom.
  for (int x : {0, 45, 89}) {
    EXPECT_GT(image->GetPixel(x, 0).r, 0.9f) << x;
    EXPECT_GT(image->GetPixel(x, 159).b, 0.9f) << x;
  }
  EXPECT_FLOAT_EQ(Size(), 10) << "the camera comes back";
  EXPECT_TRUE(hud->Canvas()->enabled()) << "the UI comes back";
}

// The board is turned a quarter for the grab, so the picture stands taller than wide in the
// frame; the saved picture is turned back upright: wider than tall, its red half on top.
TEST_F(Capture, ALandscapePictureIsSavedTurnedAQuarterTallerThanWide) {
  AddPicture(16, 9);
  capture->Capture(false);
  Step();
  ASSERT_EQ(results, std::vector<bool>{true});
  // The boundary's height of 40 now spans the frame's width, so a unit is 180 / 40 = 4.5 pixels
  // and the picture's 9 units come to 40.5. The sizes are therefore compared with the grab and not
  // with fixed numbers.
  const RectInt grab = capture->LastGrabRect();
  EXPECT_LT(grab.width, grab.height) << "the turned picture stands in the frame";
  auto image = SavedImage();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), grab.height);
  EXPECT_EQ(image->height(), grab.width);
  EXPECT_GT(image->width(), image->height());
  // The colours are read 3 pixels in from the edges, away from a border row that may be blended.
  EXPECT_GT(image->GetPixel(image->width() / 2, 3).r, 0.9f) << "the red half is on top again";
  EXPECT_GT(image->GetPixel(image->width() / 2, image->height() - 3).b, 0.9f);
  EXPECT_NEAR(level->transform()->localEulerAngles().z, 0, 1e-3f) << "the board turns back";
}

TEST_F(Capture, TwoRequestsInOneFrameMakeOneCapture) {
  AddPicture(9, 16);
  capture->Capture(false);
  capture->Capture(false);
  // The extra frames give a second capture time to appear if the second request had been queued.
  Step(3);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(gallery.saved.size(), 1u);
}

TEST_F(Capture, EveryFailureReportsItAndPutsEverythingBack) {
  const struct {
    const char* what;
    bool withPicture;
    Vector3 pictureAt;
    bool failSaves;
    const char* logged;
  } cases[] = {
      {"no picture", false, {}, false, "there is no picture to save"},
      {"the picture outside the frame", true, {500, 0, 0}, false, "the picture is outside the frame"},
      {"the gallery refuses the file", true, {}, true, "the picture was not saved: the gallery is full"},
  };
  // The cases share one controller, so each also shows that the failure before it left the
  // controller ready for another capture.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    results.clear();
    // The old path must be emptied by a failed capture, so that it cannot pass for the file of
    // this one.
    capture->lastSavedFilePath = "an earlier picture";
    gallery.failSaves = c.failSaves;
    camera->SetOrthographicSize(7);
    // The subject is cleared before AddPicture, which sets its own finder; the other way round,
    // the cases with a picture would have none.
    capture->findSubject = [] { return ScreenCaptureController::Subject{}; };
    if (c.withPicture) AddPicture(9, 16, c.pictureAt);
    capture->Capture(false);
    Step(2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(capture->lastSavedFilePath, "");
    EXPECT_FALSE(capture->isCaptureInProcess);
    EXPECT_FLOAT_EQ(Size(), 7);
    EXPECT_TRUE(hud->Canvas()->enabled());
    EXPECT_FALSE(controller->IsCaptureInProcess()) << "the camera is free for the next capture";
    EXPECT_TRUE(logs.Contains(c.logged));
  }
  // The list is not cleared between the cases, so this covers the three of them together.
  EXPECT_TRUE(gallery.saved.empty());
}

TEST_F(Capture, ThePermissionComesFromTheGalleryAndARefusalForGoodLeadsToSettings) {
  // The player's answer is set against the expected result in the first two rows: Granted holds
  // although the player would refuse, and Denied holds although the player would agree. The count
  // of 0 shows that neither one asks.
  const struct {
    Platform::GalleryAccess access;
    bool playerAllows;
    RequestPermissionResult expected;
    int asked;
  } cases[] = {
      {Platform::GalleryAccess::Granted, false, RequestPermissionResult::Granted, 0},
      {Platform::GalleryAccess::Denied, true, RequestPermissionResult::NoPermission, 0},
      {Platform::GalleryAccess::NotDetermined, true, RequestPermissionResult::Granted, 1},
      {Platform::GalleryAccess::NotDetermined, false, RequestPermissionResult::Declined, 1},
  };
  for (const auto& c : cases) {
    gallery.access = c.access;
    gallery.playerAllows = c.playerAllows;
    gallery.asked = 0;
    std::vector<RequestPermissionResult> answers;
    capture->RequestPermission([&answers](RequestPermissionResult r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector<RequestPermissionResult>{c.expected});
    EXPECT_EQ(gallery.asked, c.asked);
  }

  capture->RequestOpenSettings();
  ASSERT_NE(dialogs.Current(), nullptr);
  EXPECT_EQ(dialogs.Current()->title, "Oops");
  EXPECT_EQ(dialogs.Current()->text, "You need to grant permission for this game to enable the Download feature.");
  EXPECT_EQ(dialogs.Current()->buttons, (std::vector<std::string>{"Settings", "No, thanks"}));
  // Declining comes first, so the count of opened settings is still 0 when the second dialog is
  // answered with "Settings".
  EXPECT_TRUE(dialogs.Press("No, thanks"));
  EXPECT_EQ(gallery.settingsOpened, 0);
  capture->RequestOpenSettings();
  EXPECT_TRUE(dialogs.Press("Settings"));
  EXPECT_EQ(gallery.settingsOpened, 1);
}

TEST_F(Capture, AFinishedPreviewAskedToDownloadSavesThePictureHalfASecondAfterItShowsOnce) {
  camera->SetOrthographicSize(10);
  AddPicture(9, 16);
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "asked by the menu" : "not asked");
    gallery.saved.clear();
    // The request is held in static state, not in the controller object, so both passes set it
    // explicitly.
    ScreenCaptureController::SetShouldDownloadImageOnPreviewInit(asked);
    hud->ShowFinishedPreview();
    // The two steps stop 0.1 s before the delay and 0.1 s after it, which pins the moment of the
    // save from both sides.
    StepSeconds(ScreenCaptureController::PreviewCaptureDelay - 0.1f);
    EXPECT_TRUE(gallery.saved.empty()) << "not before its delay";
    StepSeconds(0.2f);
    EXPECT_EQ(gallery.saved.size(), asked ? 1u : 0u);
    EXPECT_FALSE(ScreenCaptureController::ShouldDownloadImageOnPreviewInit()) << "the request is used up";
    // The banner says the picture was saved; a second preview set-up saves nothing more.
    StepSeconds(ScreenCaptureController::SavedBannerDelay + 0.5f);
    EXPECT_EQ(hud->PanelSaved()->gameObject()->activeSelf(), asked);
    // The request was used up by the first preview, so the count has to stay at 1 in the asked
    // pass and at 0 in the other.
    hud->ShowFinishedPreview();
    StepSeconds(1);
    EXPECT_EQ(gallery.saved.size(), asked ? 1u : 0u);
  }
}

}  // namespace
