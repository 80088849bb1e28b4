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
#include <vector>

namespace Engine {

// A JSON value for descriptors, saved levels, settings and scripts. Objects keep their
// members in insertion order so saved files come out the same every time and diff cleanly.
// Integers written without a fraction or exponent stay exact 64-bit integers.
//
// A parsed array or object is a read-only document: every node, string and member list sits
// in one block the value owns, so a level load parses and frees a stage entry without a heap
// call per value. The first change made through the value (any non-const call) turns it into
// an editable tree; the block stays until the value goes, so references taken before still
// read what was there. Copying a read-only value gives another single block; everything
// built in code is an editable tree.
class Json {
 public:
  enum class Type : uint8_t { Null, Bool, Int, Double, String, Array, Object };
  struct Member;

  // A string value or a key as the value holds it: it reads as a string_view and turns into a
  // std::string wherever one is wanted. Valid while the value holding it is unchanged.
  class Text : public std::string_view {
   public:
    constexpr Text() = default;
    constexpr Text(const char* text) : std::string_view(text) {}
    constexpr Text(std::string_view text) : std::string_view(text) {}
    constexpr Text(const char* data, size_t size) : std::string_view(data, size) {}
    operator std::string() const { return std::string(data(), size()); }

    friend std::string operator+(std::string a, Text b) { return std::move(a.append(b)); }
    friend std::string operator+(Text a, std::string_view b) {
      std::string s(a);
      return std::move(s.append(b));
    }
    friend std::string operator+(const char* a, Text b) { return std::string(a) + b; }
  };

  // Past this nesting Parse gives up, so hostile text cannot exhaust the stack.
  static constexpr int kMaxDepth = 256;

  Json() noexcept {}
  Json(std::nullptr_t) {}
  Json(bool value) : type_(Type::Bool) { bool_ = value; }
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) : type_(Type::Int) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
      if (value > static_cast<T>(std::numeric_limits<int64_t>::max())) {
        type_ = Type::Double;
        double_ = static_cast<double>(value);
        return;
      }
    }
    int_ = static_cast<int64_t>(value);
  }
  Json(double value) : type_(Type::Double) { double_ = value; }
  Json(float value) : Json(static_cast<double>(value)) {}
  Json(const char* value) : Json(std::string_view(value)) {}
  Json(const std::string& value) : Json(std::string_view(value)) {}
  Json(std::string_view value);

  Json(const Json& other);
  Json(Json&& other) noexcept : type_(other.type_), form_(other.form_), size_(other.size_), int_(other.int_) {
    other.type_ = Type::Null;
    other.form_ = Form::Owned;
  }
  Json& operator=(const Json& other);
  Json& operator=(Json&& other) noexcept;
  ~Json() {
    if (form_ == Form::Document || (form_ == Form::Owned && type_ >= Type::String)) Release();
  }

  static Json Array();
  static Json Array(std::initializer_list<Json> elements);
  static Json Object();
  static Json Object(std::initializer_list<Member> members);

  // Strict RFC 8259. On failure returns nullopt and, when error is given, a message naming
  // the line and column.
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
  // Compact when indent < 0, otherwise one member or element per line.
  std::string Dump(int indent = -1) const;

  Type type() const;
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
  Text AsString() const;  // empty unless a string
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
  Json& Set(std::string_view key, Json value);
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
  std::span<const Member> Items() const;
  // Array elements (empty for non-arrays; iterating never changes the value's type).
  std::span<const Json> Elements() const;
  std::span<Json> Elements();
  std::span<const Json>::iterator begin() const { return Elements().begin(); }
  std::span<const Json>::iterator end() const { return Elements().end(); }
  std::span<Json>::iterator begin() { return Elements().begin(); }
  std::span<Json>::iterator end() { return Elements().end(); }

  // Numbers compare by value across int and double; objects compare regardless of order.
  friend bool operator==(const Json& a, const Json& b);

 private:
  friend class JsonParser;
  friend class JsonBlock;

  // Who owns what the value points at: the value itself, the document block around it (a
  // node inside a parsed document, reached only through a const path), or, for the value
  // handed out by Parse, the document block the value points at.
  enum class Form : uint8_t { Owned, InBlock, Document };
  class ObjectStore;
  struct Document;

  const Json& Self() const;
  Json& EditableSelf();
  void Release();
  ObjectStore& Store();
  std::vector<Json>& ArrayRef();

  Type type_ = Type::Null;
  Form form_ = Form::Owned;
  uint32_t size_ = 0;  // characters of a string; elements or members of an in-block value
  union {
    int64_t int_ = 0;
    bool bool_;
    double double_;
    const char* chars_;           // String (owned: new[]; in block: not terminated)
    const Json* elements_;        // Array, in block
    const Member* members_;       // Object, in block, followed by its lookup table when large
    std::vector<Json>* array_;    // Array, owned (null while empty)
    ObjectStore* object_;         // Object, owned (null while empty)
    Document* document_;          // the block Parse hands out
  };
};

// An object member. The key's characters belong to the object holding the member.
struct Json::Member {
  Text first;
  Json second;
};

// The head of a parsed document's block: its chunks and the root value. The root is in-block
// until the first change turns it into an editable tree.
struct Json::Document {
  struct Chunk {
    Chunk* next;
  };
  Chunk* chunks = nullptr;
  Json root;
};

inline const Json& Json::Self() const { return form_ == Form::Document ? document_->root : *this; }
inline Json::Type Json::type() const { return Self().type_; }

}  // namespace Engine
