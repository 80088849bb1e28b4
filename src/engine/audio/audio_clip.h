#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound as loaded: the encoded file bytes (WAV or OGG) plus its playing time. Devices
// decode the bytes themselves and key their copies by id().
class AudioClip {
 public:
  // Reads a file; null with a log line when it cannot be read. Clips are shared: the same
  // path gives the same clip for as long as anyone holds it.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);
  // A clip that only has a length, for headless runs and tests; real devices play nothing.
  static std::shared_ptr<AudioClip> Silent(std::string name, double lengthSeconds);

  const std::string& name() const { return name_; }
  // Seconds; 0 when the format's header could not be measured.
  double length() const { return length_; }
  const std::vector<uint8_t>& data() const { return data_; }
  uint64_t id() const { return id_; }

  AudioClip(std::string name, std::vector<uint8_t> data, double length);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  std::string name_;
  std::vector<uint8_t> data_;
  double length_;
  uint64_t id_;
};

}  // namespace Engine
