// The pages a player has not earned yet and the badges that point at news: the premium and
// hard pages stay behind a card naming the book that opens them, and the premium badge shows
// once main book 3 is won until the premium page is visited.
#include <gtest/gtest.h>

#include <string>

#include "app/game_reset.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debug/state_report.h"
#include "engine/frame_modules.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/menu/locked_page_view.h"
#include "progression/menu/main_menu_ui_controller.h"
#include "progression/model/level.h"
#include "progression/model/user_data.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Sticker::UI::LockedPageView;
using Sticker::UI::MainMenuUIController;
using Badge = MainMenuUIController::Badge;
using Page = MainMenuUIController::Page;

// WithLevel replaces each dollar sign and not just the first, so "$ of $" with 10 gives "10 of
// 10". A text without the sign, or an empty one, comes back as it was.
TEST(LockedPageText, EveryDollarBecomesTheLevel) {
  EXPECT_EQ(LockedPageView::WithLevel("Win $ books", 3), "Win 3 books");
  EXPECT_EQ(LockedPageView::WithLevel("$ of $", 10), "10 of 10");
  EXPECT_EQ(LockedPageView::WithLevel("No number", 3), "No number");
  EXPECT_EQ(LockedPageView::WithLevel("", 3), "");
}

class MenuPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    Engine::EnsureFrameModules();
    // A fatal failure here ends SetUp at once, so UserData is not initialised on prefs that failed
    // to start, and the test body does not run.
    ASSERT_TRUE(Tamber::SecurePrefs::Init("0123456789abcdef", "abcdefghijklmnop"));
    Sticker::UserData::Initialize();
  }
  void TearDown() override { App::ResetGameState(); }

  // Opens the menu afresh, as coming back from a level does, and lets its first frames run.
  MainMenuUIController* OpenMenu(int frames = 2) {
    // Resetting the world leaves the player's progress alone, which the tests rely on to win books
    // before opening the menu. A menu pointer from an earlier call must not be used after this;
    // root_ is set again for the new canvas.
    Engine::World::Reset();
    root_ = Engine::GameObject::CreateWith<Engine::RectTransform>("MenuCanvas");
    auto* menu = root_->AddComponent<MainMenuUIController>();
    menu->Build(root_->transform());
    for (int i = 0; i < frames; ++i) Engine::World::Get().Step(1.0f / 60);
    return menu;
  }
  // The path starts below root_, so OpenMenu must have run first. Inactive objects are found too,
  // which lets the tests ask about hidden shelves; an unknown path gives null.
  Engine::GameObject* Find(const std::string& path) const {
    Engine::Transform* t = root_->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // Counts from 1 on each call, so WinMainUpTo(3) after WinMainUpTo(2) completes books 1 and 2 a
  // second time and adds only book 3.
  static void WinMainUpTo(int64_t last) {
    for (int64_t n = 1; n <= last; ++n) Orvo::Level::Complete("main", n, 1, 0);
  }

  Engine::GameObject* root_ = nullptr;
};

TEST_F(MenuPagesTest, AFreshPlayerSeesThePremiumAndHardPagesLockedWithTheBooksThatOpenThem) {
  MainMenuUIController* menu = OpenMenu();
  EXPECT_TRUE(menu->IsPremiumLocked());
  EXPECT_TRUE(menu->IsHardLocked());
  for (Badge b : {Badge::Premium, Badge::Collection, Badge::Daily, Badge::HardMode}) EXPECT_FALSE(menu->IsBadgeShown(b));

  struct Case {
    const char* card;
    const char* number;
  };
  // Each card must show the number of the main book that opens its page. Finding the number with
  // no dollar sign left shows that the text was really filled in.
  const Case cases[] = {{"PagePremium/PremiumLockedPage", "3"}, {"PageHome/HardLockedPage", "10"}};
  for (const Case& c : cases) {
    Engine::GameObject* card = Find(c.card);
    ASSERT_NE(card, nullptr) << c.card;
    auto* text = Find(std::string(c.card) + "/Card/Text")->GetComponent<Engine::Text>();
    ASSERT_NE(text, nullptr) << c.card;
    EXPECT_NE(text->text().find(c.number), std::string::npos) << text->text();
    EXPECT_EQ(text->text().find('$'), std::string::npos) << text->text();
  }

  menu->SelectPage(Page::Premium);
  EXPECT_TRUE(Find("PagePremium/PremiumLockedPage")->activeInHierarchy());
  EXPECT_FALSE(Find("PagePremium/PremiumShelf")->activeSelf());
  // The hard card and shelf sit under PageHome, so Home is selected first: activeInHierarchy on
  // the card also needs its parents to be active.
  menu->SelectPage(Page::Home);
  menu->SetHardShown(true);
  EXPECT_TRUE(Find("PageHome/HardLockedPage")->activeInHierarchy());
  EXPECT_FALSE(Find("PageHome/HardShelf")->activeSelf());
  menu->SetHardShown(false);
  EXPECT_FALSE(Find("PageHome/HardLockedPage")->activeSelf());
  EXPECT_TRUE(Find("PageHome/MainShelf")->activeSelf());

  // Visiting the locked page must not use up the news that comes with opening it.
  EXPECT_TRUE(Sticker::UserData::HasPremiumUnlockedNotification());
}

TEST_F(MenuPagesTest, WinningMainThreeOpensThePremiumPageWithABadgeUntilItIsVisited) {
  WinMainUpTo(2);
  EXPECT_TRUE(OpenMenu()->IsPremiumLocked());

  WinMainUpTo(3);
  // A single frame instead of the usual two stops just before the badge may appear. The lock is
  // already lifted by then; the extra Step below brings the badge.
  MainMenuUIController* menu = OpenMenu(1);
  EXPECT_FALSE(menu->IsPremiumLocked());
  EXPECT_TRUE(menu->IsHardLocked());
  EXPECT_FALSE(menu->IsBadgeShown(Badge::Premium)) << "the badge waits a frame after the menu starts";
  Engine::World::Get().Step(1.0f / 60);
  EXPECT_TRUE(menu->IsBadgeShown(Badge::Premium));
  EXPECT_TRUE(Find("TabBar/TabPremium/BadgePremium")->activeSelf());

  const Engine::Json state = Engine::StateReport::Get().Build().Get("menu");
  EXPECT_TRUE(state.Get("badges").GetBool("premium")) << state.Dump();
  EXPECT_FALSE(state.Get("badges").GetBool("collection"));
  EXPECT_FALSE(state.Get("badges").GetBool("daily"));
  EXPECT_FALSE(state.Get("badges").GetBool("hard"));
  // The default is the opposite of the expected value, so a report without this entry fails the
  // check instead of passing by accident.
  EXPECT_FALSE(state.Get("locked").GetBool("premium", true));
  EXPECT_TRUE(state.Get("locked").GetBool("hard"));

  // Coming back without visiting keeps the news.
  menu = OpenMenu();
  EXPECT_TRUE(menu->IsBadgeShown(Badge::Premium));

  menu->SelectPage(Page::Premium);
  EXPECT_FALSE(menu->IsBadgeShown(Badge::Premium));
  EXPECT_TRUE(Find("PagePremium/PremiumShelf")->activeSelf());
  EXPECT_FALSE(Find("PagePremium/PremiumLockedPage")->activeSelf());
  EXPECT_FALSE(Sticker::UserData::HasPremiumUnlockedNotification());

  menu = OpenMenu();
  EXPECT_FALSE(menu->IsBadgeShown(Badge::Premium));
}

}  // namespace
