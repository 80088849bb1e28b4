/*
 * Creates audio clips from files, from bytes or as bare lengths, and shares those loaded from
 * files. Load looks up a table of weak references by normalized path and reads the file only when
 * no live clip is found; FromBytes then measures the playing time. Each clip built gets its own
 * id.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/audio_length.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

uint64_t NextClipId() {
  static uint64_t next = 1;
  return next++;
}

// Weak references let a clip be freed with its last outside holder.
std::map<std::string, std::weak_ptr<AudioClip>>& LoadedClips() {
  static std::map<std::string, std::weak_ptr<AudioClip>> clips;
  return clips;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<uint8_t> data, double length)
    : name_(std::move(name)), data_(std::move(data)), length_(length < 0 ? 0 : length), id_(NextClipId()) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  std::string key = path.lexically_normal().generic_string();
  auto& clips = LoadedClips();
  // Expired entries go first, so an entry found below still has a live clip to lock.
  std::erase_if(clips, [](const auto& entry) { return entry.second.expired(); });
  if (auto it = clips.find(key); it != clips.end()) return it->second.lock();

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Audio clip not found: " + key);
    return nullptr;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    Log::Warning("Audio clip could not be read: " + key);
    return nullptr;
  }
  auto clip = FromBytes(path.stem().string(), std::move(bytes));
  clips[key] = clip;
  return clip;
}

// Bytes of an unrecognised format still make a clip, with length 0. The length is measured before
// the bytes are moved away.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
  auto length = MeasureAudioLength(bytes);
  if (!length) Log::Warning("Audio clip '" + name + "' is neither WAV nor Ogg Vorbis; its length is unknown");
  return std::make_shared<AudioClip>(std::move(name), std::move(bytes), length.value_or(0));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, double lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), std::vector<uint8_t>{}, lengthSeconds);
}

}  // namespace Engine
