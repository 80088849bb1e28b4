#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// A JSON value for descriptors, saved levels, settings and scripts. Objects keep their
// members in insertion order so saved files come out the same every time and diff cleanly.
// Integers written without a fraction or exponent stay exact 64-bit integers.
class Json {
 public:
  enum class Type { Null, Bool, Int, Double, String, Array, Object };
  using Member = std::pair<std::string, Json>;

  // Past this nesting Parse gives up, so hostile text cannot exhaust the stack.
  static constexpr int kMaxDepth = 256;

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool value) : value_(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
      if (value > static_cast<T>(std::numeric_limits<int64_t>::max())) {
        value_ = static_cast<double>(value);
        return;
      }
    }
    value_ = static_cast<int64_t>(value);
  }
  Json(double value) : value_(value) {}
  Json(float value) : value_(static_cast<double>(value)) {}
  Json(const char* value) : value_(std::string(value)) {}
  Json(std::string value) : value_(std::move(value)) {}
  Json(std::string_view value) : value_(std::string(value)) {}

  static Json Array();
  static Json Array(std::initializer_list<Json> elements);
  static Json Object();
  static Json Object(std::initializer_list<Member> members);

  // Strict RFC 8259. On failure returns nullopt and, when error is given, a message naming
  // the line and column.
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
  // Compact when indent < 0, otherwise one member or element per line.
  std::string Dump(int indent = -1) const;

  Type type() const { return static_cast<Type>(value_.index()); }
  bool IsNull() const { return type() == Type::Null; }
  bool IsBool() const { return type() == Type::Bool; }
  bool IsInt() const { return type() == Type::Int; }
  bool IsDouble() const { return type() == Type::Double; }
  bool IsNumber() const { return IsInt() || IsDouble(); }
  bool IsString() const { return type() == Type::String; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsObject() const { return type() == Type::Object; }

  // Conversions return the fallback when the value does not fit the asked type. A double
  // counts as an integer only when it has no fraction and is in range.
  bool AsBool(bool fallback = false) const;
  int64_t AsInt64(int64_t fallback = 0) const;
  int AsInt(int fallback = 0) const;
  double AsDouble(double fallback = 0.0) const;
  float AsFloat(float fallback = 0.0f) const;
  const std::string& AsString() const;  // empty unless a string
  std::string AsString(std::string_view fallback) const;

  // Object lookups; a missing key or a non-object gives a null value.
  const Json& Get(std::string_view key) const;
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  bool GetBool(std::string_view key, bool fallback = false) const { return Get(key).AsBool(fallback); }
  int GetInt(std::string_view key, int fallback = 0) const { return Get(key).AsInt(fallback); }
  int64_t GetInt64(std::string_view key, int64_t fallback = 0) const { return Get(key).AsInt64(fallback); }
  float GetFloat(std::string_view key, float fallback = 0.0f) const { return Get(key).AsFloat(fallback); }
  double GetDouble(std::string_view key, double fallback = 0.0) const { return Get(key).AsDouble(fallback); }
  std::string GetString(std::string_view key, std::string_view fallback = {}) const {
    return Get(key).AsString(fallback);
  }

  // Writing access: a non-object becomes an empty object, a missing key is appended as null.
  Json& operator[](std::string_view key);
  const Json& operator[](std::string_view key) const { return Get(key); }
  // Sets or replaces a member; a replaced member keeps its place in the order.
  Json& Set(std::string key, Json value);
  bool Remove(std::string_view key);

  // Array access. Writing past the end grows the array with nulls; a non-array becomes an
  // empty array first. Reading out of range gives null.
  Json& operator[](size_t index);
  const Json& operator[](size_t index) const;
  Json& Push(Json value);
  bool RemoveAt(size_t index);

  // Elements of an array or members of an object; 0 for anything else.
  size_t Size() const;
  bool Empty() const { return Size() == 0; }
  // Object members in insertion order (empty for non-objects).
  const std::vector<Member>& Items() const;
  // Array elements (empty for non-arrays; iterating never changes the value's type).
  const std::vector<Json>& Elements() const;
  std::span<Json> Elements();
  std::vector<Json>::const_iterator begin() const { return Elements().begin(); }
  std::vector<Json>::const_iterator end() const { return Elements().end(); }
  std::span<Json>::iterator begin() { return Elements().begin(); }
  std::span<Json>::iterator end() { return Elements().end(); }

  // Numbers compare by value across int and double; objects compare regardless of order.
  friend bool operator==(const Json& a, const Json& b);

 private:
  friend class JsonParser;

  // Members in order plus, once an object grows past a few keys, an open-addressing table of
  // member positions so big objects (sticker catalogues) look up and parse in linear time.
  class ObjectStore {
   public:
    const std::vector<Member>& members() const { return members_; }
    const Member* Find(std::string_view key) const;
    Member* Find(std::string_view key);
    Json& Append(std::string key, Json value);
    // Takes members whose keys are known to differ.
    template <class It>
    void Adopt(It first, It last);
    bool Remove(std::string_view key);

   private:
    static constexpr size_t kIndexFrom = 8;
    size_t IndexOf(std::string_view key) const;
    void Rebuild();
    void Insert(size_t position);
    std::vector<Member> members_;
    std::vector<uint32_t> slots_;  // position + 1, 0 = empty
  };

  ObjectStore& Store();
  std::vector<Json>& ArrayRef();

  std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<Json>, ObjectStore> value_;
};

}  // namespace Engine
