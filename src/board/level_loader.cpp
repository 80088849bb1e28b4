#include "board/level_loader.h"

#include <filesystem>

#include "board/items/background.h"
#include "board/items/book.h"
#include "board/ports/content_source.h"
#include "board/stage/item.h"
#include "board/stage/stage.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/game_object.h"
#include "engine/json/content_warnings.h"
#include "engine/render/sprite_renderer.h"
#include "progression/model/chapter.h"
#include "progression/model/level_mode.h"

namespace Sticker {

namespace {

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

Larrow::Item* NoItem(std::string* error, std::string why) {
  Fail(error, std::move(why));
  return nullptr;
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
  while (std::filesystem::is_regular_file(Engine::StreamingAssets::Path() / main.StageFilePath(count + 1), ec))
    ++count;
  return count;
}

int64_t LevelLoader::StageFileLevel(const LevelMode& mode, int64_t level) {
  if (!(mode == LevelMode::Normal)) return level;
  return Orvo::Chapter::Wrap(level, MainChapterLevelCount());
}

Larrow::Item* LevelLoader::InstantiateTemplate(const std::string& templateName, Engine::Transform* parent,
                                               std::string* error, ContentSource* downloaded) {
  const std::string path = "Items/" + templateName;
  Engine::GameObject* go = nullptr;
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
    if (!go) return nullptr;
  }
  auto* item = go->GetComponent<Larrow::Item>();
  if (!item) {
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
  if (bytes->empty()) return Fail(error, "stage file " + file + " is empty");
  std::string why;
  const Engine::ContentWarnings::Scope document("StreamingAssets/" + file);
  bool ok = stage.Deserialize(
      *bytes,
      [downloaded](const std::string& name, Engine::Transform* parent, std::string* err) {
        return InstantiateTemplate(name, parent, err, downloaded);
      },
      &why);
  if (ok) {
    stage.Ready();
    ok = Validate(stage, &why);
  }
  if (!ok) {
    Clear(stage);
    return Fail(error, file + ": " + why);
  }
  return true;
}

bool LevelLoader::Validate(const Larrow::Stage& stage, std::string* error) {
  Items::Book* main = nullptr;
  for (Items::Book* book : stage.gameObject()->GetComponentsInChildren<Items::Book>(true)) {
    if (!book->bookData.isMainBook) continue;
    main = book;
    break;
  }
  if (!main) return Fail(error, "no main book");
  if (main->backgrounds.empty() || !main->backgrounds[0] || !main->backgrounds[0]->Renderer() ||
      !main->backgrounds[0]->Renderer()->sprite())
    return Fail(error, "the main book has no picture");
  for (size_t i = 0; i < main->stickerSets.size(); ++i)
    if (!main->stickerSets[i].stickerSlot)
      return Fail(error, "sticker " + std::to_string(i + 1) + " of the main book has no slot");
  return true;
}

}  // namespace Sticker
