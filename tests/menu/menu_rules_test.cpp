// The shelves' rules: the balanced grid, the scroll to the current book, which books are
// locked in each mode, buying a premium book with keys and opening a VIP book with ads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/game_reset.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "platform/services.h"
#include "progression/menu/book_ui_variants.h"
#include "progression/menu/grid_layout_group_ex.h"
#include "progression/menu/shelf_scroll.h"
#include "progression/model/book_lock_rules.h"
#include "progression/model/user_data.h"
#include "services/analytics/analytics_sink.h"
#include "services/orvo_controller.h"
#include "services/orvo_save.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Sticker::BookLockRules;
using Sticker::UI::GridLayoutGroupEx;

// The expected count takes the fewest rows the limit allows and spreads the children over them,
// rounding up: 9 children at most 4 wide need 3 rows, so 3 columns, where 4 would leave rows of 4,
// 4 and 1. When one row is enough the full limit is kept, so 1 or 0 children still give 4. A limit
// of zero or less counts as one column.
TEST(GridColumns, RowsAreAsEvenAsTheLimitAllows) {
  struct Case {
    int children, maxColumns, columns;
  };
  const Case cases[] = {{7, 4, 4}, {9, 4, 3}, {5, 4, 3}, {4, 4, 4}, {1, 4, 4}, {0, 4, 4},
                        {3, 0, 1}, {3, -2, 1}, {13, 3, 3}, {10, 3, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(GridLayoutGroupEx::ColumnCount(c.children, c.maxColumns), c.columns)
        << c.children << " children, at most " << c.maxColumns << " columns";
}

TEST(GridColumns, OnlyAShortLastRowIsShiftedByHalfTheMissingCells) {
  // Seven children in 4 columns leave 3 in the last row. The missing cell takes up 100 + 20 = 120,
  // and half of that is the shift of 60. A full last row, as with 9 in 3 columns, stays where it
  // is.
  EXPECT_FLOAT_EQ(GridLayoutGroupEx::LastRowShift(7, 4, 100, 20), 60);  // one missing cell
  EXPECT_FLOAT_EQ(GridLayoutGroupEx::LastRowShift(5, 3, 100, 20), 60);
  EXPECT_FLOAT_EQ(GridLayoutGroupEx::LastRowShift(9, 3, 100, 20), 0);
  EXPECT_FLOAT_EQ(GridLayoutGroupEx::LastRowShift(2, 4, 100, 20), 0);  // one row: nothing to centre against
}

TEST(ShelfScrollPosition, OneTileOrOneRowScrollsToTheTop) {
  // The result is how far the first argument lies from the third towards the second, held between
  // 0 and 1: 5 between 0 and 10 gives 0.5, and -20 is held at 0. When the two ends are equal there
  // is no distance to divide by, and the answer is 1, the top.
  EXPECT_FLOAT_EQ(Sticker::ShelfScroll::VerticalPosition(5, 5, 5), 1);
  EXPECT_FLOAT_EQ(Sticker::ShelfScroll::VerticalPosition(0, 10, 10), 1);
  EXPECT_FLOAT_EQ(Sticker::ShelfScroll::VerticalPosition(10, 10, 0), 1);
  EXPECT_FLOAT_EQ(Sticker::ShelfScroll::VerticalPosition(5, 10, 0), 0.5f);
  EXPECT_FLOAT_EQ(Sticker::ShelfScroll::VerticalPosition(0, 10, 0), 0);
  EXPECT_FLOAT_EQ(Sticker::ShelfScroll::VerticalPosition(-20, 10, 0), 0);
}

TEST(BookLocks, MainNeedsTheBookBeforeAndAroundAnAdUnlockTheOneBeforeThat) {
  struct Case {
    int64_t level;
    std::set<int64_t> won, byAd;
    bool locked;
  };
  // Book 8 is locked with 1 to 6 won because 7 is missing. Book 9 needs 8 won, and since 8 was
  // opened by an ad it needs 7 as well; winning 7 alone is not enough either.
  const Case cases[] = {
      {1, {}, {}, false},       {2, {}, {}, true},          {2, {1}, {}, false},
      {8, {1, 2, 3, 4, 5, 6}, {}, true},
      {9, {8}, {8}, true},      // 8 opened early and won, 7 still unwon
      {9, {7, 8}, {8}, false},  {9, {7}, {8}, true},
  };
  for (const Case& c : cases) {
    // The rule asks about progress through these two functions, so the cases run without any saved
    // player data.
    auto won = [&c](int64_t n) { return c.won.count(n) > 0; };
    auto byAd = [&c](int64_t n) { return c.byAd.count(n) > 0; };
    EXPECT_EQ(BookLockRules::IsMainLocked(c.level, won, byAd), c.locked) << "main " << c.level;
  }
}

TEST(BookLocks, HardVipCollectionAndDaily) {
  // Hard books open in tens: book 10 belongs to the first ten and needs a span index of 1, while
  // book 15 belongs to the second and needs 2, reached at main level 20. HardSpanIndex(19, 0) is
  // 1, for one full ten, and (9, 2) stays at 2, so the second argument works as a lower bound.
  EXPECT_TRUE(BookLockRules::IsHardLocked(1, 0));
  EXPECT_FALSE(BookLockRules::IsHardLocked(10, 1));
  EXPECT_TRUE(BookLockRules::IsHardLocked(15, 1));
  EXPECT_FALSE(BookLockRules::IsHardLocked(15, 2));
  EXPECT_EQ(BookLockRules::HardRequiredLevel(15), 20);
  EXPECT_EQ(BookLockRules::HardRequiredLevel(10), 10);
  EXPECT_EQ(BookLockRules::HardSpanIndex(19, 0), 1);
  EXPECT_EQ(BookLockRules::HardSpanIndex(9, 2), 2);

  EXPECT_TRUE(BookLockRules::IsVipLocked(2, 3));
  EXPECT_FALSE(BookLockRules::IsVipLocked(3, 3));

  // Holds for books 1 to 5, which is enough to open collection 1 but gives collection 2 a progress
  // of just 1.
  auto firstFive = [](int64_t n) { return n <= 5; };
  EXPECT_FALSE(BookLockRules::IsCollectionLocked(1, firstFive));
  EXPECT_TRUE(BookLockRules::IsCollectionLocked(2, firstFive));
  EXPECT_EQ(BookLockRules::CollectionProgress(2, firstFive), 1);

  EXPECT_FALSE(BookLockRules::IsDailyLocked(1, 0));
  EXPECT_TRUE(BookLockRules::IsDailyLocked(2, 0));
  EXPECT_FALSE(BookLockRules::IsDailyLocked(3, 2));
}

class MenuTileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    ASSERT_TRUE(Tamber::SecurePrefs::Init("0123456789abcdef", "abcdefghijklmnop"));
    Sticker::UserData::Initialize();
  }
  void TearDown() override { App::ResetGameState(); }
};

