#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Larrow {
class Item;
class Stage;
}  // namespace Larrow

namespace Sticker {

class ContentSource;
class LevelMode;

// Fills a stage with a level's picture: the stage file of the level, its items made from
// the "Items/<name>" templates of the app, else from downloaded content.
class LevelLoader {
 public:
  // The main chapter's level count; before the chapters are attached, the stage files of the
  // main mode present from level 1 on without a gap. Main levels past it repeat from the start.
  static int MainChapterLevelCount();
  // The level whose stage file a level number plays.
  static int64_t StageFileLevel(const LevelMode& mode, int64_t level);
  // False with the reason when the file is missing, empty or damaged, a template is missing,
  // or the level could not be finished: no main book with a picture, no stickers, a sticker
  // without a slot of its own or without an outline, a collider of no area, two slots of one
  // book with the same name. The stage is left empty then. A template the app does not ship comes from `downloaded`, if any.
  static bool Load(Larrow::Stage& stage, const LevelMode& mode, int64_t level, std::string* error,
                   ContentSource* downloaded = nullptr);
  // The same from a stage file's bytes; `file` is its path under the streaming assets, as
  // warnings and errors name it.
  static bool LoadStageText(Larrow::Stage& stage, std::string_view bytes, const std::string& file, std::string* error,
                            ContentSource* downloaded = nullptr);
  static Larrow::Item* InstantiateTemplate(const std::string& templateName, Engine::Transform* parent,
                                           std::string* error, ContentSource* downloaded = nullptr);

 private:
  static bool Validate(const Larrow::Stage& stage, std::string* error);
};

}  // namespace Sticker
