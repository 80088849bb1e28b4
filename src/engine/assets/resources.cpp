/*
 * Turns content names into shared loaded objects through one process-wide store. A typed loader
 * hands its kind, its extensions and a small load function to the Load template, which normalises
 * the name, consults the cache, finds the file on disk and only then runs the function. The root
 * has to be set first: without one, loads and existence checks fail before they look at the cache
 * or the disk.
 */
#include "engine/assets/resources.h"

#include <map>
#include <span>
#include <string>
#include <system_error>

#include "engine/assets/content_path.h"
#include "engine/assets/read_whole_file.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/background_queue.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

using Extensions = std::span<const std::string_view>;

struct ResourceStore {
  // Empty until SetRoot runs, which Load and Exists take to mean that there is no content folder.
  std::filesystem::path root;
  // Keyed by kind and name, so a texture and a text file may share a name.
  std::map<std::string, std::shared_ptr<const void>> cache;
};

ResourceStore& S() {
  static ResourceStore store;
  return store;
}

// Tries the extensions in the order given and the first regular file wins, so with both a.json and
// a.txt present the .json is taken. The error_code overload keeps a file system error from
// throwing; it counts as no match.
std::optional<std::filesystem::path> Locate(const std::string& name, Extensions extensions) {
  std::error_code ec;
  for (std::string_view ext : extensions) {
    // The extension is appended to the string, not swapped in, so a dot in the name survives:
    // "map.v2" becomes "map.v2.png".
    std::filesystem::path file = S().root / (name + std::string(ext));
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::string Describe(Extensions extensions) {
  std::string out;
  for (std::string_view ext : extensions) out += (out.empty() ? "" : ", ") + std::string(ext);
  return out;
}

// Loads through the cache: a name already loaded returns the same object.
template <class T, class LoadFn>
std::shared_ptr<T> Load(std::string_view kind, std::string_view path, Extensions extensions, LoadFn load) {
  if (S().root.empty()) {
    Log::Error("Resources: no content folder set; call Resources::SetRoot at start-up");
    return nullptr;
  }
  auto name = ContentPath::Normalize(path, "Resources");
  if (!name) return nullptr;
  // LoadText and LoadJson of one name make two entries, such as "text:a/b" and "json:a/b", holding
  // different types for the same file.
  std::string key = std::string(kind) + ':' + *name;
  // Entries are type-erased, so these casts are valid only while each kind string is used with a
  // single T.
  if (auto it = S().cache.find(key); it != S().cache.end())
    return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(it->second));
  auto file = Locate(*name, extensions);
  if (!file) {
    Log::Warning("Resources: no " + std::string(kind) + " '" + *name + "' (looked for " + Describe(extensions) + ")");
    return nullptr;
  }
  std::shared_ptr<T> loaded = load(*file, *name);
  // A failed load is not remembered, so the next request goes to the disk again and can succeed
  // once the file is there.
  if (loaded) S().cache[key] = loaded;
  return loaded;
}

constexpr std::string_view kTexture[] = {".png"};
constexpr std::string_view kText[] = {".json", ".txt"};
constexpr std::string_view kAudio[] = {".wav", ".ogg"};

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  auto text = ReadWholeFile(file);
  if (!text) Log::Error("Resources: cannot read " + file.generic_string());
  return text;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
  // Pictures of the old root still waiting to be decoded ahead are no longer wanted.
  BackgroundQueue::Shared().Stop();
  S().root = std::move(root);
  // Objects that callers still hold outlive this; the cache only gives up its own references.
  S().cache.clear();
}

const std::filesystem::path& Resources::root() { return S().root; }

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  return Load<Texture>("texture", path, kTexture, [](const std::filesystem::path& file, const std::string& name) {
    std::string error, tooLarge;
    auto texture = Texture::OpenPNG(file, &error, &tooLarge);
    // Content too large to decode is a fault of the content, not of the file.
    if (!tooLarge.empty())
      Log::Warning("Resources: texture '" + name + "' refused, " + file.generic_string() + " is " + tooLarge);
    else if (!texture)
      Log::Error("Resources: texture '" + name + "' did not load: " + error);
    return texture;
  });
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
  return Load<const TextAsset>("text", path, kText, [](const std::filesystem::path& file, const std::string& name) {
    auto text = ReadText(file);
    return text ? std::make_shared<const TextAsset>(name, std::move(*text)) : nullptr;
  });
}

std::shared_ptr<const Json> Resources::LoadJson(std::string_view path) {
  return Load<const Json>("json", path, kText,
                          [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<const Json> {
                            auto text = ReadText(file);
                            if (!text) return nullptr;
                            std::string error;
                            auto json = Json::Parse(*text, &error);
                            if (!json) {
                              Log::Error("Resources: '" + name + "' is not valid JSON: " + error);
                              return nullptr;
                            }
                            return std::make_shared<const Json>(std::move(*json));
                          });
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
  return Load<AudioClip>("audio clip", path, kAudio,
                         [](const std::filesystem::path& file, const std::string&) { return AudioClip::Load(file); });
}

bool Resources::Exists(std::string_view path) {
  if (S().root.empty()) return false;
  auto name = ContentPath::Normalize(path, "Resources");
  if (!name) return false;
  // JSON needs no check of its own because LoadJson looks for the text extensions.
  return Locate(*name, kTexture) || Locate(*name, kText) || Locate(*name, kAudio);
}

void Resources::UnloadUnused() {
  // A count of one means the cache's own pointer is the last. Whatever is held elsewhere stays, so
  // loading that name again still returns the same object.
  std::erase_if(S().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

size_t Resources::loadedCount() { return S().cache.size(); }

}  // namespace Engine
