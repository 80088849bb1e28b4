/*
 * Writes small playable levels into a private temporary folder and removes it afterwards. Write()
 * first turns each sticker into textures, a slot node and one or two set entries, grouped by the
 * book it lies on. It then writes one item template per book, packs all book entries into a single
 * stage file, and adds a descriptor if the level wants one. Names come from a counter in the
 * instance, so several levels can share one folder without overwriting each other's templates.
 */
#include "fixture_content.h"

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "board/stage/stage_file.h"
#include "engine/json/json.h"
#include "engine/render/texture.h"

namespace BoardControllerTest {

using Engine::Json;
using Engine::Vector2;

namespace {

namespace fs = std::filesystem;

// An unknown mode makes at() throw. This is reached only when a descriptor is written, after the
// textures, templates and stage file are already on disk.
std::string DescriptorFolder(const std::string& mode) {
  static const std::map<std::string, std::string> folders = {
      {"main", "Metadata/"},          {"premium", "Metadata/Premiums/"}, {"collection", "Metadata/Collections/"},
      {"daily", "Metadata/Dailies/"}, {"hard", "Metadata/Hards/"},       {"vip", "Metadata/Vips/"}};
  return folders.at(mode);
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps the bytes exactly as given, which matters for stage files as well as for
  // text.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

Json Vec(std::initializer_list<double> v) {
  Json a = Json::Array();
  for (double x : v) a.Push(x);
  return a;
}

// Places the node at z 0 with identity rotation and unit scale, so sizes given in world units stay
// true through the hierarchy.
Json Node(const std::string& name, Vector2 at, Json components, Json children = Json::Array()) {
  return Json::Object({{"name", name},
                       {"active", true},
                       {"position", Vec({at.x, at.y, 0})},
                       {"rotation", Vec({0, 0, 0, 1})},
                       {"scale", Vec({1, 1, 1})},
                       {"tag", "Untagged"},
                       {"layer", 0},
                       {"components", std::move(components)},
                       {"children", std::move(children)}});
}

Json SpriteRef(const std::string& texture) {
  return Json::Object({{"texture", texture}, {"pivot", Vec({0.5, 0.5})}, {"ppu", FixtureContent::kPpu}});
}

Json Renderer(const std::string& texture, int order) {
  return Json::Object({{"type", "Engine.SpriteRenderer"},
                       {"sprite", SpriteRef(texture)},
                       {"color", Vec({1, 1, 1, 1})},
                       {"sortingLayer", "Default"},
                       {"sortingOrder", order}});
}

// The corners run counter-clockwise around the node's origin: size (2, 1) gives (-1, -0.5), (1,
// -0.5), (1, 0.5), (-1, 0.5). With a height of 0 all four fall on one line, which is how a flat
// collider is made.
Json BoxCollider(Vector2 size, bool trigger) {
  const double x = size.x / 2, y = size.y / 2;
  Json path = Json::Array({Vec({-x, -y}), Vec({x, -y}), Vec({x, y}), Vec({-x, y})});
  return Json::Object(
      {{"type", "Engine.PolygonCollider2D"}, {"paths", Json::Array({path})}, {"isTrigger", trigger}});
}

// Cycles through seven colours, so neighbouring stickers differ and sticker 7 looks like sticker
// 0. Index 0 gives red 0.4, green 0.9, blue 0.7.
Engine::Color Hue(int i) {
  const float t = static_cast<float>(i % 7) / 7.0f;
  return {0.4f + 0.6f * t, 0.9f - 0.5f * t, 0.3f + 0.4f * (1 - t), 1};
}

}  // namespace

FixtureContent::FixtureContent() {
  // The serial separates fixtures within one process and the process id separates test processes
  // running side by side.
  static std::atomic<int> serial{0};
  root_ = fs::temp_directory_path() /
          ("board_controller_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  // A process id can come round again, so leftovers under the same name are cleared first.
  fs::remove_all(root_);
  fs::create_directories(root_);
}

FixtureContent::~FixtureContent() {
  // The overload with an error code doesn't throw on a failed removal; an exception leaving a
  // destructor would end the whole test run.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// Rounds to the nearest pixel at 20 pixels per unit and keeps at least one: size 1 gives 20
// pixels, size 0.01 gives 1. The returned name has no extension and goes straight into a sprite
// reference.
std::string FixtureContent::WriteTexture(const std::string& name, Vector2 size, Engine::Color color) {
  const int w = std::max(1, static_cast<int>(size.x * kPpu + 0.5f));
  const int h = std::max(1, static_cast<int>(size.y * kPpu + 0.5f));
  Engine::Texture texture(w, h);
  texture.Fill(color);
  fs::create_directories((root_ / name).parent_path());
  std::string why;
  texture.SavePNG(root_ / (name + ".png"), &why);
  return name;
}

std::string FixtureContent::Write(const FixtureLevel& level) {
  // The counter is shared with WriteBareBookTemplate, so a level followed by a bare book gives
  // fixture_0 and bare_1.
  const std::string name = "fixture_" + std::to_string(counter_++);
  std::map<std::string, Json> slotsByBook;  // book id ("" main) -> children
  std::map<std::string, Json> setsByBook;
  std::map<std::string, int> highOrder;
  slotsByBook[""] = Json::Array();
  setsByBook[""] = Json::Array();
  // Gives every declared book its arrays up front, so a book without stickers still gets valid
  // empty lists. A sticker's onBook must name one of these ids, because only declared books are
  // written at the end.
  for (const FixtureNestedBook& n : level.nested) {
    slotsByBook[n.id] = Json::Array();
    setsByBook[n.id] = Json::Array();
  }

  auto folderOf = [&](const std::string& book) { return "Items/" + (book.empty() ? name : name + "_" + book); };
  // Names a slot as seen from a given book. With a nested book "page", its third sticker is
  // "Slot_3" from within that book and "@page/Slot_3" from the main one; a main slot seen from
  // "page" starts with "@main/". The index isn't range-checked, so reveals and slotOf must hold
  // valid sticker indices.
  auto slotRef = [&](int i, const std::string& fromBook) {
    const std::string& on = level.stickers[i].onBook;
    const std::string local = "Slot_" + std::to_string(level.stickers[i].slotNumber.value_or(i + 1));
    return on == fromBook ? local : "@" + (on.empty() ? std::string("main") : on) + "/" + local;
  };

  for (int i = 0; i < static_cast<int>(level.stickers.size()); ++i) {
    const FixtureSticker& s = level.stickers[i];
    const int order = s.sortingOrder.value_or(i + 1);
    const std::string folder = folderOf(s.onBook);
    const std::string n = std::to_string(i + 1);
    // Only the width decides whether an outline size was given.
    const Vector2 outline = s.outlineSize.x > 0 ? s.outlineSize : s.size;
    const std::string white = WriteTexture(folder + "/sticker_" + n + "_white", s.size, Engine::Color::white());
    const std::string color = WriteTexture(folder + "/sticker_" + n + "_color", s.size, Hue(i));
    const std::string outlineTex = WriteTexture(folder + "/sticker_" + n + "_outline", outline, Hue(i));
    const Vector2 colliderSize = s.flatCollider ? Vector2{s.size.x, 0} : s.size;
    slotsByBook[s.onBook].Push(Node("Slot_" + std::to_string(s.slotNumber.value_or(i + 1)), s.position,
                                    Json::Array({Renderer(white, order),
                                                 Json::Object({{"type", "Sticker.Items.StickerSlot"},
                                                               {"section", ""},
                                                               {"arrowXOffset", 0},
                                                               {"arrowYOffset", 0}}),
                                                 BoxCollider(colliderSize, true)})));
    // A book's highest order starts at 0 through the map's default, so a book without stickers
    // reports 0 and negative orders don't lower it.
    highOrder[s.onBook] = std::max(highOrder[s.onBook], order);

    // Built anew for each book, because the slot references inside depend on which book holds the
    // set.
    auto setFor = [&](const std::string& book) {
      Json reveals = Json::Array();
      for (int r : s.reveals) reveals.Push(slotRef(r, book));
      const std::string slot = slotRef(s.slotOf.value_or(i), book);
      return Json::Object({{"stickerSlot", slot},
                           {"collider", slot},
                           {"white", SpriteRef(white)},
                           {"outline", s.noOutline ? Json(nullptr) : SpriteRef(outlineTex)},
                           {"color", SpriteRef(color)},
                           {"final", nullptr},
                           {"stickersToReveal", reveals},
                           {"nestedBook", s.opens.empty() ? Json(nullptr) : Json(s.opens)},
                           {"isBuildSticker", s.build}});
    };
    // The main book lists the sets of all stickers in index order, including those lying on nested
    // books. A nested book repeats just its own stickers, with local references.
    setsByBook[""].Push(setFor(""));
    if (!s.onBook.empty()) setsByBook[s.onBook].Push(setFor(s.onBook));
  }

  std::vector<Larrow::StageRecord> records;
  // Must run after the sticker loop, since it reads the slots, sets and highest order gathered
  // there.
  auto writeBook = [&](const std::string& book, Vector2 picture, bool isMain) {
    const std::string folder = folderOf(book);
    const std::string none = WriteTexture(folder + "/background_none", picture, {0.95f, 0.95f, 0.9f, 1});
    const std::string full = WriteTexture(folder + "/background_color", picture, {0.6f, 0.8f, 0.95f, 1});
    // The background draws at order 0, beneath stickers whose default orders start at 1.
    Json background = Node("Background", {},
                           Json::Array({Renderer(none, 0), Json::Object({{"type", "Sticker.Background"},
                                                                         {"spriteNone", SpriteRef(none)},
                                                                         {"spriteFullColored", SpriteRef(full)}})}));
    Json children = Json::Array({background});
    for (const Json& slot : slotsByBook[book].Elements()) children.Push(slot);
    // The template name must match the file name under Items and the name in the stage record.
    const std::string templateName = book.empty() ? name : name + "_" + book;
    Json root = Node(templateName, {},
                     Json::Array({Json::Object({{"type", "Sticker.Items.Book"}}), BoxCollider(picture, true)}),
                     children);
    WriteFile(root_ / ("Items/" + templateName + ".json"), root.Dump());

    Json entry = Json::Object({{"bookData", Json::Object({{"borderWidth", 0}, {"isMainBook", isMain}})},
                               {"content", Json::Object({{"comicStrips", Json::Array()},
                                                         {"highSortingOrder", highOrder[book]}})},
                               {"stickerSets", setsByBook[book]},
                               {"backgrounds", Json::Array({"Background"})},
                               {"nestedForeignStickers", Json::Array()}});
    Larrow::StageRecord record;
    record.templateName = templateName;
    record.id = book.empty() ? "main" : book;
    record.entries = {{"Sticker.Items.Book", entry.Dump()}};
    records.push_back(record);
  };
  // The main book goes first, so its record leads the stage file.
  writeBook("", level.pictureSize, true);
  for (const FixtureNestedBook& n : level.nested) writeBook(n.id, n.pictureSize, false);
  WriteStageBytes(level.mode, level.level, Larrow::WriteStageFile(records));

  if (level.writeDescriptor) {
    int count = 0;
    // Build stickers don't count: three stickers of which one is a build sticker give a count of
    // 2.
    for (const FixtureSticker& s : level.stickers) count += s.build ? 0 : 1;
    Json gifts = Json::Array();
    for (int g : level.secretGifts) gifts.Push(g);
    const auto& c = level.camera;
    Json descriptor = Json::Object(
        {{"levelNumber", level.level},
         {"title", "Fixture " + name},
         {"stickerCount", count},
         {"secretGifts", gifts},
         {"cameraData", Json::Object({{"startingCamera", Vec({c.startingCamera.x, c.startingCamera.y, -10})},
                                      {"startingOrthoSize", c.startingOrthoSize},
                                      {"isCustomZoom", c.isCustomZoom},
                                      {"zoomOutMax", c.zoomOutMax}})},
         {"collectibles", Json::Array()}});
    WriteFile(root_ / (DescriptorFolder(level.mode) + "level_" + std::to_string(level.level) + ".json"),
              descriptor.Dump());
  }
  return name;
}

// Takes the bytes unchecked, so a test can replace the stage file made by Write with content of
// its own. It writes to the same path that ReadStageBytes reads.
void FixtureContent::WriteStageBytes(const std::string& mode, int level, const std::string& bytes) {
  WriteFile(root_ / ("StreamingAssets/Levels/" + mode + "/level_" + std::to_string(level) + ".txt"), bytes);
}

// A file that can't be opened gives an empty string, the same result as an empty file.
std::string FixtureContent::ReadStageBytes(const std::string& mode, int level) const {
  std::ifstream in(root_ / ("StreamingAssets/Levels/" + mode + "/level_" + std::to_string(level) + ".txt"),
                   std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes the template alone, with no stage file or descriptor, so the result can't be opened as a
// level by itself.
std::string FixtureContent::WriteBareBookTemplate() {
  const std::string name = "bare_" + std::to_string(counter_++);
  Json root = Node(name, {}, Json::Array({Json::Object({{"type", "Sticker.Items.Book"}})}));
  WriteFile(root_ / ("Items/" + name + ".json"), root.Dump());
  return name;
}

}  // namespace BoardControllerTest
