/*
 * Loads the game's content piece by piece, outside normal play, and counts what was examined, what
 * failed and what drew a warning. Run points the resource loader at the content folder and
 * registers the board types before anything is loaded, then calls the Checker's methods one after
 * another. They share one result, and a failure is logged and counted without stopping the rest.
 * Stages go before lone templates, because the templates seen in stages are not built a second
 * time.
 */
#include "app/content_check.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/app_settings.h"
#include "board/board_types.h"
#include "board/level_loader.h"
#include "board/model/level_metadata.h"
#include "board/stage/stage.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/content_warnings.h"
#include "engine/render/texture.h"
#include "platform/ads/ad_settings.h"
#include "platform/desktop_gallery.h"
#include "playscreen/rewards/level_reward_list.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/model/level_mode.h"
#include "services/services_settings.h"

namespace App {

namespace {

namespace fs = std::filesystem;

// Content-relative names (no extension) of the files with `extension` in `folder`, sorted.
std::vector<std::string> NamesIn(const fs::path& root, const std::string& folder, const std::string& extension,
                                 bool recursive) {
  std::vector<std::string> names;
  // Errors go into `ec` instead of being thrown when a folder is opened, so a missing folder gives
  // an empty list and is no failure in itself.
  std::error_code ec;
  auto take = [&](const fs::directory_entry& entry) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != extension) return;
    fs::path relative = entry.path().lexically_relative(root);
    // "Metadata/a/b.json" becomes "Metadata/a/b", the form Resources takes; callers put the
    // extension back for messages and file paths.
    relative.replace_extension();
    names.push_back(relative.generic_string());
  };
  if (recursive) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec)) take(entry);
  } else {
    for (const auto& entry : fs::directory_iterator(root / folder, ec)) take(entry);
  }
  // The file system gives entries in no set order; sorting makes the log come out the same from
  // run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// The level numbers of a mode's stage files, in order.
std::vector<int64_t> StageLevels(const Sticker::LevelMode& mode) {
  std::vector<int64_t> levels;
  std::error_code ec;
  // Level 1 serves only to learn the folder, and its file need not exist. Stages are looked up
  // under StreamingAssets and not under the Checker's root.
  const fs::path folder = Engine::StreamingAssets::Path() / fs::path(mode.StageFilePath(1)).parent_path();
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(mode.levelPrefix) || !name.ends_with(mode.levelPostfix)) continue;
    const std::string_view digits(name.data() + mode.levelPrefix.size(),
                                  name.size() - mode.levelPrefix.size() - mode.levelPostfix.size());
    int64_t level = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // What stands between prefix and postfix must be a number from 1 and nothing else; other files
    // in the folder are passed over silently.
    if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && level >= 1) levels.push_back(level);
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

// Runs the separate checks over one content folder and gathers their counts. `documents` grows
// once for each thing examined, while `failures` grows once for each fault, so a single document
// can add several.
class Checker {
 public:
  explicit Checker(fs::path root) : root_(std::move(root)) {}

  void Descriptors() {
    for (const std::string& name : NamesIn(root_, "Metadata", ".json", true)) {
      const std::string document = name + ".json";
      ++result_.documents;
      auto json = Engine::Resources::LoadJson(name);
      std::string why;
      if (!json) {
        Fail(document, "cannot be read");
      } else if (!Sticker::LevelMetadata::FromJson(*json, &why, document)) {
        Fail(document, why);
      }
    }
  }

  // Every stage file spawns its templates; the templates no stage spawned are built alone.
  void StagesAndTemplates() {
    std::set<std::string> spawned;
    for (const Sticker::LevelMode* mode : Sticker::LevelMode::All()) {
      for (int64_t level : StageLevels(*mode)) {
        ++result_.documents;
        Engine::GameObject* holder = Engine::GameObject::Create("ContentCheck");
        // Inactive, so nothing it holds wakes up: only the reading is checked.
        holder->SetActive(false);
        auto* stage = holder->AddComponent<Larrow::Stage>();
        std::string why;
        // The loader's reason starts with the stage file's name.
        if (!Sticker::LevelLoader::Load(*stage, *mode, level, &why)) Fail("StreamingAssets/" + why);
        // The names must be taken before the holder is released, as the children go with it. They
        // are collected even when the load failed, so whatever was built before the fault counts
        // as spawned.
        for (Engine::Transform* child : stage->transform()->children()) spawned.insert(child->gameObject()->name());
        Release(holder);
      }
    }
    for (const std::string& name : NamesIn(root_, "Items", ".json", false)) {
      // Drops the folder: "Items/tree" becomes "tree", the form in which spawned objects' names
      // were collected.
      const std::string templateName = name.substr(name.find('/') + 1);
      if (spawned.count(templateName)) continue;
      ++result_.documents;
      Engine::GameObject* holder = Engine::GameObject::Create("ContentCheck");
      holder->SetActive(false);
      std::string why;
      // Lives until the end of this pass of the loop, so it covers both the reading and the
      // building of the template.
      const Engine::ContentWarnings::Scope document(name + ".json");
      auto json = Engine::Resources::LoadJson(name);
      if (!json)
        Fail(name + ".json", "cannot be read");
      else if (!Engine::Prefab::Instantiate(*json, holder->transform(), &why))
        Fail(name + ".json", why);
      Release(holder);
    }
  }

