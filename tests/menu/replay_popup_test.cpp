// The menu's popup for a finished book: a finished book opens it instead of the level, and
// each of its buttons leads where it says: again from the start, the finished picture, or
// that picture saved to the gallery once a rewarded ad has been watched.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_reset.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debug/state_report.h"
#include "engine/frame_modules.h"
#include "engine/ui/rect_transform.h"
#include "platform/dialogs.h"
#include "platform/gallery.h"
#include "platform/services.h"
#include "playscreen/capture/screen_capture_controller.h"
#include "progression/menu/main_menu_ui_controller.h"
#include "progression/menu/replay_ui_controller.h"
#include "progression/model/chapters_setup.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "progression/model/user_data.h"
#include "progression/ui/overlay_ui_controller.h"
#include "services/app_services.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Sticker::LevelMode;
using Sticker::ScreenCaptureController;
using Sticker::UserData;
using Sticker::UI::MainMenuUIController;
using Sticker::UI::ReplayUIController;

// The app as the menu sees it: every rewarded ad asked for, watched or not, and every move
// to the game screen with the level and the capture request it was made with.
class RecordingApp final : public Orvo::AppServices {
 public:
  // A copy of the selection at the moment the game was asked for. The selection itself is shared
  // static state, which a later Play can change.
  struct Opened {
    std::string mode;
    int64_t level;
    bool download;
  };
  // Installing itself makes this the app services the menu and popup talk to, so it has to exist
  // before a test presses anything.
  RecordingApp() { Install(); }
  bool watchAds = true;
  std::vector<std::string> ads;
  std::vector<Opened> opened;

  void ShowRewardedAd(std::string placement,
                      std::function<std::optional<Sticker::AnalyticsReward>()> onComplete) override {
    // The placement is recorded even when the ad is not watched, so a test can tell an ad closed
    // early from one that was never asked for. The callback runs inside the call, so no frames are
    // needed, and the reward it returns is ignored.
    ads.push_back(placement);
    if (watchAds) onComplete();
  }
  Orvo::DisplaySwitches Display() const override { return {}; }
  bool ForceRedirectToMenu() const override { return false; }
  void DeleteAccount() override {}
  bool GoToMenu() override { return true; }
  bool OpenGame() override {
    opened.push_back({Sticker::LevelSelection::SelectedMode().id, Sticker::LevelSelection::SelectedLevel(),
                      ScreenCaptureController::ShouldDownloadImageOnPreviewInit()});
    return true;
  }
};

class StubGallery final : public Platform::Gallery {
 public:
  Platform::GalleryAccess access = Platform::GalleryAccess::Granted;
  bool playerAllows = true;
  Platform::GalleryAccess ImageWriteAccess() const override { return access; }
  // Answers within the call, so the whole download flow has finished by the time
  // ButtonDownload_OnClick returns.
  void RequestImageWriteAccess(std::function<void(bool)> answer) override { answer(playerAllows); }
  bool CanOpenSettings() const override { return true; }
  void OpenSettings() override {}
  bool SaveImage(const std::vector<uint8_t>&, const std::string&, const std::string&, std::string*) override {
    return true;
  }
};

class ReplayPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    Engine::EnsureFrameModules();
    Engine::Resources::SetRoot(std::string(STICKER_BINARY_DIR) + "/content");
    ASSERT_TRUE(Tamber::SecurePrefs::Init("0123456789abcdef", "abcdefghijklmnop"));
    Sticker::ChaptersSetup::AttachAll();
    UserData::Initialize();
    // The stubs go into services_ before the scope is made from it, and the menu and popup are
    // built only after both the scope and the recorder are in place.
    services_.gallery = &gallery;
    services_.dialogs = &dialogs;
    scope_ = std::make_unique<Platform::ServicesScope>(services_);
    app_ = std::make_unique<RecordingApp>();

    Engine::GameObject* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("MenuCanvas");
    menu = canvas->AddComponent<MainMenuUIController>();
    menu->Build(canvas->transform());
    Sticker::UI::OverlayUIController::Create(nullptr, 50, 0.6f);
    replay = ReplayUIController::Create(
        Engine::GameObject::CreateWith<Engine::RectTransform>("MenuPopupCanvas")->transform());
    Step(2);
  }
  // The recorder and the service scope are taken down first, in the reverse order of their making,
  // and the game state is reset last.
  void TearDown() override {
    app_.reset();
    scope_.reset();
    App::ResetGameState();
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::World::Get().Step(1.0f / 60);
  }
  // Main book 1 finished, its picture saved whole.
  static void FinishMainOne() {
    // A book counts as completed once all its stickers are placed, so every index from 0 to
    // stickerCount - 1 goes into the saved level. The count comes from the book's metadata, which
    // keeps this right if the content changes.
    const auto metadata = LevelMode::Normal.LoadMetadata(1);
    ASSERT_TRUE(metadata);
    Sticker::LevelInfo info;
    for (int32_t i = 0; i < metadata->stickerCount; ++i) info.placedStickers.push_back(i);
    UserData::SaveLevel(LevelMode::Normal, 1, info);
    ASSERT_TRUE(UserData::IsLevelCompleted(LevelMode::Normal, 1));
  }
  // Saves the book as finished each time, so it also works after a replay has wiped the saved
  // level. A failed ASSERT leaves only this helper; the calling test carries on.
  void OpenPopup() {
    FinishMainOne();
    menu->Play(LevelMode::Normal, 1);
    // Twenty frames at 60 a second, a third of a second, for the popup to come up.
    Step(20);
    ASSERT_TRUE(replay->IsShown());
  }
  RecordingApp& Recorder() { return *app_; }

  StubGallery gallery;
  Platform::Dialogs dialogs;
  MainMenuUIController* menu = nullptr;
  ReplayUIController* replay = nullptr;

 private:
  Platform::Services services_;
  std::unique_ptr<Platform::ServicesScope> scope_;
  std::unique_ptr<RecordingApp> app_;
};

