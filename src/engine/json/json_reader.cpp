/*
 * Turns a parsed Json tree into typed values, answering a mismatch with a warning and the caller's
 * fallback. Indexing gives a child reader with the same document label and a longer key path, so a
 * warning from deep in the tree can say where it arose. The typed reads test for absence first,
 * then kind, then range, and a mismatch goes through WrongType and Warn to ContentWarnings. A
 * reader holds a pointer into the tree, not a copy, so the Json must outlive it.
 */
#include "engine/json/json_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/json/content_warnings.h"

namespace Engine {

namespace {

// The separator appears only between two non-empty parts, so a root reader's empty path leaves no
// stray "." or ": " behind.
std::string Join(std::string_view a, std::string_view b, std::string_view separator) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  return std::string(a) + std::string(separator) + std::string(b);
}

// Exactly a whole number within [lowest, highest]. A double is cast only inside int64's range.
bool WholeNumber(const Json& v, int64_t lowest, int64_t highest, int64_t& out) {
  if (v.IsInt()) {
    out = v.AsInt64();
  } else {
    const double d = v.AsDouble();
    // NaN fails the first test because it differs from itself, and infinity fails the bounds. The
    // upper bound is exclusive because 2^63 is one past the largest int64 and casting it would be
    // undefined. 3.0 passes as 3; 1.5 does not.
    if (d != std::floor(d) || d < -0x1p63 || d >= 0x1p63) return false;
    out = static_cast<int64_t>(d);
  }
  return out >= lowest && out <= highest;
}

// A number too large for a float would read as infinity: a camera or a position nobody can
// use, and one that cannot be written back as JSON.
bool FitsFloat(const Json& v) {
  const double d = v.AsDouble();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

}  // namespace

// A named document starts a fresh path, since the open scopes' path describes a place in another
// document. Without a name, the value continues at that path.
JsonReader::JsonReader(const Json& value, std::string_view document)
    : value_(&value),
      where_(Join(ContentWarnings::Where(), document, ": ")),
      path_(document.empty() ? ContentWarnings::Path() : std::string()) {}

JsonReader::JsonReader(const Json& value, std::string where, std::string path)
    : value_(&value), where_(std::move(where)), path_(std::move(path)) {}

JsonReader JsonReader::operator[](std::string_view key) const {
  return JsonReader(value_->Get(key), where_, Join(path_, key, "."));
}

JsonReader JsonReader::operator[](size_t index) const {
  // No dot goes before the bracket, so a member of the third element reads as "items[2].id".
  return JsonReader((*value_)[index], where_, path_ + "[" + std::to_string(index) + "]");
}

bool JsonReader::AsBool(bool fallback) const {
  if (IsAbsent()) return fallback;
  if (!value_->IsBool()) {
    WrongType("true or false");
    return fallback;
  }
  return value_->AsBool();
}

int JsonReader::AsInt(int fallback) const {
  if (IsAbsent()) return fallback;
  int64_t v = 0;
  // The kind is tested first because WholeNumber treats whatever is not an integer as a double.
  if (!value_->IsNumber() ||
      !WholeNumber(*value_, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) {
    WrongType("a whole number");
    return fallback;
  }
  return static_cast<int>(v);
}

int64_t JsonReader::AsInt64(int64_t fallback) const {
  if (IsAbsent()) return fallback;
  int64_t v = 0;
  if (!value_->IsNumber() ||
      !WholeNumber(*value_, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), v)) {
    WrongType("a whole number");
    return fallback;
  }
  return v;
}

float JsonReader::AsFloat(float fallback) const {
  if (IsAbsent()) return fallback;
  // Only numbers are stopped here. Another kind falls through to AsDouble, which gives the
  // warning, so a bad value is reported once.
  if (value_->IsNumber() && !FitsFloat(*value_)) {
    WrongType("a number a float can hold");
    return fallback;
  }
  return static_cast<float>(AsDouble(static_cast<double>(fallback)));
}

double JsonReader::AsDouble(double fallback) const {
  if (IsAbsent()) return fallback;
  if (!value_->IsNumber()) {
    WrongType("a number");
    return fallback;
  }
  return value_->AsDouble();
}

std::string JsonReader::AsString(std::string_view fallback) const {
  if (IsAbsent()) return std::string(fallback);
  if (!value_->IsString()) {
    WrongType("a string");
    return std::string(fallback);
  }
  return value_->AsString();
}

std::vector<float> JsonReader::AsFloats(size_t count) const {
  if (IsAbsent()) return {};
  const auto& e = value_->Elements();
  // Elements past count are checked as well: with count 2, [1, 2, 3] gives 1 and 2, but [1, 2,
  // "x"] gives an empty list.
  if (!value_->IsArray() || e.size() < count ||
      !std::all_of(e.begin(), e.end(), [](const Json& v) { return v.IsNumber() && FitsFloat(v); })) {
    WrongType("a list of " + std::to_string(count) + " numbers");
    return {};
  }
  std::vector<float> out;
  for (size_t i = 0; i < count; ++i) out.push_back(e[i].AsFloat());
  return out;
}

bool JsonReader::ExpectArray() const {
  if (value_->IsArray()) return true;
  // An absent value also returns false, just without a warning, so callers can use the result as
  // their only guard.
  if (!IsAbsent()) WrongType("a list");
  return false;
}

bool JsonReader::ExpectObject() const {
  if (value_->IsObject()) return true;
  if (!IsAbsent()) WrongType("an object");
  return false;
}

std::vector<JsonReader> JsonReader::Elements() const {
  std::vector<JsonReader> out;
  if (!ExpectArray()) return out;
  for (size_t i = 0; i < value_->Size(); ++i) out.push_back((*this)[i]);
  return out;
}

void JsonReader::KnownKeys(std::initializer_list<std::string_view> known) const {
  KnownKeys(std::vector<std::string_view>(known));
}

// Compares this object's own keys only; a nested object needs a call on its own reader.
void JsonReader::KnownKeys(const std::vector<std::string_view>& known) const {
  if (!ExpectObject()) return;
  for (const auto& [key, value] : value_->Items())
    if (std::find(known.begin(), known.end(), key) == known.end()) Warn("unknown key \"" + key + "\"");
}

void JsonReader::Warn(std::string_view what) const {
  ContentWarnings::Report(Join(Join(where_, path_, ": "), what, ": "));
}

void JsonReader::WrongType(std::string_view expected) const {
  std::string got = KindOf(*value_);
  // The number itself is added because the kind alone would not explain a range or fraction
  // failure: "expected a whole number, got a number (1.5)".
  if (value_->IsNumber()) got += " (" + value_->Dump() + ")";
  Warn("expected " + std::string(expected) + ", got " + got);
}

std::string JsonReader::KindOf(const Json& value) {
  switch (value.type()) {
    case Json::Type::Null:
      return "null";
    case Json::Type::Bool:
      return value.AsBool() ? "true" : "false";
    case Json::Type::Int:
    case Json::Type::Double:
      return "a number";
    case Json::Type::String:
      return "a string";
    case Json::Type::Array:
      return "a list";
    case Json::Type::Object:
      return "an object";
  }
  return "something else";
}

}  // namespace Engine
