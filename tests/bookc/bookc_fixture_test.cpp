/*
 * Runs bookc once on the tiny_house book and checks the folder it wrote. The tests only read this
 * shared output: they go from the stage records to the JSON of an entry, from there to a sprite's
 * texture path and on to the PNG. Expected places are given in picture pixels with y down, while
 * the output uses units of 100 pixels with y up and the origin in the middle of the picture, so
 * most geometry checks convert first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/stage/stage_file.h"
#include "bookc_test_support.h"
#include "geometry.h"

using BookcTest::ReadJson;
using BookcTest::ReadPng;
using Bookc::Image;
using Bookc::Point;
using Bookc::Polygon;
using Engine::Json;

namespace {

// The fixture's pictures: book.svg is 600 x 800, nested_window.svg 400 x 400.
struct FixtureSticker {
  int number;
  const char* templateName;
  Point centre;  // middle of its bounds; picture pixels, y down
  double pictureW, pictureH;
  Point inside, justOutside;  // picture pixels inside it and just past its edge
};
// Stickers 1 to 3 belong to the main book, 4 and 5 to the nested one. Numbers run on across the
// books and start at 1, so sticker n has index n - 1 in the main book's list.
const FixtureSticker kStickers[] = {
    {1, "tiny_house", {200, 480}, 600, 800, {200, 480}, {310, 480}},
    {2, "tiny_house", {435, 275}, 600, 800, {385, 300}, {480, 220}},  // the middle of an L is outside it
    {3, "tiny_house", {200, 650}, 600, 800, {200, 650}, {200, 728}},
    {4, "tiny_house_window", {110, 100}, 400, 400, {110, 100}, {110, 160}},
    {5, "tiny_house_window", {280, 280}, 400, 400, {280, 280}, {280, 338}},
};

// Returns a reference into node, so the caller has to keep the parsed document in a variable for
// as long as it uses the child.
const Json& Child(const Json& node, const std::string& name) {
  for (const Json& child : node.Get("children"))
    if (child.GetString("name") == name) return child;
  ADD_FAILURE() << "no child " << name;
  // A missing child is recorded as a failure without ending the test. The static null value gives
  // the caller something valid to refer to.
  static const Json none;
  return none;
}

// Works like Child, but finds a component by its type; some callers use it only to check that the
// component exists.
const Json& ComponentOf(const Json& node, const std::string& type) {
  for (const Json& component : node.Get("components"))
    if (component.GetString("type") == type) return component;
  ADD_FAILURE() << node.GetString("name") << " has no " << type;
  static const Json none;
  return none;
}

std::vector<Polygon> Paths(const Json& collider) {
  std::vector<Polygon> paths;
  for (const Json& path : collider.Get("paths")) {
    Polygon polygon;
    // Each point is an [x, y] pair relative to the slot, not to the picture.
    for (const Json& p : path) polygon.push_back({p[0].AsDouble(), p[1].AsDouble()});
    paths.push_back(polygon);
  }
  return paths;
}

// The pixel of a sprite image that its pivot marks.
Point PivotPixel(const Json& sprite, const Image& image) {
  // The pivot is a fraction measured from the bottom left, while image rows count from the top. A
  // pivot y of 0.25 in an image 200 pixels high marks row 150.
  return {sprite.Get("pivot")[0].AsDouble() * image.width, (1.0 - sprite.Get("pivot")[1].AsDouble()) * image.height};
}

class TinyHouse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = std::make_unique<BookcTest::ScratchFolder>("tiny_house");
    std::string err;
    // Keeps the exit status and the error text and asserts nothing yet. SetUp checks them before
    // each test, so a failed run is reported with its message instead of as missing files.
    status_ = BookcTest::RunBookc({"--out", out().string(), BookcTest::TinyHouse().string()}, &err);
    errors_ = err;
  }
  // Gives up the folder after the last test of the suite, not at program exit when the other
  // statics go.
  static void TearDownTestSuite() { scratch_.reset(); }
  void SetUp() override { ASSERT_EQ(status_, 0) << errors_; }

  static std::filesystem::path out() { return scratch_->path() / "content"; }
  static Json Template(const std::string& name) { return ReadJson(out() / "Items" / (name + ".json")); }
  // The stage file is binary despite its .txt name. A read error is recorded as a failure that
  // does not stop the test, since a function with a return value cannot use the ASSERT macros.
  static std::vector<Larrow::StageRecord> Stage() {
    std::string error;
    auto records = Larrow::ReadStageFile(BookcTest::ReadBytes(out() / "StreamingAssets/Levels/main/level_1.txt"), &error);
    EXPECT_TRUE(records) << error;
    return records ? *records : std::vector<Larrow::StageRecord>{};
  }
  // An entry's key is a component type and its value is JSON text. Text that cannot be parsed
  // becomes a null value, so the caller's own expectations fail and nothing is thrown here.
  static Json Entry(const Larrow::StageRecord& record, const std::string& key) {
    for (const auto& entry : record.entries)
      if (entry.key == key) return Json::Parse(entry.value).value_or(Json());
    ADD_FAILURE() << record.id << " has no entry " << key;
    return Json();
  }

  static inline std::unique_ptr<BookcTest::ScratchFolder> scratch_;
  // Starts as a failure, so no test passes unless bookc really ran.
  static inline int status_ = -1;
  static inline std::string errors_;
};

TEST_F(TinyHouse, WritesEveryOutput) {
  std::vector<std::string> expected = {".bookc_files",
                                       "Items/tiny_house.json",
                                       "Items/tiny_house/background_color.png",
                                       "Items/tiny_house/background_none.png"};
  // Every sticker gets three looks; only sticker 3 has a fourth, the final one added below.
  for (int n : {1, 2, 3})
    for (const char* look : {"color", "outline", "white"})
      expected.push_back("Items/tiny_house/sticker_" + std::to_string(n) + "_" + look + ".png");
  expected.push_back("Items/tiny_house/sticker_3_final.png");
  expected.push_back("Items/tiny_house/thumb_color.png");
  expected.push_back("Items/tiny_house/thumb_white.png");
  expected.push_back("Items/tiny_house_window.json");
  expected.push_back("Items/tiny_house_window/background_color.png");
  expected.push_back("Items/tiny_house_window/background_none.png");
  for (int n : {4, 5})
    for (const char* look : {"color", "outline", "white"})
      expected.push_back("Items/tiny_house_window/sticker_" + std::to_string(n) + "_" + look + ".png");
  expected.push_back("Metadata/level_1.json");
  expected.push_back("StreamingAssets/Levels/main/level_1.txt");
  // The list is built by group and then brought into byte order, where "tiny_house.json" comes
  // before "tiny_house/". Comparing whole lists also catches files that should not be there.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(BookcTest::ListFiles(out()), expected);
}

TEST_F(TinyHouse, DescriptorCountsPlacedStickersOnly) {
  const Json d = ReadJson(out() / "Metadata/level_1.json");
  EXPECT_EQ(d.GetInt("levelNumber"), 1);
  EXPECT_EQ(d.GetString("title"), "Tiny House");
  EXPECT_EQ(d.GetString("thumbnailWhite"), "Items/tiny_house/thumb_white");
  EXPECT_EQ(d.GetString("thumbnailColored"), "Items/tiny_house/thumb_color");
  EXPECT_EQ(d.GetInt("stickerCount"), 4);  // five stickers, one of them a build sticker
  EXPECT_EQ(d.GetInt("keyUnlockPrice"), 0);
  // The gift stays a sticker number counted from 1; it is not turned into an index.
  EXPECT_EQ(d.Get("secretGifts"), Json::Array({2}));
  const Json& camera = d.Get("cameraData");
  EXPECT_DOUBLE_EQ(camera.Get("startingCamera")[0].AsDouble(), 0.5);
  EXPECT_DOUBLE_EQ(camera.Get("startingCamera")[1].AsDouble(), -0.25);
  EXPECT_DOUBLE_EQ(camera.GetDouble("startingOrthoSize"), 6);
  EXPECT_TRUE(camera.GetBool("isCustomZoom"));
  EXPECT_DOUBLE_EQ(camera.GetDouble("zoomOutMax"), 8);
  EXPECT_TRUE(d.Get("collectibles").IsArray());
}

TEST_F(TinyHouse, StageHoldsTheMainBookThenTheNestedBook) {
  const auto records = Stage();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].templateName, "tiny_house");
  EXPECT_EQ(records[0].id, "main");
  EXPECT_EQ(records[1].templateName, "tiny_house_window");
  EXPECT_EQ(records[1].id, "window");
  for (const auto& record : records) {
    EXPECT_EQ(record.position, (std::array<float, 3>{0, 0, 0}));
    // The identity rotation, with w as the last of the four numbers.
    EXPECT_EQ(record.rotation, (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(record.scale, (std::array<float, 3>{1, 1, 1}));
  }

  const Json main = Entry(records[0], "Sticker.Items.Book");
  EXPECT_TRUE(main.Get("bookData").GetBool("isMainBook"));
  EXPECT_DOUBLE_EQ(main.Get("bookData").GetDouble("borderWidth"), 0.12);
  EXPECT_EQ(main.Get("content").Get("comicStrips"), Json::Array({Json::Object({{"section", "intro"}})}));
  // Counts only the drawing orders of the book's own three stickers, although its list below has
  // five. The nested book has 2 for the same reason.
  EXPECT_EQ(main.Get("content").GetInt("highSortingOrder"), 3);
  EXPECT_EQ(main.Get("backgrounds"), Json::Array({"Background"}));

  // The main book lists every sticker of the level; the list position is the sticker index.
  const Json& sets = main.Get("stickerSets");
  ASSERT_EQ(sets.Size(), 5u);
  // A slot in another book is written as "@", the id of that book's stage record, and the slot
  // name.
  const char* slots[] = {"Slot_1", "Slot_2", "Slot_3", "@window/Slot_4", "@window/Slot_5"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(sets[i].GetString("stickerSlot"), slots[i]) << i;
    EXPECT_EQ(sets[i].GetString("collider"), slots[i]) << i;
    // Index 0 is sticker 1, the build sticker that the descriptor leaves out of its count of four.
    EXPECT_EQ(sets[i].GetBool("isBuildSticker"), i == 0) << i;
    EXPECT_EQ(sets[i].Get("final").IsNull(), i != 2) << i;
  }
  // The name is the id of the second stage record, which is how a sticker leads to the book inside
  // it.
  EXPECT_EQ(sets[2].GetString("nestedBook"), "window");
  EXPECT_TRUE(sets[0].Get("nestedBook").IsNull());
  // The same link is written twice: with the book's prefix in the main list, and as plain "Slot_5"
  // in the nested book's own list.
  EXPECT_EQ(sets[3].Get("stickersToReveal"), Json::Array({"@window/Slot_5"}));
  EXPECT_EQ(sets[1].Get("color").GetString("texture"), "Items/tiny_house/sticker_2_color");
  // The texture stays in the nested template's folder even when the main book refers to it.
  EXPECT_EQ(sets[4].Get("outline").GetString("texture"), "Items/tiny_house_window/sticker_5_outline");
  // 100 pixels per unit, the same scale that the position checks below divide by.
  EXPECT_DOUBLE_EQ(sets[4].Get("outline").GetDouble("ppu"), 100);

  const Json options = Entry(records[0], "Sticker.Items.LevelOptions");
  EXPECT_EQ(options.GetString("snapMode"), "distance");
  EXPECT_FALSE(options.GetBool("reverse"));

  // A nested book lists its own stickers, referring to its own slots.
  const Json nested = Entry(records[1], "Sticker.Items.Book");
  EXPECT_FALSE(nested.Get("bookData").GetBool("isMainBook"));
  const Json& own = nested.Get("stickerSets");
  ASSERT_EQ(own.Size(), 2u);
  EXPECT_EQ(own[0].GetString("stickerSlot"), "Slot_4");
  EXPECT_EQ(own[0].Get("stickersToReveal"), Json::Array({"Slot_5"}));
  EXPECT_EQ(own[1].GetString("stickerSlot"), "Slot_5");
  EXPECT_EQ(nested.Get("content").GetInt("highSortingOrder"), 2);
}

TEST_F(TinyHouse, SlotsSitOnTheirStickersInDrawingOrder) {
  for (const FixtureSticker& s : kStickers) {
    const Json root = Template(s.templateName);
    const Json& slot = Child(root, "Slot_" + std::to_string(s.number));
    const Json& position = slot.Get("position");
    // Sticker 2 has its middle at (435, 275) in a 600 x 800 picture, which gives x = (435 - 300) /
    // 100 = 1.35 and y = (400 - 275) / 100 = 1.25.
    EXPECT_NEAR(position[0].AsDouble(), (s.centre.x - s.pictureW / 2) / 100, 0.01) << s.number;
    EXPECT_NEAR(position[1].AsDouble(), (s.pictureH / 2 - s.centre.y) / 100, 0.01) << s.number;
    // The drawing order starts again in each book, so stickers 4 and 5 get 1 and 2.
    const int order = s.number <= 3 ? s.number : s.number - 3;
    EXPECT_EQ(ComponentOf(slot, "Engine.SpriteRenderer").GetInt("sortingOrder"), order) << s.number;
    EXPECT_EQ(ComponentOf(slot, "Sticker.Items.StickerSlot").GetString("section"),
              s.number == 2 || s.number == 3 ? "intro" : "")
        << s.number;
  }
  const Json root = Template("tiny_house");
  const Json& background = Child(root, "Background");
  EXPECT_EQ(ComponentOf(background, "Engine.SpriteRenderer").GetInt("sortingOrder"), 0);
  EXPECT_EQ(ComponentOf(background, "Engine.SpriteRenderer").Get("sprite").GetString("texture"),
            "Items/tiny_house/background_none");
  EXPECT_EQ(ComponentOf(background, "Sticker.Background").Get("spriteFullColored").GetString("texture"),
            "Items/tiny_house/background_color");
  // Called only for the failure these two record when the component is missing from the root.
  ComponentOf(root, "Sticker.Items.Book");
  ComponentOf(root, "Sticker.Items.LevelOptions");
}

TEST_F(TinyHouse, CollidersFollowEachStickersOwnShape) {
  for (const FixtureSticker& s : kStickers) {
    const Json root = Template(s.templateName);
    const Json& slot = Child(root, "Slot_" + std::to_string(s.number));
    const std::vector<Polygon> paths = Paths(ComponentOf(slot, "Engine.PolygonCollider2D"));
    ASSERT_FALSE(paths.empty()) << s.number;
    const Point origin{slot.Get("position")[0].AsDouble(), slot.Get("position")[1].AsDouble()};
    // Turns a picture pixel into collider space by subtracting the slot's position. For sticker 2
    // the pixel (385, 300) is (0.85, 1.00) in the picture and (-0.5, -0.25) from the slot.
    auto local = [&](Point px) {
      return Point{(px.x - s.pictureW / 2) / 100 - origin.x, (s.pictureH / 2 - px.y) / 100 - origin.y};
    };
    // The even-odd rule looks at all paths together, so a point within a hole counts as outside.
    EXPECT_TRUE(Bookc::ContainsEvenOdd(paths, local(s.inside))) << s.number;
    EXPECT_FALSE(Bookc::ContainsEvenOdd(paths, local(s.justOutside))) << s.number;
  }
}

TEST_F(TinyHouse, ConcaveStickerKeepsItsNotch) {
  const Json root = Template("tiny_house");
  const Json& slot = Child(root, "Slot_2");
  const std::vector<Polygon> paths = Paths(ComponentOf(slot, "Engine.PolygonCollider2D"));
  // The points below are tested against a single outline, so the L must not come out in several
  // pieces.
  ASSERT_EQ(paths.size(), 1u);
  // The L runs x 350..420 down to y 330, then x 350..520 for y 330..400 (picture pixels);
  // its anchor is the middle of its bounds, (435, 275).
  auto local = [](double x, double y) { return Point{(x - 435) / 100, (275 - y) / 100}; };
  EXPECT_TRUE(Bookc::Contains(paths[0], local(385, 160)));  // top of the stem
  EXPECT_TRUE(Bookc::Contains(paths[0], local(510, 390)));  // end of the foot
  EXPECT_TRUE(Bookc::Contains(paths[0], local(425, 335)));  // just inside the inner corner
  EXPECT_FALSE(Bookc::Contains(paths[0], local(430, 320)));  // just inside the notch
  EXPECT_FALSE(Bookc::Contains(paths[0], local(500, 170)));
  EXPECT_GT(Bookc::SignedArea(paths[0]), 0) << "counter-clockwise with y up";
  // An L has six corners; the limit leaves room for a few extra points but not for a traced pixel
  // edge.
  EXPECT_LE(paths[0].size(), 12u) << "straight edges simplify to a few points";
}

TEST_F(TinyHouse, SlotLookIsWhiteWithTheNumberInTheMiddle) {
  // Held by value, because Get on the temporary returned by Entry would otherwise leave a dangling
  // reference.
  const Json sets = Entry(Stage()[0], "Sticker.Items.Book").Get("stickerSets");
  const Json& sprite = sets[2].Get("white");  // sticker 3: a circle of radius 72.5 px
  const Image slot = ReadPng(out() / (sprite.GetString("texture") + ".png"));
  const Point centre = PivotPixel(sprite, slot);
  int darkNear = 0, darkFar = 0;
  for (int y = 0; y < slot.height; ++y)
    for (int x = 0; x < slot.width; ++x) {
      const uint8_t* p = slot.px(x, y);
      // Counts only pixels that are at least half opaque and dark in the red channel; the white
      // face and the light rim are skipped.
      if (p[3] < 128 || p[0] > 110) continue;
      (std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) < 50 ? darkNear : darkFar)++;
    }
  // The number must be large enough to give over 400 dark pixels, and none may lie 50 pixels or
  // more from the middle.
  EXPECT_GT(darkNear, 400);
  EXPECT_EQ(darkFar, 0);
  // 60 pixels to the left is beyond the area of the number and still inside the circle's radius of
  // 72.5, so plain white is expected.
  const uint8_t* inside = slot.px(static_cast<int>(centre.x) - 60, static_cast<int>(centre.y));
  EXPECT_EQ(inside[3], 255);
  EXPECT_GE(inside[0], 250);
  // At 71 pixels the sample falls on the rim, just inside the edge.
  const uint8_t* rim = slot.px(static_cast<int>(centre.x) - 71, static_cast<int>(centre.y));
  EXPECT_GT(rim[3], 0);
  EXPECT_LT(rim[0], 235);
  EXPECT_GT(rim[0], 170) << "a light grey rim, not the dark outline of the drawing";
  EXPECT_EQ(slot.px(0, 0)[3], 0);
}

TEST_F(TinyHouse, TrayLookHasAWhiteBorderAndAShadow) {
  const Json sets = Entry(Stage()[0], "Sticker.Items.Book").Get("stickerSets");
  const Image tray = ReadPng(out() / (sets[2].Get("outline").GetString("texture") + ".png"));
  const Image color = ReadPng(out() / (sets[2].Get("color").GetString("texture") + ".png"));
  // The border and the shadow need room around the sticker, so the tray image is over 20 pixels
  // wider than the coloured one.
  EXPECT_GT(tray.width, color.width + 20);
  const Point c = PivotPixel(sets[2].Get("outline"), tray);
  // Offsets are in pixels from the pivot, which marks the sticker's middle in this larger image as
  // well; positive dy goes down.
  const auto at = [&](double dx, double dy) { return tray.px(static_cast<int>(c.x + dx), static_cast<int>(c.y + dy)); };
  EXPECT_EQ(at(0, 0)[0], 0xF4);  // the sticker's own yellow
  // 76 pixels is the radius of 72.5 plus 3.5.
  const uint8_t* border = at(-76, 0);  // 3.5 px beyond the drawn outline
  EXPECT_EQ(border[3], 255);
  EXPECT_GE(border[0], 250);
  const uint8_t* shadow = at(0, 83);  // below the border
  // The shadow is dark but only partly opaque, which sets it apart from both the border and the
  // empty background.
  EXPECT_GT(shadow[3], 5);
  EXPECT_LT(shadow[3], 160);
  EXPECT_LT(shadow[0], 40);
  EXPECT_EQ(at(0, -86)[3], 0) << "the shadow falls downwards";
}

TEST_F(TinyHouse, PicturesAndThumbnails) {
  const Image none = ReadPng(out() / "Items/tiny_house/background_none.png");
  const Image full = ReadPng(out() / "Items/tiny_house/background_color.png");
  ASSERT_EQ(none.width, 600);
  ASSERT_EQ(none.height, 800);
  // Sky #cfe8f7 washed 65% towards white; the coloured picture keeps it and shows stickers.
  EXPECT_NEAR(none.px(10, 10)[0], 238, 1);
  // The wash moves each channel 65% of the way to 255: green goes from 232 to 232 + 0.65 * 23 =
  // 246.95. The tolerance of 1 takes up the rounding.
  EXPECT_NEAR(none.px(10, 10)[1], 246, 1);
  EXPECT_NEAR(none.px(10, 10)[2], 252, 1);
  EXPECT_EQ(full.px(10, 10)[0], 0xCF);
  // The pixel (385, 200) lies in the stem of the L, which runs from x 350 to 420.
  EXPECT_EQ(full.px(385, 200)[0], 0x6A);  // sticker 2
  EXPECT_NEAR(none.px(385, 200)[0], 238, 1) << "no sticker in the uncoloured picture";

  const Image white = ReadPng(out() / "Items/tiny_house/thumb_white.png");
  const Image color = ReadPng(out() / "Items/tiny_house/thumb_color.png");
  // Thumbnails are 256 pixels high and keep the proportions: 600 * 256 / 800 = 192.
  EXPECT_EQ(white.height, 256);
  EXPECT_EQ(white.width, 192);
  EXPECT_EQ(color.width, 192);
  // Before play: the build sticker is in place, the others are white slots.
  EXPECT_NEAR(white.px(64, 150)[0], 0xE8, 4);
  // At the thumbnail's scale of 0.32 the pixel (123, 56) comes from about (384, 175), inside
  // sticker 2. It is still white here and coloured in the other thumbnail.
  EXPECT_GE(white.px(123, 56)[0], 245);
  EXPECT_NEAR(color.px(123, 56)[0], 0x6A, 4);
}

}  // namespace
