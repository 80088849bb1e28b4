/*
 * Loads compiled levels 1 and 5 and checks that their live books match the data they came from.
 * The fixture points the resource root at the build's content folder, and LoadLevel then reads one
 * level text twice, into raw records and into a stage of components. The tests compare the live
 * books with each other, with the level metadata or with the JSON that EntryOf finds. LoadLevel
 * must run first, since it fills the lists the tests read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/game_reset.h"
#include "board/board_types.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/sticker_slot.h"
#include "board/level_options.h"
#include "board/model/level_metadata.h"
#include "board/stage/item.h"
#include "board/stage/stage.h"
#include "board/stage/stage_file.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "engine/physics2d/polygon_collider2d.h"

namespace {

using Engine::Json;
using Sticker::Items::Book;

// Builds one stage item from its template under the given parent. A missing template gives null
// with a message in error; a failed instantiation also gives null, with the same string handed to
// Instantiate.
Larrow::Item* FromTemplate(const std::string& name, Engine::Transform* parent, std::string* error) {
  auto json = Engine::Resources::LoadJson("Items/" + name);
  if (!json) {
    *error = "no template Items/" + name;
    return nullptr;
  }
  Engine::GameObject* go = Engine::Prefab::Instantiate(*json, parent, error);
  return go ? go->GetComponent<Larrow::Item>() : nullptr;
}

// The books the compiler made for the main mode, as the game loads them.
class CompiledBooks : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    Sticker::RegisterBoardTypes();
    Sticker::LevelOptions::Register();
    const std::filesystem::path content = std::filesystem::path(STICKER_BINARY_DIR) / "content";
    ASSERT_TRUE(std::filesystem::is_directory(content / "StreamingAssets"))
        << "the books are compiled into " << content << " by the build's content target";
    Engine::Resources::SetRoot(content);
  }
  void TearDown() override { App::ResetGameState(); }

  // Loads main level n; the raw stage records are kept for comparison.
  void LoadLevel(int level) {
    const auto bytes = Engine::StreamingAssets::ReadText("Levels/main/level_" + std::to_string(level) + ".txt");
    ASSERT_TRUE(bytes);
    std::string error;
    const auto records = Larrow::ReadStageFile(*bytes, &error);
    ASSERT_TRUE(records) << error;
    records_ = *records;
    stage_ = Engine::GameObject::Create("Stage")->AddComponent<Larrow::Stage>();
    ASSERT_TRUE(stage_->Deserialize(*bytes, FromTemplate, &error)) << error;
    // Ready runs after the whole stage is deserialized and before the references of the books are
    // checked.
    stage_->Ready();
    for (Book* book : stage_->gameObject()->GetComponentsInChildren<Book>(true)) {
      books_.push_back(book);
      if (book->bookData.isMainBook) mains_.push_back(book);
      EXPECT_TRUE(book->UnresolvedReferences().empty()) << book->gameObject()->name();
    }
    // The tests take mains_[0] without a check of their own. A nested book goes into books_ but
    // not into mains_, so level 5 with its two books still passes.
    ASSERT_EQ(mains_.size(), 1u);
  }
  // Matches the record id first and the component key second. A book without such an entry gives a
  // default Json and does not stop the test.
  Json EntryOf(const Book* book) const {
    for (const auto& r : records_)
      if (r.id == book->id())
        for (const auto& e : r.entries)
          if (e.key == "Sticker.Items.Book") return *Json::Parse(e.value);
    return Json();
  }

  Larrow::Stage* stage_ = nullptr;
  std::vector<Larrow::StageRecord> records_;
  std::vector<Book*> books_;
  std::vector<Book*> mains_;
};

TEST_F(CompiledBooks, FirstLevelHasOneMainBookWhoseStickersFollowTheStage) {
  LoadLevel(1);
  const Book* main = mains_[0];
  const Json entry = EntryOf(main);
  const Json& sets = entry.Get("stickerSets");
  ASSERT_EQ(main->stickerSets.size(), sets.Size());
  std::set<const Sticker::Items::StickerSlot*> distinct;
  int playable = 0;
  // Position matters here: set i in the file must become set i on the live book, because slots are
  // looked up by that number.
  for (size_t i = 0; i < sets.Size(); ++i) {
    const Sticker::Items::StickerSet& set = main->stickerSets[i];
    ASSERT_NE(set.stickerSlot, nullptr) << i;
    EXPECT_EQ(set.stickerSlot->gameObject()->name(), sets[i].GetString("stickerSlot"));
    EXPECT_EQ(set.collider->gameObject(), set.stickerSlot->gameObject());
    EXPECT_EQ(main->GetRelatedStickerSlot(static_cast<int>(i)), set.stickerSlot);
    EXPECT_EQ(set.isBuildSticker, sets[i].GetBool("isBuildSticker"));
    EXPECT_TRUE(set.white && set.outline && set.color);
    distinct.insert(set.stickerSlot);
    if (!set.isBuildSticker) ++playable;
  }
  // Equal sizes mean that no two sets of this book point at the same slot.
  EXPECT_EQ(distinct.size(), sets.Size());
  const auto metadata = Sticker::LevelMetadata::Load("Metadata/level_", 1);
  ASSERT_TRUE(metadata);
  // The metadata counts the stickers the player places, so build stickers are left out of the sum.
  EXPECT_EQ(playable, metadata->stickerCount);
  ASSERT_FALSE(main->Backgrounds().empty());
  EXPECT_TRUE(main->Backgrounds()[0]->SpriteFullColored());
}

TEST_F(CompiledBooks, NestedBookSharesItsSlotsWithTheMainList) {
  LoadLevel(5);
  ASSERT_EQ(books_.size(), 2u);
  const Book* main = mains_[0];
  // With two books and one of them main, the other is the nested one, whatever order the search
  // found them in.
  const Book* room = books_[0] == main ? books_[1] : books_[0];
  std::set<const Sticker::Items::StickerSlot*> mainSlots;
  const Book* opened = nullptr;
  for (const auto& set : main->stickerSets) {
    mainSlots.insert(set.stickerSlot);
    if (set.nestedBook) opened = set.nestedBook;
  }
  EXPECT_EQ(opened, room);
  ASSERT_FALSE(room->stickerSets.empty());
  // A slot of the room is listed by both books, but in the hierarchy it sits under the room.
  for (const auto& set : room->stickerSets) {
    EXPECT_TRUE(mainSlots.count(set.stickerSlot)) << set.stickerSlot->gameObject()->name();
    EXPECT_TRUE(set.stickerSlot->transform()->IsChildOf(room->transform()));
  }
}

TEST_F(CompiledBooks, EntriesWriteBackAsTheCompilerWroteThem) {
  LoadLevel(5);
  // Both sides are parsed JSON, so spacing in the text plays no part in the comparison.
  for (const Book* book : books_) EXPECT_EQ(*Json::Parse(book->Serialize()), EntryOf(book)) << book->id();
}

}  // namespace
