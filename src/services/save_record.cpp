/*
 * Sums a save file's bytes and keeps the accepted sums as lines of text in a second file beside
 * it. Text lays the lines out, Write puts them on disk, and Check searches them for the sum of the
 * bytes that were read. The class holds no state: all it knows is in the record.
 */
#include "services/save_record.h"

#include <cstdint>
#include <cstring>
#include <system_error>

#include "platform/files.h"

namespace Orvo {

std::filesystem::path SaveRecord::PathFor(const std::filesystem::path& file) {
  std::filesystem::path record = file;
  record += kSuffix;
  return record;
}

std::string SaveRecord::Checksum(std::string_view bytes) {
  // FNV-1a taken a word at a time, with a shift that folds the high bits back down: one flipped
  // bit anywhere changes the sum, at a fraction of the cost of going byte by byte.
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t hash = 14695981039346656037ull;
  size_t at = 0;
  // memcpy lets the word start at any address. Up to seven bytes are left over for the loop below.
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * kPrime;
    hash ^= hash >> 29;
  }
  for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "fnv1a64w-";
  // Takes the highest four bits first and keeps leading zeros, so there are always 16 digits.
  for (int shift = 60; shift >= 0; shift -= 4) text.push_back(kDigits[(hash >> shift) & 15]);
  text += '-';
  text += std::to_string(bytes.size());
  return text;
}

SaveRecord::Verdict SaveRecord::Check(const std::filesystem::path& file, std::string_view checksum) {
  const std::filesystem::path record = PathFor(file);
  std::error_code ec;
  if (!std::filesystem::exists(record, ec)) return Verdict::NoRecord;
  const auto text = Platform::ReadFile(record);
  // A record that is there but cannot be read must not pass for a file without one.
  if (!text) return Verdict::Mismatch;
  std::string_view rest = *text;
  while (!rest.empty()) {
    // Without a newline `end` is npos and substr takes all that remains, so an unfinished last
    // line still counts.
    const size_t end = rest.find('\n');
    if (rest.substr(0, end) == checksum) return Verdict::Matches;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return Verdict::Mismatch;
}

std::string SaveRecord::Text(std::string_view checksum, std::string_view previous) {
  std::string text(checksum);
  text += '\n';
  // Saving the same contents again gives one line, not two.
  if (!previous.empty() && previous != checksum) {
    text += previous;
    text += '\n';
  }
  return text;
}

bool SaveRecord::Write(const std::filesystem::path& file, std::string_view checksum, std::string_view previous,
                       std::string* error) {
  return Platform::WriteFileAtomic(PathFor(file), Text(checksum, previous), error);
}

void SaveRecord::Remove(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(PathFor(file), ec);
}

}  // namespace Orvo
