/*
 * Keeps preferences in one JSON object in memory, backed by a file. The constructor loads the file
 * once; getters and setters then work on the object alone, and changes reach the disk only through
 * Save. A file that is read but does not hold a JSON object is moved aside.
 */
#include "platform/file_preferences.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/log.h"
#include "platform/files.h"

namespace Platform {

namespace {

// The double nearest the shortest decimal text of the float, so the file says 0.1 rather
// than 0.10000000149011612 and reading it back gives the same float.
double ShortestDouble(float value) {
  char buffer[32];
  // to_chars writes no closing NUL, so written.ptr marks where the text ends for from_chars.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = static_cast<double>(value);
  std::from_chars(buffer, written.ptr, result);
  return result;
}

}  // namespace

// file_ is built from folder_ because the parameter has been moved from. Members initialise in
// declaration order, so folder_ must be declared first.
FilePreferences::FilePreferences(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName) {
  Load();
}

void FilePreferences::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  const auto bytes = ReadFile(file_, &error);
  // A file that cannot be read stays in place, as its contents may be intact.
  if (!bytes) {
    Engine::Log::Warning("preferences: " + error + "; starting with defaults");
    return;
  }
  auto parsed = Engine::Json::Parse(*bytes, &error);
  if (parsed && parsed->IsObject()) {
    values_ = std::move(*parsed);
    return;
  }
  if (parsed) error = "the top level is not an object";
  const std::filesystem::path aside = folder_ / kCorruptFileName;
  // Moving the damaged file keeps the next Save from overwriting it. An older file already set
  // aside under that name is replaced.
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Engine::Log::Error("preferences: " + file_.string() + " is damaged (" + error + ") and could not be moved aside: " +
                       ec.message());
  } else {
    Engine::Log::Warning("preferences: " + file_.string() + " is damaged (" + error + "); kept as " +
                         aside.string() + ", starting with defaults");
  }
}

std::string FilePreferences::GetString(std::string_view key, std::string_view fallback) const {
  return values_.GetString(key, fallback);
}

int FilePreferences::GetInt(std::string_view key, int fallback) const { return values_.GetInt(key, fallback); }

float FilePreferences::GetFloat(std::string_view key, float fallback) const {
  return values_.GetFloat(key, fallback);
}

void FilePreferences::SetString(std::string_view key, std::string_view value) {
  values_.Set(std::string(key), Engine::Json(value));
}

void FilePreferences::SetInt(std::string_view key, int value) { values_.Set(std::string(key), Engine::Json(value)); }

void FilePreferences::SetFloat(std::string_view key, float value) {
  // JSON has no form for NaN or infinity; the earlier value of the key stays.
  if (!std::isfinite(value)) {
    Engine::Log::Warning("preferences: refused to store a non-finite value for \"" + std::string(key) + "\"");
    return;
  }
  values_.Set(std::string(key), Engine::Json(ShortestDouble(value)));
}

bool FilePreferences::HasKey(std::string_view key) const { return values_.Contains(key); }

void FilePreferences::DeleteKey(std::string_view key) { values_.Remove(key); }

// Clears memory only; the file keeps its old contents until Save.
void FilePreferences::DeleteAll() { values_ = Engine::Json::Object(); }

bool FilePreferences::Save() {
  std::error_code ec;
  // The error code goes unread: if the folder is missing, the write below fails and reports it.
  std::filesystem::create_directories(folder_, ec);
  std::string error;
  if (!WriteFileAtomic(file_, values_.Dump(2) + "\n", &error)) {
    Engine::Log::Error("preferences: not saved: " + error);
    return false;
  }
  return true;
}

}  // namespace Platform
