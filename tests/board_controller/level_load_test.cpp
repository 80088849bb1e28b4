/*
 * Opens fixture levels and checks what loading makes of them. Broken stage files must raise the
 * alert, log their reason, leave the board empty and lead back to main level 1 when the alert is
 * closed. Good levels check the camera with and without a descriptor, the mapping of main level
 * numbers onto the stage files that exist, and which pictures are decoded when loading ends. The
 * tests mostly go through the game fixture's Open; the decoding test calls LevelLoader directly on
 * a bare stage.
 */
#include <functional>
#include <set>
#include <string>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/level_loader.h"
#include "board/stage/stage.h"
#include "board/stage/stage_file.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game_fixture.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"

namespace BoardControllerTest {
namespace {

using Engine::Vector3;

// Stickers stand at x = -2, 0, 2 and so on, at y = 2. The count can be changed: 0 gives a level
// without stickers, and different counts let a test tell which stage file was played.
FixtureLevel ThreeStickers(int levelNumber = 1, int count = 3) {
  FixtureLevel level;
  level.level = levelNumber;
  for (int i = 0; i < count; ++i) level.stickers.push_back(FixtureSticker::At({-2.0f + 2.0f * i, 2}));
  return level;
}

// Builds a stage record holding one book with no stickers and no backgrounds, so a case can fail
// on the template, on the main book flag or on the missing picture. The flag is written into the
// book's own data as well as deciding the record's id.
Larrow::StageRecord BookRecord(const std::string& templateName, bool isMain) {
  Larrow::StageRecord r;
  r.templateName = templateName;
  r.id = isMain ? "main" : "other";
  r.entries = {{"Sticker.Items.Book",
                std::string(R"({"bookData":{"isMainBook":)") + (isMain ? "true" : "false") +
                    R"(},"stickerSets":[],"backgrounds":[]})"}};
  return r;
}

// Main level 2 with three stickers, broken by `spoil`.
FixtureLevel Broken(const std::function<void(FixtureLevel&)>& spoil) {
  // The three stickers exist before spoil runs, so a case may change indices 0 to 2.
  FixtureLevel level = ThreeStickers(2);
  spoil(level);
  return level;
}

// One way of breaking main level 2, together with the text that the log must then contain.
struct BrokenCase {
  // Used as the suffix of the test's name, so it must be unique and made only of letters, digits
  // and underscores.
  const char* name;
  // Writes main level 2 broken into the fixture's content (level 1 is a good level).
  std::function<void(FixtureContent&)> breakLevel;
  // Matched as a part of the log, so it needs only the telling words and not the whole message.
  const char* reason;
};

// GameFixture is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BrokenLevel : public GameFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLevel, ShowsTheAlertAndLeadsBackToAPlayableLevel) {
  // Level 1 has to be written before the level is broken: the truncated case cuts its bytes in
  // half, and the alert leads back to it.
  content.Write(ThreeStickers(1));
  GetParam().breakLevel(content);
  Open(content.root(), "main", 2);

  // The level fails during Open, so the alert is already up here without further frames.
  ASSERT_TRUE(dialogs.IsOpen());
  const Platform::Dialogs::Dialog* d = dialogs.Current();
  EXPECT_EQ(d->title, "Oops");
  EXPECT_EQ(d->text, "Failed to load level. The game will redownload the level soon.");
  EXPECT_EQ(d->buttons, (std::vector<std::string>{"Ok"}));
  EXPECT_TRUE(logs.Contains("main 2 failed to load"));
  EXPECT_TRUE(logs.Contains(GetParam().reason)) << GetParam().reason;
  EXPECT_TRUE(logs.Contains("Cached content of main level 2"));
  ASSERT_NE(Controller(), nullptr);
  EXPECT_FALSE(Controller()->IsLevelLoaded());
  EXPECT_FALSE(Controller()->HasSimulationStarted());
  EXPECT_EQ(Controller()->MainBook(), nullptr);
  // The stage's children are counted after three more frames rather than straight after the
  // failure.
  Step(3);
  EXPECT_EQ(Controller()->stage->transform()->childCount(), 0) << "nothing half-built stays on the board";

