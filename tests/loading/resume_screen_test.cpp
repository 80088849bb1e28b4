#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "loading_fixture.h"

namespace Sticker::LoadingTest {
namespace {

class ResumeScreenTest : public LoadingFixture {
 protected:
  void SetUp() override {
    LoadingFixture::SetUp();
    loading->resumeScreen().onBannerVisibility.Subscribe(loading, [this](bool shown) { banner.push_back(shown); });
  }
  std::vector<bool> banner;
};

TEST_F(ResumeScreenTest, StaysUntilToldToHideThenTurnsAwayAndBringsTheBannerBack) {
  loading->HideResume();  // with no resume screen up, this is forgotten
  EXPECT_FALSE(loading->resumeScreen().isHiding());
  loading->ShowResume(2);
  EXPECT_TRUE(loading->IsLoading());
  EXPECT_FLOAT_EQ(loading->page().turn(), 0);
  EXPECT_TRUE(loading->IsDownloadStatusShown());
  EXPECT_EQ(banner, std::vector<bool>{false});
  RunFor(5);
  EXPECT_TRUE(loading->IsLoading());
  EXPECT_EQ(loading->downloadProgressText(), "100%");

  loading->HideResume();
  EXPECT_TRUE(loading->resumeScreen().isHiding());
  ASSERT_TRUE(RunUntil([&] { return !loading->IsLoading(); }, 1.5f));
  EXPECT_FALSE(loading->resumeScreen().isHiding());
  EXPECT_EQ(banner, (std::vector<bool>{false, true}));
  EXPECT_EQ(record, (std::vector<std::string>{"cover", "uncover"}));
}

TEST_F(ResumeScreenTest, AnEarlyHideStillLetsTheLoadingTimeRunOut) {
  Engine::Time::SetTimeScale(0);  // the loading time is real time
  loading->ShowResume(2);
  RunFor(0.5f);
  loading->HideResume();
  // Together with the 0.5 s above this makes 1.8 s, just short of the 2 s asked for. The early
  // request is remembered and takes effect when the time is up.
  RunFor(1.3f);
  EXPECT_TRUE(loading->IsLoading());
  ASSERT_TRUE(RunUntil([&] { return !loading->IsLoading(); }, 1.5f));
  EXPECT_EQ(banner, (std::vector<bool>{false, true}));
}

TEST_F(ResumeScreenTest, DoesNothingWhileTheOverlayIsUpOrAChangeRuns) {
  LoadNow("Menu");
  ASSERT_TRUE(loading->SceneTransition("Menu", "Game", false, {}));
  loading->ShowResume(2);  // the page is still on its way in
  ASSERT_TRUE(RunUntil([&] { return loading->IsLoading(); }, 1));
  loading->ShowResume(2);
  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 3));
  EXPECT_TRUE(banner.empty());
  EXPECT_EQ(std::count(record.begin(), record.end(), "cover"), 1);
  // A resume screen that had merely been postponed would show up here and stay, since nothing
  // calls HideResume.
  RunFor(3);
  EXPECT_FALSE(loading->IsLoading());

  loading->ShowResume(2);
  // The second call finds the page already up and must not send another banner event.
  loading->ShowResume(2);
  EXPECT_EQ(banner, std::vector<bool>{false});
}

// The resume screen is no scene change, so a transition may start while its page still turns
// away: the panel goes at once, the turn away finishes (the banner comes back) and the
// transition covers from there.
TEST_F(ResumeScreenTest, ATransitionWhileItTurnsAwayFinishesItFirst) {
  LoadNow("Menu");
  loading->ShowResume(0.5f);
  loading->HideResume();
  ASSERT_TRUE(RunUntil([&] { return record.size() == 2; }, 3));
  StepFrames(5);
  ASSERT_TRUE(loading->IsDownloadStatusShown());
  ASSERT_EQ(banner, std::vector<bool>{false});

  ASSERT_TRUE(loading->SceneTransition("Menu", "Game", false, {}));
  EXPECT_FALSE(loading->IsDownloadStatusShown());
  EXPECT_EQ(banner, (std::vector<bool>{false, true}));
  EXPECT_FLOAT_EQ(loading->page().turn(), loading->page().maxTurn);
  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 3));
  EXPECT_FALSE(loading->IsLoading());
  EXPECT_TRUE(IsLoaded("Game"));
  EXPECT_EQ(record, (std::vector<std::string>{"cover", "uncover", "cover", "action", "unload", "Menu gone", "load",
                                              "Game built", "uncover"}));
  EXPECT_EQ(banner, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Sticker::LoadingTest
