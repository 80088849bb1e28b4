// The app's start: the order of its steps, which screen the preloader opens, and the
// launch counter, over several launches on the same files.
#include <string>
#include <vector>

#include "progression/flow/loading_controller.h"
#include "progression/model/powerup_type.h"
#include "startup_fixture.h"

namespace {

using Sticker::AppController;
using Sticker::LoadingController;
using Tamber::SecurePrefs;

TEST_F(StartupTest, TheFirstLaunchRunsItsStepsInOrderAndOpensTheGameAfterThePreloader) {
  Launch();
  // Everything up to the repairs runs while the store opens, before the first frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"spawn_mode", "chapters", "user_data", "remote_defaults",
                                             "session_count", "repairs"}));
  EXPECT_EQ(SecurePrefs::GetLong(AppController::PrefsSessionCount), 1);
  EXPECT_TRUE(Sticker::UserData::IsWelcomeGiftEligible());
  ASSERT_TRUE(Tamber::RemoteVars::Has("freePrizeMode"));
  ASSERT_TRUE(Tamber::RemoteVars::Has("resultScreenMode"));
  EXPECT_EQ(Tamber::RemoteVars::Get<int32_t>("freePrizeMode"), 1);
  EXPECT_EQ(Tamber::RemoteVars::Get<int32_t>("resultScreenMode"), 0);
  EXPECT_FALSE(AppController::Instance()->ForceRedirectToMenu());

  Frames(1);
  ASSERT_GE(steps.size(), 7u);
  EXPECT_EQ(steps[6], "preloader_game");
  ASSERT_NE(LoadingController::Instance(), nullptr);
  EXPECT_TRUE(LoadingController::Instance()->IsLoading());

  // Remote tuning is there at once, but the preloader still shows for its 3 s.
  Seconds(2.9);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Sticker::UserData::Powerup(Sticker::PowerupType::Hint), 0);
  Seconds(3);
  EXPECT_EQ(opened, std::vector<std::string>{"Game"});
  EXPECT_EQ(steps.back(), "starting_powerups");
  EXPECT_EQ(Sticker::UserData::Powerup(Sticker::PowerupType::Hint), 1);
  EXPECT_EQ(Sticker::UserData::Powerup(Sticker::PowerupType::Compass), 1);
  EXPECT_FALSE(LoadingController::Instance()->IsLoading());
}

TEST_F(StartupTest, LaterLaunchesCountOnAndOpenTheMenuWithoutGrantingAgain) {
  Launch();
  Seconds(6);
  Sticker::UserData::AddPowerup(Sticker::PowerupType::Hint, -1);
  ASSERT_TRUE(save->SaveProgress());

  Launch();
  EXPECT_EQ(SecurePrefs::GetLong(AppController::PrefsSessionCount), 2);
  Seconds(6);
  ASSERT_TRUE(save->SaveProgress());
  EXPECT_EQ(opened, std::vector<std::string>{"Menu"});
  EXPECT_NE(std::find(steps.begin(), steps.end(), "preloader_menu"), steps.end());
  // The starting powerups are a first-launch gift only.
  EXPECT_EQ(Sticker::UserData::Powerup(Sticker::PowerupType::Hint), 0);
  EXPECT_EQ(Sticker::UserData::Powerup(Sticker::PowerupType::Compass), 1);

  // A launch killed before any save never reached the disk, so it does not count.
  Launch();
  Launch();
  EXPECT_EQ(SecurePrefs::GetLong(AppController::PrefsSessionCount), 3);
  // The services controller keeps a launch counter of its own.
  EXPECT_EQ(SecurePrefs::GetLong("session_count"), 3);
}

TEST_F(StartupTest, TheWelcomeGiftFlagIsWrittenOnceAndNeverRewritten) {
  Launch();
  Seconds(6);
  Sticker::UserData::SetIsWelcomeGiftEligible(false);
  ASSERT_TRUE(save->SaveProgress());
  Launch();
  EXPECT_FALSE(Sticker::UserData::IsWelcomeGiftEligible());
}

TEST_F(StartupTest, DeleteAccountSavesTheEmptiedStoreAtOnceAndStartsOverAsAFirstLaunch) {
  Launch();
  Seconds(6);
  ASSERT_TRUE(save->SaveProgress());
  Launch();
  Seconds(6);
  ASSERT_EQ(opened, std::vector<std::string>{"Menu"});
  Sticker::UserData::AddKeys(7);
  SecurePrefs::SetFloat("level_main_1", 1);
  ASSERT_TRUE(save->SaveProgress());

  AppController::Instance()->DeleteAccount();
  // The fade covers the screen first (a quarter of a second), then the data goes.
  Seconds(0.5);
  EXPECT_FALSE(SceneLoaded("Menu"));
  EXPECT_EQ(Sticker::UserData::Keys(), 0);
  EXPECT_NE(std::find(steps.begin(), steps.end(), "account_deleted"), steps.end());

  // What is on disk now is the emptied store: a kill here loses the old account for good,
  // and the next start is a first launch.
  Orvo::OrvoSave fresh(save->settings);
  fresh.readOnly = true;
  fresh.InitializeSecurePrefsInternal();
  ASSERT_TRUE(fresh.isSecurePrefsLoaded);
  EXPECT_FALSE(SecurePrefs::HasKey("level_main_1"));
  EXPECT_FALSE(SecurePrefs::HasKey(Sticker::UserData::PrefsCurrencyKey));
  EXPECT_FALSE(SecurePrefs::HasKey(AppController::PrefsSessionCount));
  EXPECT_TRUE(SecurePrefs::HasKey("vibration"));

  Launch();
  EXPECT_EQ(SecurePrefs::GetLong(AppController::PrefsSessionCount), 1);
  Seconds(6);
  EXPECT_EQ(opened, std::vector<std::string>{"Game"});
  EXPECT_EQ(Sticker::UserData::Powerup(Sticker::PowerupType::Hint), 1);
}

TEST_F(StartupTest, DeleteAccountWithoutAKillGoesOnAsAFirstLaunchInTheSameRun) {
  Launch();
  Seconds(6);
  ASSERT_TRUE(save->SaveProgress());
  Launch();
  Seconds(6);
  AppController::Instance()->DeleteAccount();
  AppController::Instance()->DeleteAccount();  // a second tap while it runs changes nothing
  Seconds(7);
  EXPECT_EQ(opened, (std::vector<std::string>{"Menu", "Game"}));
  EXPECT_EQ(SecurePrefs::GetLong(AppController::PrefsSessionCount), 1);
  EXPECT_EQ(Sticker::UserData::Powerup(Sticker::PowerupType::Hint), 1);
  EXPECT_FALSE(AppController::Instance()->IsDeletingAccount());
}

}  // namespace
