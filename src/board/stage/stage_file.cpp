/*
 * Converts stage records to bytes and back. The Put helpers append to one growing string and the
 * Read helpers mirror them by moving cursor_ through the data, so both sides must keep the same
 * field order. Next() starts at offset_ and moves it forward only when a record is complete. A
 * failed read goes through Fail(), after which the reader returns no more records.
 */
#include "board/stage/stage_file.h"

#include <bit>
#include <utility>

namespace Larrow {
namespace {

// A string length never needs more than five 7-bit groups (32 bits); the fifth may only
// carry the top four bits.
constexpr int kMaxLengthBytes = 5;

// Low seven bits go first, with the high bit set while more bytes follow. For 300 the bytes are
// 0xAC 0x02: 0x2C with the high bit set, then 300 >> 7 = 2. Zero still takes one byte.
void PutLength(std::string& out, uint32_t value) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

void PutString(std::string& out, const std::string& text) {
  PutLength(out, static_cast<uint32_t>(text.size()));
  out += text;
}

// Lowest byte first whatever the machine's own order: 258 is written as 02 01 00 00.
void PutUint32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutFloat(std::string& out, float value) { PutUint32(out, std::bit_cast<uint32_t>(value)); }

}  // namespace

std::string WriteStageFile(const std::vector<StageRecord>& records) {
  std::string out;
  for (const StageRecord& record : records) {
    PutString(out, record.templateName);
    PutString(out, record.id);
    for (float f : record.position) PutFloat(out, f);
    for (float f : record.rotation) PutFloat(out, f);
    for (float f : record.scale) PutFloat(out, f);
    PutUint32(out, static_cast<uint32_t>(record.entries.size()));
    for (const StageEntry& entry : record.entries) {
      PutString(out, entry.key);
      PutString(out, entry.value);
    }
  }
  return out;
}

// Reads in the order WriteStageFile writes. The smallest record, with empty strings and no
// entries, takes 46 bytes: 1 + 1 for the lengths, 40 for ten floats and 4 for the count.
std::optional<StageRecord> StageReader::Next() {
  if (failed_ || offset_ >= data_.size()) return std::nullopt;
  cursor_ = offset_;
  StageRecord record;
  if (!ReadString(record.templateName, "template name") || !ReadString(record.id, "id")) return std::nullopt;
  for (float& f : record.position)
    if (!ReadFloat(f, "position")) return std::nullopt;
  for (float& f : record.rotation)
    if (!ReadFloat(f, "rotation")) return std::nullopt;
  for (float& f : record.scale)
    if (!ReadFloat(f, "scale")) return std::nullopt;
  int32_t count = 0;
  if (!ReadInt32(count, "entry count")) return std::nullopt;
  // A count of zero or less means no entries. A huge count is not trusted for reserving:
  // the data runs out long before and the read fails as truncated.
  for (int32_t i = 0; i < count; ++i) {
    StageEntry entry;
    if (!ReadString(entry.key, "entry key") || !ReadString(entry.value, "entry value")) return std::nullopt;
    record.entries.push_back(std::move(entry));
  }
  // Committed only here, so on damage offset_ still points at the start of the bad record.
  offset_ = cursor_;
  return record;
}

bool StageReader::ReadString(std::string& out, const char* what) {
  const size_t start = cursor_;
  uint32_t length = 0;
  for (int i = 0;; ++i) {
    if (cursor_ >= data_.size()) return Fail(std::string("truncated length of the ") + what + " at byte " + std::to_string(start));
    const auto byte = static_cast<uint8_t>(data_[cursor_++]);
    // Four groups fill 28 bits, so the fifth byte has room for four more. The test also refuses a
    // fifth byte with its high bit set, which is what bounds the loop.
    if (i == kMaxLengthBytes - 1 && byte > 0x0F)
      return Fail(std::string("malformed length of the ") + what + " at byte " + std::to_string(start));
    length |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) break;
  }
  // Compared with what remains rather than as cursor_ + length, which could wrap where size_t has
  // 32 bits. cursor_ never passes the end, so the subtraction cannot go below zero.
  if (length > data_.size() - cursor_)
    return Fail(std::string("the ") + what + " at byte " + std::to_string(start) + " claims " + std::to_string(length) +
                " bytes but only " + std::to_string(data_.size() - cursor_) + " remain");
  out.assign(data_.substr(cursor_, length));
  cursor_ += length;
  return true;
}

bool StageReader::ReadInt32(int32_t& out, const char* what) {
  if (data_.size() - cursor_ < 4)
    return Fail(std::string("truncated ") + what + " at byte " + std::to_string(cursor_));
  uint32_t value = 0;
  // Goes through uint8_t first because char may be signed, and a byte such as 0xFF would otherwise
  // spread ones into the higher bits.
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(data_[cursor_ + i])) << (8 * i);
  cursor_ += 4;
  out = static_cast<int32_t>(value);
  return true;
}

bool StageReader::ReadFloat(float& out, const char* what) {
  int32_t bits = 0;
  if (!ReadInt32(bits, what)) return false;
  out = std::bit_cast<float>(bits);
  return true;
}

// Returns false so that a reader can report and leave in one statement. The prefix gives the start
// of the record, while the message names the field.
bool StageReader::Fail(std::string message) {
  failed_ = true;
  error_ = "stage record at byte " + std::to_string(offset_) + ": " + std::move(message);
  return false;
}

std::optional<std::vector<StageRecord>> ReadStageFile(std::string_view data, std::string* error) {
  StageReader reader(data);
  std::vector<StageRecord> records;
  while (auto record = reader.Next()) records.push_back(std::move(*record));
  // Unlike a Stage load, damage here discards the records already read.
  if (reader.failed()) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  return records;
}

}  // namespace Larrow