  // Closing the alert is what changes the selection. After it, main level 1 must be selected and
  // running, though level 2 was the one asked for.
  ASSERT_TRUE(dialogs.Press("Ok"));
  Step(3);
  EXPECT_EQ(&Sticker::LevelSelection::SelectedMode(), &Sticker::LevelMode::Normal);
  EXPECT_EQ(Sticker::LevelSelection::SelectedLevel(), 1);
  ASSERT_NE(Controller(), nullptr);
  EXPECT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_EQ(Controller()->MaxPlacedStickersCount(), 3);
}

// The cases index stickers from 0 while the messages count from 1, so spoiling stickers[2] is
// reported as sticker 3. The slot number 1 given to the second sticker repeats the first one's,
// which makes two slots named Slot_1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevel,
    ::testing::Values(
        BrokenCase{"EmptyFile", [](FixtureContent& c) { c.WriteStageBytes("main", 2, ""); }, "is empty"},
        BrokenCase{"TruncatedFile",
                   [](FixtureContent& c) {
                     // Taken from the good level 1, so the beginning is valid and the damage lies
                     // in the missing half.
                     std::string good = c.ReadStageBytes("main", 1);
                     c.WriteStageBytes("main", 2, good.substr(0, good.size() / 2));
                   },
                   "damaged stage file"},
        BrokenCase{"NoMainBook",
                   [](FixtureContent& c) {
                     std::string bare = c.WriteBareBookTemplate();
                     // The record itself can be read and its template exists; the level fails only
                     // because its one book is not marked as main.
                     c.WriteStageBytes("main", 2, Larrow::WriteStageFile({BookRecord(bare, false)}));
                   },
                   "no main book"},
        BrokenCase{"MainBookWithoutPicture",
                   [](FixtureContent& c) {
                     std::string bare = c.WriteBareBookTemplate();
                     // This book has no stickers either, but the reason expected is the missing
                     // picture.
                     c.WriteStageBytes("main", 2, Larrow::WriteStageFile({BookRecord(bare, true)}));
                   },
                   "the main book has no picture"},
        BrokenCase{"UnknownTemplate",
                   [](FixtureContent& c) {
                     // The template is looked up by name under Items, and no fixture writes one
                     // called this.
                     c.WriteStageBytes("main", 2, Larrow::WriteStageFile({BookRecord("no_such_book", true)}));
                   },
                   "no template Items/no_such_book"},
        BrokenCase{"NotAStageFileAtAll",
                   [](FixtureContent& c) { c.WriteStageBytes("main", 2, std::string("\xff\xff\xff\xff\xff\xff", 6)); },
                   "damaged stage file"},
        BrokenCase{"NoStickers",
                   [](FixtureContent& c) {
                     // The stage is what is broken; a descriptor would be refused on its own count.
                     FixtureLevel level = ThreeStickers(2, 0);
                     level.writeDescriptor = false;
                     c.Write(level);
                   },
                   "main book has no stickers"},
        BrokenCase{"StickerWithoutOutline",
                   [](FixtureContent& c) { c.Write(Broken([](FixtureLevel& l) { l.stickers[2].noOutline = true; })); },
                   "sticker 3 of the main book has no outline"},
        BrokenCase{"TwoStickersShareASlot",
                   [](FixtureContent& c) { c.Write(Broken([](FixtureLevel& l) { l.stickers[2].slotOf = 0; })); },
                   "sticker 3 of the main book shares its slot with sticker 1"},
        BrokenCase{"TwoSlotsWithTheSameNumber",
                   [](FixtureContent& c) { c.Write(Broken([](FixtureLevel& l) { l.stickers[1].slotNumber = 1; })); },
                   "has two slots named 'Slot_1'"},
        BrokenCase{"ColliderOfNoArea",
                   [](FixtureContent& c) { c.Write(Broken([](FixtureLevel& l) { l.stickers[1].flatCollider = true; })); },
                   "sticker 2 of the main book has a collider of no area"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(GameFixture, MissingStageFileOfAnotherModeAlertsToo) {
  content.Write(ThreeStickers(1));
  // Only a main level is on disk, so the premium stage file is missing altogether rather than
  // damaged.
  Open(content.root(), "premium", 4);
  ASSERT_TRUE(dialogs.IsOpen());
  EXPECT_EQ(dialogs.Current()->title, "Oops");
  EXPECT_TRUE(logs.Contains("no stage file Levels/premium/level_4.txt"));
}

TEST_F(GameFixture, LevelWithoutDescriptorStartsWithTheDefaultCamera) {
  FixtureLevel level = ThreeStickers();
  // A picture much larger than the default view, so the checks below show that the camera does not
  // adapt to it when there is no descriptor.
  level.pictureSize = {24, 32};
  level.writeDescriptor = false;
  level.secretGifts = {1};
  Open(level);
  ASSERT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_FALSE(Controller()->Metadata().has_value());
  EXPECT_TRUE(logs.Contains("No descriptor for main level 1"));
  EXPECT_FALSE(logs.Contains("Level Started")) << "no analytics without a descriptor";
  Engine::Camera* camera = Controller()->MainCamera();
  EXPECT_FLOAT_EQ(camera->transform()->position().x, 0);
  EXPECT_FLOAT_EQ(camera->transform()->position().y, 0);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 9);
  // The missing descriptor costs the analytics and the camera placement, but the level can still
  // be played to its end.
  EXPECT_EQ(PlayToWin(), 3);
}

TEST_F(GameFixture, DescriptorPlacesTheCamera) {
  FixtureLevel level = ThreeStickers();
  level.pictureSize = {24, 32};
  // Position and size differ from the defaults of 0, 0 and 9, so a descriptor that was ignored
  // would be noticed.
  level.camera.startingCamera = {1.5f, -2, 0};
  level.camera.startingOrthoSize = 7;
  Open(level);
  Engine::Camera* camera = Controller()->MainCamera();
  EXPECT_FLOAT_EQ(camera->transform()->position().x, 1.5f);
  EXPECT_FLOAT_EQ(camera->transform()->position().y, -2);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
  EXPECT_TRUE(logs.Contains("Level Started: 1"));
}

struct WrapCase {
  int level;
  // Tells the two files apart: 2 stickers mean level 1's file was played and 3 mean level 2's.
  int stickers;  // of the stage file it plays
};

class MainLevelWrap : public GameFixture, public ::testing::WithParamInterface<WrapCase> {};

// Main levels 1 and 2 exist with 2 and 3 stickers; later numbers repeat them.
TEST_P(MainLevelWrap, PlaysTheStageFileOfItsPlaceInTheChapter) {
  content.Write(ThreeStickers(1, 2));
  content.Write(ThreeStickers(2, 3));
  Open(content.root(), "main", GetParam().level);
  ASSERT_FALSE(dialogs.IsOpen());
  // The level keeps the number that was asked for; only the stage file behind it repeats.
  EXPECT_EQ(Controller()->CurrentLevel(), GetParam().level);
  EXPECT_EQ(Controller()->MaxPlacedStickersCount(), GetParam().stickers);
}

// With two files, level n plays file (n - 1) % 2 + 1. Level 4 gives 3 % 2 + 1 = 2, hence 3
// stickers, and level 101 gives 100 % 2 + 1 = 1, hence 2.
INSTANTIATE_TEST_SUITE_P(Cases, MainLevelWrap,
                         ::testing::Values(WrapCase{1, 2}, WrapCase{2, 3}, WrapCase{3, 2}, WrapCase{4, 3},
                                           WrapCase{101, 2}));

TEST_F(GameFixture, OtherModesDoNotWrap) {
  content.Write(ThreeStickers(1, 2));
  // Hard level 3 stays 3 although no hard file exists, so a missing one is not replaced by an
  // earlier level.
  EXPECT_EQ(Sticker::LevelLoader::StageFileLevel(Sticker::LevelMode::Hard, 3), 3);
  // The main chapter's levels are counted from the content folder, so the root is set before
  // asking. One file is found, and main level 3 then maps to 1.
  Engine::Resources::SetRoot(content.root());
  EXPECT_EQ(Sticker::LevelLoader::MainChapterLevelCount(), 1);
  EXPECT_EQ(Sticker::LevelLoader::StageFileLevel(Sticker::LevelMode::Normal, 3), 1);
}

}  // namespace
}  // namespace BoardControllerTest