  // Every image is measured from its header: one too large to decode is refused wherever it is used.
  void Textures() {
    for (const std::string& name : NamesIn(root_, "", ".png", true)) {
      ++result_.documents;
      // An empty answer means the size is accepted; otherwise the text completes the sentence
      // begun by "is".
      if (std::string why = Engine::Texture::SizeRefusal(root_ / (name + ".png")); !why.empty())
        Fail(name + ".png", "is " + why);
    }
  }

  void Rewards() {
    for (const std::string& name : NamesIn(root_, "Rewards", ".json", false)) {
      ++result_.documents;
      // The reward logs why it did not load.
      if (!Sticker::RewardSO::Load(name)) ++result_.failures;
    }
  }

  // The lists of what won levels pay, when the content has them (without, levels pay nothing);
  // a hard list with no entry leaves every hard level without the reward it promises.
  void RewardLists() {
    if (!Engine::Resources::Exists(Sticker::LevelRewardList::ResourcePath)) return;
    ++result_.documents;
    if (Sticker::LevelRewardList::Load().Hard().empty())
      Fail(std::string(Sticker::LevelRewardList::ResourcePath) + ".json", "the hard levels have no reward to pay");
  }

  void Services() {
    ++result_.documents;
    // A missing file counts as one failure and ends this check, so no load is tried without it.
    if (!Engine::Resources::Exists(Tamber::ServicesSettings::kResourcePath)) {
      Fail(std::string(Tamber::ServicesSettings::kResourcePath) + ".json", "missing");
      return;
    }
    Tamber::ServicesSettings::Load(Engine::Json());
  }

  // The runner's settings file, read as a launch reads it.
  void Settings(const AppSettings& settings) {
    ++result_.documents;
    Tamber::ServicesSettings services;
    // The services and ad settings are read into local objects that are dropped at the end, so
    // this check leaves the caller's settings as they were. Each later test runs even if one
    // before it failed, so one pass can report several faults in the same file.
    services.Apply(settings.json, settings.document);
    Platform::AdSettings ads;
    std::string why;
    if (!Platform::AdSettings::Parse(settings.json, ads, why)) Fail(settings.document, why);
    if (!Platform::DesktopGallery::ParseSettings(settings.json, &why)) Fail(settings.document, why);
    if (const std::string spawnWhy = settings.SpawnModeError(); !spawnWhy.empty()) Fail(settings.document, spawnWhy);
  }

  ContentCheck::Result& result() { return result_; }

 private:
  void Fail(const std::string& document, const std::string& why) { Fail(document + ": " + why); }
  // Takes a finished line, for reasons that already begin with the document's name, as the stage
  // loader's do; the other form adds the name first.
  void Fail(const std::string& line) {
    Engine::Log::Error(line);
    ++result_.failures;
  }

  // The order matters: the holder is marked for destruction, the flush removes it at once instead
  // of at some later frame, and only then can the resources it used count as unused. Doing this
  // after each stage or template keeps their resources from piling up over the whole content.
  static void Release(Engine::GameObject* holder) {
    Engine::Destroy(holder);
    Engine::World::Get().FlushDestroyed();
    Engine::Resources::UnloadUnused();
  }

  fs::path root_;
  ContentCheck::Result result_;
};

}  // namespace

ContentCheck::Result ContentCheck::Run(const fs::path& contentFolder, const AppSettings* settings) {
  // The warning count runs on for the whole process, so the result is the difference. It is taken
  // before anything is loaded, to include what the checks below raise.
  const size_t warningsBefore = Engine::ContentWarnings::Count();
  Engine::Resources::SetRoot(contentFolder);
  Sticker::RegisterBoardTypes();
  // The same folder as the loader's root: the Checker lists files there itself and then asks
  // Resources for them by names relative to it.
  Checker check(contentFolder);
  // Without settings this check is skipped and the document count is one lower.
  if (settings) check.Settings(*settings);
  check.Services();
  check.Descriptors();
  check.StagesAndTemplates();
  check.Textures();
  check.Rewards();
  check.RewardLists();
  Result result = check.result();
  result.warnings = Engine::ContentWarnings::Count() - warningsBefore;
  return result;
}

}  // namespace App
