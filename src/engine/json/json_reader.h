#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"

namespace Engine {

// Reads a value of a content document and reports, through ContentWarnings, each member it
// does not know and each value of the wrong type, naming the document and the key path
// ("Rewards/hint_1.json: amount: expected a whole number, got a string"). A read that warns
// gives the caller's fallback. A missing member and a null read as absent, silently.
class JsonReader {
 public:
  // `document` names the file; the open ContentWarnings scopes go before it, and their path
  // is where `value` sits inside the innermost document.
  explicit JsonReader(const Json& value, std::string_view document = {});

  const Json& json() const { return *value_; }
  const std::string& path() const { return path_; }
  bool IsAbsent() const { return value_->IsNull(); }

  // A member (missing: null) and an array element (out of range: null), with their paths.
  JsonReader operator[](std::string_view key) const;
  JsonReader operator[](size_t index) const;
  bool Has(std::string_view key) const { return !value_->Get(key).IsNull(); }

  // The value, or `fallback` when absent or (with a warning) of another type. Whole numbers
  // are asked for exactly: 1.5 or a number out of range is a warning too.
  bool AsBool(bool fallback = false) const;
  int AsInt(int fallback = 0) const;
  int64_t AsInt64(int64_t fallback = 0) const;
  float AsFloat(float fallback = 0.0f) const;
  double AsDouble(double fallback = 0.0) const;
  std::string AsString(std::string_view fallback = {}) const;
  // At least `count` numbers (more are ignored); empty, with a warning unless absent, when
  // the value is anything else.
  std::vector<float> AsFloats(size_t count) const;

  // Whether the value is of that kind; a present value of another kind warns.
  bool ExpectArray() const;
  bool ExpectObject() const;
  // The elements of an array (warning when a present value is not one).
  std::vector<JsonReader> Elements() const;

  // Warns about each member whose name is not in `known`, and when the value is present but
  // not an object.
  void KnownKeys(std::initializer_list<std::string_view> known) const;
  void KnownKeys(const std::vector<std::string_view>& known) const;

  // One warning at this value's path: "<where>: <path>: <what>".
  void Warn(std::string_view what) const;
  // "expected <what>, got <the value's kind>".
  void WrongType(std::string_view expected) const;

  // How warnings name a kind of value: "a string", "a number", "an object", ...
  static std::string KindOf(const Json& value);

 private:
  JsonReader(const Json& value, std::string where, std::string path);
  const Json* value_;
  std::string where_;
  std::string path_;
};

}  // namespace Engine
