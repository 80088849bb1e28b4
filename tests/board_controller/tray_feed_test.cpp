/*
 * Runs TrayFeed by itself against fake tiles and checks which stickers it offers, both when it
 * refills at once and when it goes page by page. The fixture owns the level's data and hands it to
 * the feed as callbacks, so a change to placed_ or finished_ is seen on the feed's next call. A
 * test builds the level, marks stickers as placed, calls the feed and compares the row from left
 * to right. The marking has to come before the feed call, since the feed decides from those flags.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "board/items/sticker_set.h"
#include "board/ports/tray_tile.h"
#include "board/tray_feed.h"

namespace BoardControllerTest {
namespace {

using Sticker::TrayFeed;
using Sticker::TrayTile;

// A tile that only keeps what the feed tells it.
class FakeTile final : public TrayTile {
 public:
  explicit FakeTile(Engine::Vector2 rowPosition) : rowPosition_(rowPosition) {}

  PressEvent& Clicked() override { return clicked_; }
  DragEvent& Dragged() override { return dragged_; }
  PressEvent& Released() override { return released_; }
  void SetContext(const Sticker::TrayTileContext&) override {}
  // A new sticker makes a spent tile usable again: this is the one place that clears filled_ and
  // sets shown_. The silhouette flag is left alone and changes only through Show and Hide.
  void Initialize(std::shared_ptr<Engine::Sprite>, std::shared_ptr<Engine::Sprite>, int stickerIndex) override {
    stickerIndex_ = stickerIndex;
    filled_ = false;
    shown_ = true;
  }
  void InitializeWithCustomStickerUI(Sticker::UI::CustomStickerUI*, std::shared_ptr<Engine::Sprite>,
                                     int stickerIndex) override {
    Initialize(nullptr, nullptr, stickerIndex);
  }
  void Show() override { silhouette_ = false; }
  void Hide() override { silhouette_ = true; }
  // stickerIndex_ keeps its old value here, which is why Offered looks at shown_ before it uses
  // the index.
  void ResetUI() override { shown_ = false; }
  // Completes at once, so work that waits for the reveal runs inside the call and the tests need
  // no frames.
  void RevealSprite(std::function<void()> onComplete) override {
    if (onComplete) onComplete();
  }
  void SetIsFilled() override { filled_ = true; }
  // Copies the rank last given to SetRowOrder, so the order has to be set first; the other way
  // round the tile would report its former rank.
  void UpdateUIIndex() override { uiIndex_ = rowOrder_; }
  bool ShownInBoardUI() const override { return shown_; }
  bool IsFilled() const override { return filled_; }
  int StickerIndex() const override { return stickerIndex_; }
  int StickerUIIndex() const override { return uiIndex_; }
  bool IsInteractable() const override { return true; }
  Engine::Vector2 RowPosition() const override { return rowPosition_; }
  void SetRowPosition(Engine::Vector2 anchoredPosition) override { rowPosition_ = anchoredPosition; }
  void SetRowOrder(int siblingIndex) override { rowOrder_ = siblingIndex; }

  bool IsSilhouette() const { return silhouette_; }

 private:
  PressEvent clicked_, released_;
  DragEvent dragged_;
  Engine::Vector2 rowPosition_;
  int stickerIndex_ = -1;
  int uiIndex_ = -1;
  int rowOrder_ = -1;
  bool filled_ = false;
  bool shown_ = false;
  bool silhouette_ = false;
};

// A level of `count` stickers and a tray of `tileCount` tiles, fed by a TrayFeed.
class TrayFeedTest : public ::testing::Test {
 protected:
  void Build(int count, int tileCount, int pageSize = 3) {
    sets_.assign(count, {});
    placed_.assign(count, false);
    pageSize_ = pageSize;
    for (int k = 0; k < tileCount; ++k) {
      owned_.push_back(std::make_unique<FakeTile>(Engine::Vector2{100.0f * k, 0}));
      tiles_.push_back(owned_.back().get());
    }
    TrayFeed::Level level;
    // Without the explicit return type the lambda would return a copy of the vector instead of a
    // reference to sets_.
    level.stickerSets = [this]() -> const std::vector<Sticker::Items::StickerSet>& { return sets_; };
    // An index outside the level counts as not placed instead of reading beyond placed_.
    level.isPlaced = [this](int i) { return i >= 0 && i < static_cast<int>(placed_.size()) && placed_[i]; };
    level.pageSize = [this] { return pageSize_; };
    level.isFinished = [this] { return finished_; };
    feed_ = std::make_unique<TrayFeed>(tiles_, std::move(level));
    // Positions are added from left to right, so the k-th one is the place of rank k. The refill
    // test relies on this when it expects x = 100 * k.
    for (TrayTile* tile : tiles_) feed_->AddRowPosition(tile->RowPosition());
  }

  // What a correct drop does to the tray before the feed runs: the sticker is on the picture
  // and its tile is spent.
  void Place(int stickerIndex) {
    placed_[stickerIndex] = true;
    for (TrayTile* tile : tiles_)
      if (tile->StickerIndex() == stickerIndex && !tile->IsFilled()) tile->SetIsFilled();
  }

  // Sticker index per tile in row order, -1 for a tile showing nothing or spent.
  std::vector<int> Offered() const {
    std::vector<int> out;
    for (const TrayTile* tile : tiles_)
      out.push_back(tile->ShownInBoardUI() && !tile->IsFilled() ? tile->StickerIndex() : -1);
    return out;
  }

  std::vector<Sticker::Items::StickerSet> sets_;
  std::vector<bool> placed_;
  int pageSize_ = 3;
  bool finished_ = false;
  std::vector<std::unique_ptr<FakeTile>> owned_;
  // Kept in row order, which a refill changes, while owned_ stays in the order of creation.
  std::vector<TrayTile*> tiles_;
  // Declared last so that it is destroyed first, while the tiles it points to still exist.
  std::unique_ptr<TrayFeed> feed_;
};

TEST_F(TrayFeedTest, ImmediateRefillPutsTheTilesBackOnTheRowInOrderAndEmptiesAtTheEnd) {
  Build(5, 3);
  // Sticker 1 is placed before the first fill, so the three tiles take 0, 2 and 3.
  placed_[1] = true;
  feed_->SpawnImmediate(true);
  EXPECT_EQ(Offered(), (std::vector<int>{0, 2, 3}));

  Place(0);
  feed_->SpawnImmediate(false);
  EXPECT_EQ(Offered(), (std::vector<int>{2, 3, 4}));
  // The refilled tile moved from the front to the back: every tile takes the place and the
  // index of its new rank, so a press reports the tile under the finger.
  for (size_t k = 0; k < tiles_.size(); ++k) {
    EXPECT_EQ(tiles_[k]->RowPosition().x, 100.0f * k) << k;
    EXPECT_EQ(tiles_[k]->StickerUIIndex(), static_cast<int>(k)) << k;
    EXPECT_EQ(feed_->TileAt(static_cast<int>(k)), tiles_[k]) << k;
  }
  EXPECT_EQ(feed_->TileAt(3), nullptr);

  // Sticker 4 is already on the row, so nothing is left to hand out: the spent tile goes to the
  // end and is hidden.
  Place(3);
  feed_->SpawnImmediate(false);
  EXPECT_EQ(Offered(), (std::vector<int>{2, 4, -1}));
  EXPECT_FALSE(tiles_[2]->ShownInBoardUI());
  Place(4);
  feed_->SpawnImmediate(false);
  EXPECT_EQ(Offered(), (std::vector<int>{2, -1, -1}));
}

TEST_F(TrayFeedTest, PagesTurnOnlyOnceTheWholePageIsPlacedAndTilesBeyondThePageStayEmpty) {
  // Five stickers in pages of two start at 0, 2 and 4, and the last two of the four tiles stay
  // empty throughout.
  Build(5, 4, 2);
  feed_->SpawnPage();
  EXPECT_EQ(Offered(), (std::vector<int>{0, 1, -1, -1}));

  Place(0);
  feed_->HandlePagePlaced();
  EXPECT_EQ(feed_->StartIndex(), 0);
  EXPECT_EQ(Offered(), (std::vector<int>{-1, 1, -1, -1}));

  Place(1);
  feed_->HandlePagePlaced();
  EXPECT_EQ(feed_->StartIndex(), 2);
  EXPECT_EQ(Offered(), (std::vector<int>{2, 3, -1, -1}));

  // Both stickers are placed before a single call: the page turns on the placed flags, not on the
  // number of calls.
  Place(2);
  Place(3);
  feed_->HandlePagePlaced();
  // The last page is shorter than the tray: its second tile is left empty.
  EXPECT_EQ(Offered(), (std::vector<int>{4, -1, -1, -1}));
  // Offered gives -1 for a spent tile as well as for a hidden one, so this check tells them apart.
  EXPECT_FALSE(tiles_[1]->ShownInBoardUI());
}

TEST_F(TrayFeedTest, ResumedPageShowsItsPlacedStickersAsSpentSilhouettes) {
  Build(4, 3);
  // The first page still has 0 and 2 to place, so it is kept whole; sticker 3 does not close the
  // gap as it would in an immediate refill.
  placed_[1] = true;
  feed_->SpawnPage();
  EXPECT_EQ(Offered(), (std::vector<int>{0, -1, 2}));
  EXPECT_TRUE(owned_[1]->IsSilhouette());
  EXPECT_TRUE(owned_[1]->ShownInBoardUI());
  EXPECT_FALSE(owned_[0]->IsSilhouette());
}

TEST_F(TrayFeedTest, FinishedLevelLeavesThePageEmpty) {
  Build(4, 3);
  // No sticker is marked as placed, so the finished flag alone keeps the tiles empty.
  finished_ = true;
  feed_->SpawnPage();
  EXPECT_EQ(Offered(), (std::vector<int>{-1, -1, -1}));
}

}  // namespace
}  // namespace BoardControllerTest
