#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Larrow {

// One serialized component of a stage item: the component's full type name and its data.
struct StageEntry {
  std::string key;
  std::string value;
  bool operator==(const StageEntry&) const = default;
};

// One item of a stage file, as the book compiler writes it and the Stage spawns it.
struct StageRecord {
  std::string templateName;
  std::string id;
  std::array<float, 3> position{0.0f, 0.0f, 0.0f};
  std::array<float, 4> rotation{0.0f, 0.0f, 0.0f, 1.0f};  // quaternion x, y, z, w
  std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
  std::vector<StageEntry> entries;
  bool operator==(const StageRecord&) const = default;
};

// A stage file: records back to back, little-endian, no header and no count. Strings are a
// 7-bits-per-byte length followed by UTF-8; floats are IEEE-754 binary32; the entry count is
// a 32-bit signed integer. Nothing here depends on the C locale.
std::string WriteStageFile(const std::vector<StageRecord>& records);

// Reads a stage file one record at a time so the Stage can spawn each item as it comes and
// keep those spawned before a damaged record. Never reads past the end of the data.
class StageReader {
 public:
  explicit StageReader(std::string_view data) : data_(data) {}

  // The next record; nullopt at the end of the data or on damage (then failed() is true).
  std::optional<StageRecord> Next();

  bool atEnd() const { return !failed_ && offset_ >= data_.size(); }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // Where the record being read started when it failed; the read position otherwise.
  size_t offset() const { return offset_; }

 private:
  bool ReadString(std::string& out, const char* what);
  bool ReadFloat(float& out, const char* what);
  bool ReadInt32(int32_t& out, const char* what);
  bool Fail(std::string message);

  std::string_view data_;
  size_t offset_ = 0;
  size_t cursor_ = 0;
  bool failed_ = false;
  std::string error_;
};

// The whole file at once; nullopt and a message on damage.
std::optional<std::vector<StageRecord>> ReadStageFile(std::string_view data, std::string* error = nullptr);

}  // namespace Larrow
