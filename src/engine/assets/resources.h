#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

namespace Engine {

class AudioClip;
class Json;
class Texture;
class TextAsset;

// Game content by name under one content folder, e.g. LoadTexture("Items/house/slot_3")
// reads "<root>/Items/house/slot_3.png". Names carry no extension. Each loaded thing is shared:
// the same name gives the same object until UnloadUnused() finds nobody else holding it.
// Missing files give null and a log line; names that try to leave the folder are refused.
class Resources {
 public:
  // Set once at start-up; also forgets everything loaded from the previous root.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& root();

  static std::shared_ptr<Texture> LoadTexture(std::string_view path);              // .png
  static std::shared_ptr<const TextAsset> LoadText(std::string_view path);         // .json, then .txt
  static std::shared_ptr<const Json> LoadJson(std::string_view path);              // .json, then .txt
  static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);          // .wav, then .ogg
  // True when any of the kinds above exists under this name.
  static bool Exists(std::string_view path);

  // Drops what only the cache still holds.
  static void UnloadUnused();
  static size_t loadedCount();
};

}  // namespace Engine
