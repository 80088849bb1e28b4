#pragma once
#include <string>
#include <string_view>

namespace Platform {

// Plain key-value settings that survive restarts (volume, language, last page opened).
// Nothing here is secret or tamper-proof. Values are only written out by Save().
class Preferences {
 public:
  virtual ~Preferences() = default;

  // A missing key, or one holding another kind of value, gives the fallback.
  virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
  virtual int GetInt(std::string_view key, int fallback) const = 0;
  // Integers read as floats too.
  virtual float GetFloat(std::string_view key, float fallback) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  // NaN and infinity cannot be stored; they are refused and logged.
  virtual void SetFloat(std::string_view key, float value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // False (and logged) when the values could not be written.
  virtual bool Save() = 0;
};

}  // namespace Platform
