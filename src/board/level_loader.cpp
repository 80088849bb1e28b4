/*
 * Builds a playable stage from a level number. Load maps the number to a stage file and reads it,
 * and LoadStageText deserializes it, calling InstantiateTemplate for the items. The stage is then
 * readied and validated, and its pictures are decoded only if it passed. A failure at any of these
 * steps comes back as false with a reason, and once deserializing has begun the stage is cleared
 * as well.
 */
#include "board/level_loader.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/sticker_slot.h"
#include "board/level_pictures.h"
#include "board/ports/content_source.h"
#include "board/stage/item.h"
#include "board/stage/stage.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/game_object.h"
#include "engine/json/content_warnings.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "progression/model/chapter.h"
#include "progression/model/level_mode.h"

namespace Sticker {

namespace {

// Returns false so that a caller can report and leave in one statement. A null `error` drops the
// reason.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

Larrow::Item* NoItem(std::string* error, std::string why) {
  Fail(error, std::move(why));
  return nullptr;
}

// Square world units; a collider below this catches no drop.
constexpr float kLeastColliderArea = 1e-6f;

// The area its paths enclose, each path counted whole.
float ColliderArea(const Engine::PolygonCollider2D& collider) {
  float total = 0;
  for (int p = 0; p < collider.pathCount(); ++p) {
    const std::vector<Engine::Vector2>& path = collider.GetPath(p);
    float twice = 0;
    // Shoelace sum: the unit square gives 2, halved to 1 below. The modulo joins the last point to
    // the first, and the absolute value makes the winding direction irrelevant. A hole's path adds
    // to the total instead of reducing it.
    for (size_t i = 0; i < path.size(); ++i) {
      const Engine::Vector2& a = path[i];
      const Engine::Vector2& b = path[(i + 1) % path.size()];
      twice += a.x * b.y - b.x * a.y;
    }
    total += std::fabs(twice) / 2;
  }
  return total;
}

void Clear(Larrow::Stage& stage) {
  for (Engine::Transform* child : stage.transform()->children()) Engine::Destroy(child->gameObject());
}

}  // namespace

int LevelLoader::MainChapterLevelCount() {
  const LevelMode& main = LevelMode::Normal;
  if (const Orvo::Chapter* chapter = main.Chapter()) return chapter->LevelCount();
  int count = 0;
  std::error_code ec;
  // Stops at the first missing file: with files 1, 2, 3 and 5 the count is 3. A lookup error ends
  // the count in the same way.
  while (std::filesystem::is_regular_file(Engine::StreamingAssets::Path() / main.StageFilePath(count + 1), ec))
    ++count;
  return count;
}

int64_t LevelLoader::StageFileLevel(const LevelMode& mode, int64_t level) {
  // Only the main mode wraps; in other modes the level number is the file number, even past the
  // chapter's end.
  if (!(mode == LevelMode::Normal)) return level;
  return Orvo::Chapter::Wrap(level, MainChapterLevelCount());
}

Larrow::Item* LevelLoader::InstantiateTemplate(const std::string& templateName, Engine::Transform* parent,
                                               std::string* error, ContentSource* downloaded) {
  const std::string path = "Items/" + templateName;
  Engine::GameObject* go = nullptr;
  // The app's own template wins over a downloaded one of the same name. If it exists but cannot be
  // read or built, loading fails without trying the download.
  if (Engine::Resources::Exists(path)) {
    const Engine::ContentWarnings::Scope document(path + ".json");
    auto json = Engine::Resources::LoadJson(path);
    if (!json) return NoItem(error, "template " + path + " cannot be read");
    std::string why;
    go = Engine::Prefab::Instantiate(*json, parent, &why);
    if (!go) return NoItem(error, "template " + path + ": " + why);
  } else {
    if (!downloaded) return NoItem(error, "no template " + path + " in the app or in downloaded content");
    go = downloaded->InstantiateTemplate(templateName, parent, error);
    // The content source was handed `error` directly, so no reason is added here.
    if (!go) return nullptr;
  }
  auto* item = go->GetComponent<Larrow::Item>();
  if (!item) {
    // The object already hangs under `parent`, so it must be destroyed or a rejected template
    // would stay in the stage.
    Engine::Destroy(go);
    return NoItem(error, "template " + path + " is not a stage item");
  }
  return item;
}

bool LevelLoader::Load(Larrow::Stage& stage, const LevelMode& mode, int64_t level, std::string* error,
                       ContentSource* downloaded) {
  const std::string file = mode.StageFilePath(StageFileLevel(mode, level));
  auto bytes = Engine::StreamingAssets::ReadText(file);
  if (!bytes) return Fail(error, "no stage file " + file);
  return LoadStageText(stage, *bytes, file, error, downloaded);
}

bool LevelLoader::LoadStageText(Larrow::Stage& stage, std::string_view bytes, const std::string& file,
                                std::string* error, ContentSource* downloaded) {
  if (bytes.empty()) return Fail(error, "stage file " + file + " is empty");
  std::string why;
  // Lives until the function returns, so it also spans Ready, Validate and the picture decoding.
  const Engine::ContentWarnings::Scope document("StreamingAssets/" + file);
  bool ok = stage.Deserialize(
      bytes,
      [downloaded](const std::string& name, Engine::Transform* parent, std::string* err) {
        return InstantiateTemplate(name, parent, err, downloaded);
      },
      &why);
  if (ok) {
    // Validate has to follow Ready, as it judges the stage in the state that Ready leaves.
    stage.Ready();
    ok = Validate(stage, &why);
  }
  if (!ok) {
    Clear(stage);
    return Fail(error, file + ": " + why);
  }
  LevelPictures::Decode(stage);
  return true;
}

// Takes the first book flagged as main and checks its picture and stickers in full. Other books
// are checked only for repeated slot names, so a fault in a nested book's sticker sets does not
// stop the level here.
bool LevelLoader::Validate(const Larrow::Stage& stage, std::string* error) {
  const std::vector<Items::Book*> books = stage.gameObject()->GetComponentsInChildren<Items::Book>(true);
  Items::Book* main = nullptr;
  for (Items::Book* book : books) {
    if (!book->bookData.isMainBook) continue;
    main = book;
    break;
  }
  if (!main) return Fail(error, "no main book");
  // The order matters: each test guards the dereference in the next one.
  if (main->backgrounds.empty() || !main->backgrounds[0] || !main->backgrounds[0]->Renderer() ||
      !main->backgrounds[0]->Renderer()->sprite())
    return Fail(error, "the main book has no picture");
  // A level without stickers can never be won.
  if (main->stickerSets.empty()) return Fail(error, "the main book has no stickers");
  // Two slots of one book with the same name leave one of them out of reach of every reference.
  for (Items::Book* book : books) {
    std::map<std::string, int> named;
    for (Items::StickerSlot* slot : book->gameObject()->GetComponentsInChildren<Items::StickerSlot>(true))
      if (++named[slot->gameObject()->name()] == 2)
        return Fail(error, "book '" + book->gameObject()->name() + "' has two slots named '" +
                               slot->gameObject()->name() + "'");
  }
  std::map<const Items::StickerSlot*, size_t> owner;
  for (size_t i = 0; i < main->stickerSets.size(); ++i) {
    const Items::StickerSet& set = main->stickerSets[i];
    const std::string sticker = "sticker " + std::to_string(i + 1) + " of the main book";
    if (!set.stickerSlot) return Fail(error, sticker + " has no slot");
    // A failed emplace keeps the earlier entry, so the message can name both: if stickers 2 and 5
    // use one slot, sticker 5 is reported as sharing with sticker 2.
    if (auto [it, fresh] = owner.emplace(set.stickerSlot, i); !fresh)
      return Fail(error, sticker + " shares its slot with sticker " + std::to_string(it->second + 1));
    // Its tray tile and the dragged piece show the outline: without it the sticker cannot be placed.
    if (!set.outline) return Fail(error, sticker + " has no outline");
    // A set without a collider passes, since the collider is optional; one whose area equals the
    // limit is refused.
    if (set.collider && ColliderArea(*set.collider) <= kLeastColliderArea)
      return Fail(error, sticker + " has a collider of no area");
  }
  return true;
}

}  // namespace Sticker