TEST_F(MenuTileTest, APremiumBookPricedFiveStaysLockedWithFourKeysAndOpensWithFive) {
  auto* go = Engine::GameObject::Create("BookTile_premium_1");
  auto* tile = go->AddComponent<Sticker::UI::BookUIPremium>();
  tile->metadata.levelNumber = 1;
  tile->metadata.title = "Lantern Fair";
  tile->metadata.keyUnlockPrice = 5;
  tile->metadata.stickerCount = 9;
  // IsLocked is brought up to date by this call, so the metadata the lock depends on is filled in
  // before it.
  tile->RefreshLock();
  ASSERT_TRUE(tile->IsLocked);

  std::vector<std::string> events;
  auto sub = Orvo::AnalyticsSink::onTracked.Subscribe(
      [&events](Orvo::AnalyticsSink::Channel, std::string_view name) { events.emplace_back(name); });
  // One key short of the price of 5. A refused unlock must change nothing: the 4 keys stay, the
  // book is not recorded as unlocked and no event is tracked.
  Sticker::UserData::AddKeys(4);
  EXPECT_FALSE(tile->Unlock());
  EXPECT_TRUE(tile->IsLocked);
  EXPECT_EQ(Sticker::UserData::Keys(), 4);
  EXPECT_FALSE(Sticker::UserData::IsPremiumLevelUnlocked(1));
  EXPECT_TRUE(events.empty());

  // Now 4 + 1 = 5 keys cover the price exactly, leave 0 and track a single event that carries the
  // title and the price.
  Sticker::UserData::AddKeys(1);
  EXPECT_TRUE(tile->Unlock());
  EXPECT_FALSE(tile->IsLocked);
  EXPECT_EQ(Sticker::UserData::Keys(), 0);
  EXPECT_TRUE(Sticker::UserData::IsPremiumLevelUnlocked(1));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("premium_level"), std::string::npos) << events[0];
  EXPECT_NE(events[0].find("Lantern Fair"), std::string::npos) << events[0];
  EXPECT_NE(events[0].find(":5"), std::string::npos) << events[0];
}

TEST_F(MenuTileTest, EveryWatchedVipAdIsSavedAtOnceAndTheLastOneOpensTheBook) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("menu_vip_save_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Platform::Services services = Platform::Services::Get();
  services.dataFolder = folder;
  services.preferences = nullptr;
  // Declared before the save, so it is destroyed after it and the test's data folder stays in
  // force for the save's whole life.
  Platform::ServicesScope scope(services);
  Orvo::OrvoSave save{Tamber::ServicesSettings{}};
  save.isSecurePrefsLoaded = true;
  int saves = 0;
  auto saved = save.onBeforeSaveProgress.Subscribe([&saves] { ++saves; });
  auto* orvo = Engine::GameObject::Create("Orvo")->AddComponent<Orvo::OrvoController>();
  orvo->SetSave(&save);

  auto* tile = Engine::GameObject::Create("BookTile_vip_1")->AddComponent<Sticker::UI::BookUIVip>();
  tile->metadata.levelNumber = 1;
  // Two ads are needed: the first brings the count to 1 and leaves the book locked, the second
  // reaches 2 and opens it. The save counter must rise after each of them, not just after the
  // last.
  tile->minRvCount = 2;
  tile->RefreshLock();
  ASSERT_TRUE(tile->IsLocked);
  tile->OnAdWatched();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Sticker::UserData::GetVipWatchRvCount(1), 1);
  EXPECT_TRUE(tile->IsLocked);
  tile->OnAdWatched();
  EXPECT_EQ(saves, 2);
  EXPECT_FALSE(tile->IsLocked);
  // Begun at once on the save thread; on disk once it is done.
  save.WaitForSaves();
  EXPECT_TRUE(std::filesystem::exists(folder / save.settings.securePrefsFilename));
  std::filesystem::remove_all(folder);
}

}  // namespace