TEST_F(ReplayPopupTest, AFinishedBookOpensThePopupAndAnUnfinishedOneTheLevel) {
  menu->Play(LevelMode::Normal, 1);
  EXPECT_FALSE(replay->IsShown());
  ASSERT_EQ(Recorder().opened.size(), 1u);
  EXPECT_EQ(Recorder().opened[0].level, 1);

  OpenPopup();
  // The one entry is from the unfinished book opened above, so a count still at 1 means that Play
  // on the finished book stopped at the popup.
  EXPECT_EQ(Recorder().opened.size(), 1u) << "a finished book opens nothing by itself";
  EXPECT_EQ(replay->Level(), 1);
  EXPECT_EQ(replay->TitleText(), LevelMode::Normal.LoadMetadata(1)->title);
  EXPECT_EQ(Engine::StateReport::Get().Build().GetString("popup"), "replay");
  EXPECT_TRUE(Sticker::UI::OverlayUIController::Instance()->IsActive());

  replay->Hide();
  EXPECT_FALSE(replay->IsShown());
  EXPECT_FALSE(Sticker::UI::OverlayUIController::Instance()->IsActive()) << "the close gives the overlay back";
}

TEST_F(ReplayPopupTest, ItStaysClosedWhileAnotherPopupHoldsTheOverlay) {
  FinishMainOne();
  // Holds the overlay until the end of the test. With it taken, Play must do neither thing: the
  // popup stays closed, and the finished level is not opened in its place.
  Sticker::UI::OverlayUse other;
  ASSERT_TRUE(other.ShowImmediately());
  menu->Play(LevelMode::Normal, 1);
  EXPECT_FALSE(replay->IsShown());
  EXPECT_TRUE(Recorder().opened.empty());
}

TEST_F(ReplayPopupTest, ReplayStartsTheBookEmptyAndPreviewShowsTheFinishedPicture) {
  OpenPopup();
  replay->ButtonPreview_OnClick();
  EXPECT_FALSE(replay->IsShown());
  ASSERT_EQ(Recorder().opened.size(), 1u);
  EXPECT_EQ(Recorder().opened[0].mode, "main");
  EXPECT_FALSE(Recorder().opened[0].download);
  EXPECT_TRUE(UserData::IsLevelCompleted(LevelMode::Normal, 1)) << "a preview keeps the picture";

  // The preview closed the popup, so it is opened again for the second button. The records are not
  // cleared in between, which is why the replay shows up as the second entry.
  OpenPopup();
  replay->ButtonReplay_OnClick();
  EXPECT_FALSE(replay->IsShown());
  ASSERT_EQ(Recorder().opened.size(), 2u) << "the book opens at once, no longer finished";
  EXPECT_EQ(Recorder().opened[1].level, 1);
  EXPECT_FALSE(Recorder().opened[1].download);
  // Replay removes the saved level altogether, and that is what makes the book start empty.
  // Neither button costs an ad.
  EXPECT_FALSE(UserData::HasLevelInfo(LevelMode::Normal, 1));
  EXPECT_TRUE(Recorder().ads.empty());
}

TEST_F(ReplayPopupTest, DownloadAsksTheGalleryThenAnAdPaysForTheSavedPicture) {
  struct Case {
    const char* about;
    Platform::GalleryAccess access;
    bool playerAllows;
    bool adWatched;
    bool adShown, previewWithDownload, settingsOffered;
  };
  // The gallery is settled before any ad is offered, so a refusal of either kind costs the player
  // no ad. Only the lasting refusal brings up the settings dialog; a refusal given just now shows
  // nothing more. An ad closed early is recorded but leads to no preview.
  const Case cases[] = {
      {"granted and watched", Platform::GalleryAccess::Granted, true, true, true, true, false},
      {"asked, allowed and watched", Platform::GalleryAccess::NotDetermined, true, true, true, true, false},
      {"granted, the ad closed early", Platform::GalleryAccess::Granted, true, false, true, false, false},
      {"asked and refused now", Platform::GalleryAccess::NotDetermined, false, true, false, false, false},
      {"refused for good", Platform::GalleryAccess::Denied, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    // Cleared for each case so that the counts below belong to this case alone.
    Recorder().ads.clear();
    Recorder().opened.clear();
    gallery.access = c.access;
    gallery.playerAllows = c.playerAllows;
    Recorder().watchAds = c.adWatched;
    // A case that bought nothing leaves the popup open, and the next one presses the same popup
    // again. Only after a successful download does it have to be reopened.
    if (!replay->IsShown()) OpenPopup();
    replay->ButtonDownload_OnClick();
    EXPECT_EQ(Recorder().ads, c.adShown ? std::vector<std::string>{"download_image_rv"} : std::vector<std::string>{});
    ASSERT_EQ(Recorder().opened.size(), c.previewWithDownload ? 1u : 0u);
    if (c.previewWithDownload) {
      EXPECT_TRUE(Recorder().opened[0].download);
      EXPECT_FALSE(replay->IsShown());
      EXPECT_TRUE(UserData::IsLevelCompleted(LevelMode::Normal, 1));
    } else {
      EXPECT_TRUE(replay->IsShown()) << "nothing bought: the popup stays for another try";
    }
    EXPECT_EQ(dialogs.IsOpen(), c.settingsOffered);
    if (dialogs.IsOpen()) {
      EXPECT_EQ(dialogs.Current()->title, "Oops");
      // Closes the settings dialog, so that it is not still open when the test ends or another
      // case is added after this one.
      dialogs.Press("No, thanks");
    }
  }
}

}  // namespace