namespace BoardControllerTest {
namespace {

// What the first frame draws is decoded by the time the level is loaded: the pictures of the
// backgrounds, every slot's plain look and the outlines of the first three stickers the tray
// offers (a build sticker is never offered). Every other sticker picture waits for the
// background queue, which hands it over when it is first drawn.
TEST_F(GameFixture, LoadingDecodesWhatTheFirstFrameDrawsAndLeavesTheRestForLater) {
  FixtureLevel level;
  for (int i = 0; i < 6; ++i) level.stickers.push_back(FixtureSticker::At({-3.0f + 1.2f * i, 2}));
  level.stickers[1].build = true;
  content.Write(level);
  Engine::Resources::SetRoot(content.root());
  // A bare stage without a game screen: no frame is drawn here, so whatever is decoded was decoded
  // by the load itself.
  auto* stage = Engine::GameObject::Create("Stage")->AddComponent<Larrow::Stage>();
  std::string error;
  ASSERT_TRUE(Sticker::LevelLoader::Load(*stage, Sticker::LevelMode::Normal, 1, &error)) << error;

  const Sticker::Items::Book* main = nullptr;
  for (const Sticker::Items::Book* book : stage->gameObject()->GetComponentsInChildren<Sticker::Items::Book>(true))
    if (book->bookData.isMainBook) main = book;
  ASSERT_NE(main, nullptr);
  ASSERT_FALSE(main->backgrounds.empty());
  EXPECT_TRUE(main->backgrounds[0]->SpriteNone()->texture()->decoded());
  EXPECT_TRUE(main->backgrounds[0]->SpriteFullColored()->texture()->decoded());
  // Sticker 1 is the build sticker and is passed over, so the first three offered are 0, 2 and 3.
  const std::set<size_t> offered = {0, 2, 3};
  ASSERT_EQ(main->stickerSets.size(), 6u);
  for (size_t i = 0; i < main->stickerSets.size(); ++i) {
    const Sticker::Items::StickerSet& set = main->stickerSets[i];
    EXPECT_TRUE(set.white->texture()->decoded()) << "sticker " << i;
    // Checked both ways: an offered outline must be decoded, and any other must still be waiting.
    EXPECT_EQ(set.outline->texture()->decoded(), offered.count(i) == 1) << "sticker " << i;
    EXPECT_FALSE(set.color->texture()->decoded()) << "sticker " << i;
  }
  // Whenever it is read, a picture left for later is whole.
  const Engine::Texture& later = *main->stickerSets[5].color->texture();
  // Reading a pixel has to give the real picture even though nothing has drawn it. The middle and
  // the corner must match and be opaque, which a half-filled picture would not satisfy.
  EXPECT_EQ(later.GetPixel(later.width() / 2, later.height() / 2), later.GetPixel(0, 0));
  EXPECT_EQ(later.GetPixel(0, 0).a, 1.0f);
}

}  // namespace
}  // namespace BoardControllerTest
