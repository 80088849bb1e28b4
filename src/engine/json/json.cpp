#include "engine/json/json.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace Engine {

namespace {

const Json& NullValue() {
  static const Json null;
  return null;
}

// Length of the well-formed UTF-8 sequence starting at s[i] (lead byte >= 0x80), or 0 when it
// is malformed: overlong forms, encoded surrogates and code points past U+10FFFF are refused.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  auto cont = [&](size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
  const unsigned lead = byte(0);
  if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned b1 = byte(1);
    const bool secondOk = lead == 0xE0 ? (b1 >= 0xA0 && b1 <= 0xBF)
                          : lead == 0xED ? (b1 >= 0x80 && b1 <= 0x9F)
                                         : cont(1);
    return secondOk && cont(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned b1 = byte(1);
    const bool secondOk = lead == 0xF0 ? (b1 >= 0x90 && b1 <= 0xBF)
                          : lead == 0xF4 ? (b1 >= 0x80 && b1 <= 0x8F)
                                         : cont(1);
    return secondOk && cont(2) && cont(3) ? 4 : 0;
  }
  return 0;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool DoubleToInt64(double d, int64_t& out) {
  // 2^63 is exact in a double; the range is half-open because 2^63 itself does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(d >= -kLimit && d < kLimit) || std::trunc(d) != d) return false;
  out = static_cast<int64_t>(d);
  return true;
}

}  // namespace

// Members and elements are gathered on scratch stacks shared by every level of nesting and
// moved into exactly sized vectors when their object or array closes, so a parse allocates
// once per container instead of once per growth step.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  std::optional<Json> Run(std::string* error) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // editors on some systems add a BOM
    Json root;
    bool ok = ParseValue(root, 0);
    if (ok) {
      SkipWhitespace();
      if (pos_ != text_.size()) ok = Fail("unexpected text after the value");
    }
    if (ok) return root;
    if (error) *error = Describe();
    return std::nullopt;
  }

 private:
  bool Fail(std::string message) {
    message_ = std::move(message);
    return false;
  }

  std::string Describe() const {
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < pos_; ++i) {
      if (text_[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    size_t column = 1;
    for (size_t i = lineStart; i < pos_; ++i) {
      if ((static_cast<unsigned char>(text_[i]) & 0xC0u) != 0x80u) ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message_;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  void SkipWhitespace() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  bool ParseValue(Json& out, int depth) {
    SkipWhitespace();
    if (AtEnd()) return Fail("unexpected end of text, expected a value");
    switch (text_[pos_]) {
      case '{': return ParseObject(out, depth + 1);
      case '[': return ParseArray(out, depth + 1);
      case '"': return ParseString(out.value_.emplace<std::string>());
      case 't': return ParseLiteral("true", true, out);
      case 'f': return ParseLiteral("false", false, out);
      case 'n': return ParseLiteral("null", std::monostate(), out);
      default:
        if (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9')) return ParseNumber(out);
        return Fail("unexpected character, expected a value");
    }
  }

  template <class T>
  bool ParseLiteral(std::string_view word, T value, Json& out) {
    if (text_.substr(pos_, word.size()) != word) return Fail("invalid literal");
    pos_ += word.size();
    out.value_ = value;
    return true;
  }

  // Past this many members duplicate keys are found through the object's own index rather
  // than by scanning the scratch stack.
  static constexpr size_t kScanMembers = 16;

  bool ParseObject(Json& out, int depth) {
    if (depth > Json::kMaxDepth) return Fail("nesting is deeper than " + std::to_string(Json::kMaxDepth));
    ++pos_;
    SkipWhitespace();
    if (Peek() == '}') {
      ++pos_;
      out.value_.emplace<Json::ObjectStore>();
      return true;
    }
    const size_t base = members_.size();
    bool spilled = false;  // the members so far moved into `out`, which indexes them
    const auto drop = [&] { members_.resize(base); };
    while (true) {
      SkipWhitespace();
      if (AtEnd()) return drop(), Fail("unexpected end of text inside an object");
      if (Peek() != '"') return drop(), Fail("expected a string key");
      const size_t keyPos = pos_;
      std::string key;
      if (!ParseString(key)) return drop(), false;
      bool duplicate = false;
      if (spilled) {
        duplicate = out.Contains(key);
      } else {
        for (size_t i = base; i < members_.size() && !duplicate; ++i) duplicate = members_[i].first == key;
      }
      if (duplicate) {
        pos_ = keyPos;
        drop();
        return Fail("duplicate key \"" + key + "\"");
      }
      SkipWhitespace();
      if (Peek() != ':')
        return drop(), Fail(AtEnd() ? "unexpected end of text inside an object" : "expected ':' after the key");
      ++pos_;
      if (spilled) {
        Json value;
        if (!ParseValue(value, depth)) return false;
        out.Store().Append(std::move(key), std::move(value));
      } else {
        // Nested values use the stack above this object's members and leave it as they found it.
        Json value;
        if (!ParseValue(value, depth)) return drop(), false;
        members_.emplace_back(std::move(key), std::move(value));
        if (members_.size() - base >= kScanMembers) {
          Json::ObjectStore& store = out.value_.emplace<Json::ObjectStore>();
          for (size_t i = base; i < members_.size(); ++i)
            store.Append(std::move(members_[i].first), std::move(members_[i].second));
          drop();
          spilled = true;
        }
      }
      SkipWhitespace();
      if (AtEnd()) return drop(), Fail("unexpected end of text inside an object");
      const char c = text_[pos_++];
      if (c == '}') break;
      if (c != ',') {
        --pos_;
        return drop(), Fail("expected ',' or '}'");
      }
    }
    if (!spilled) {
      out.value_.emplace<Json::ObjectStore>().Adopt(std::make_move_iterator(members_.begin() + static_cast<std::ptrdiff_t>(base)),
                        std::make_move_iterator(members_.end()));
      drop();
    }
    return true;
  }

  bool ParseArray(Json& out, int depth) {
    if (depth > Json::kMaxDepth) return Fail("nesting is deeper than " + std::to_string(Json::kMaxDepth));
    ++pos_;
    SkipWhitespace();
    if (Peek() == ']') {
      ++pos_;
      out.value_.emplace<std::vector<Json>>();
      return true;
    }
    const size_t base = elements_.size();
    const auto drop = [&] { elements_.resize(base); };
    while (true) {
      Json element;
      if (!ParseValue(element, depth)) return drop(), false;
      elements_.emplace_back(std::move(element));
      SkipWhitespace();
      if (AtEnd()) return drop(), Fail("unexpected end of text inside an array");
      const char c = text_[pos_++];
      if (c == ']') break;
      if (c != ',') {
        --pos_;
        return drop(), Fail("expected ',' or ']'");
      }
    }
    std::vector<Json> elements(std::make_move_iterator(elements_.begin() + static_cast<std::ptrdiff_t>(base)),
                               std::make_move_iterator(elements_.end()));
    drop();
    out.value_ = std::move(elements);
    return true;
  }

  bool ParseHex4(uint32_t& out) {
    if (text_.size() - pos_ < 4) {
      pos_ = text_.size();
      return Fail("unexpected end of text in a \\u escape");
    }
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_];
      uint32_t digit;
      if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
      else return Fail("invalid hex digit in a \\u escape");
      value = value * 16 + digit;
      ++pos_;
    }
    out = value;
    return true;
  }

  bool ParseEscape(std::string& out) {
    const size_t escapeStart = pos_;
    ++pos_;  // the backslash
    if (AtEnd()) return Fail("unexpected end of text in an escape");
    const char c = text_[pos_++];
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default:
        pos_ = escapeStart;
        return Fail("invalid escape");
    }
    uint32_t cp;
    if (!ParseHex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      pos_ = escapeStart;
      return Fail("unpaired low surrogate in a \\u escape");
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (text_.substr(pos_, 2) != "\\u") {
        pos_ = escapeStart;
        return Fail("high surrogate not followed by a low surrogate");
      }
      pos_ += 2;
      uint32_t low;
      if (!ParseHex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) {
        pos_ = escapeStart;
        return Fail("high surrogate not followed by a low surrogate");
      }
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
    return true;
  }

  bool ParseString(std::string& out) {
    ++pos_;  // opening quote
    while (true) {
      const size_t runStart = pos_;
      while (!AtEnd()) {
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++pos_;
      }
      out.append(text_, runStart, pos_ - runStart);
      if (AtEnd()) return Fail("unexpected end of text inside a string");
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c == '\\') {
        if (!ParseEscape(out)) return false;
      } else if (c < 0x20) {
        return Fail("control character in a string must be escaped");
      } else {
        const size_t length = Utf8SequenceLength(text_, pos_);
        if (length == 0) return Fail("invalid UTF-8 in a string");
        out.append(text_, pos_, length);
        pos_ += length;
      }
    }
  }

  bool ParseNumber(Json& out) {
    const size_t start = pos_;
    auto digits = [&] {
      const size_t from = pos_;
      while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    if (Peek() == '-') ++pos_;
    const size_t intStart = pos_;
    const size_t intDigits = digits();
    if (intDigits == 0) return Fail("expected a digit");
    if (intDigits > 1 && text_[intStart] == '0') {
      pos_ = intStart;
      return Fail("numbers must not have leading zeros");
    }
    bool integral = true;
    int64_t exponent = 0;
    size_t fractionStart = pos_;
    size_t fractionDigits = 0;
    if (Peek() == '.') {
      integral = false;
      ++pos_;
      fractionStart = pos_;
      fractionDigits = digits();
      if (fractionDigits == 0) return Fail("expected a digit after the decimal point");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++pos_;
      bool negative = false;
      if (Peek() == '+' || Peek() == '-') negative = text_[pos_++] == '-';
      const size_t expStart = pos_;
      if (digits() == 0) return Fail("expected a digit in the exponent");
      // Only the rough size matters (to tell overflow from underflow), so cap the digits.
      for (size_t i = expStart; i < pos_ && i < expStart + 6; ++i) exponent = exponent * 10 + (text_[i] - '0');
      if (negative) exponent = -exponent;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (integral) {
      int64_t value;
      const auto [ptr, ec] = std::from_chars(first, last, value);
      if (ec == std::errc() && ptr == last) {
        out.value_ = value;
        return true;
      }
    }
    double value;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
      // Tell huge from tiny by the decimal magnitude of the first significant digit.
      int64_t magnitude = exponent;
      size_t leadingZeros = 0;
      while (leadingZeros < intDigits && text_[intStart + leadingZeros] == '0') ++leadingZeros;
      if (leadingZeros < intDigits) {
        magnitude += static_cast<int64_t>(intDigits - leadingZeros);
      } else {
        size_t z = 0;
        while (z < fractionDigits && text_[fractionStart + z] == '0') ++z;
        magnitude -= static_cast<int64_t>(z);
      }
      if (magnitude > 0) {
        pos_ = start;
        return Fail("number is too large");
      }
      out.value_ = text_[start] == '-' ? -0.0 : 0.0;
      return true;
    }
    if (ec != std::errc() || ptr != last) {
      pos_ = start;
      return Fail("invalid number");
    }
    out.value_ = value;
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
  std::string message_;
  std::vector<Json::Member> members_;
  std::vector<Json> elements_;
};

namespace {

void DumpString(std::string_view s, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t i = 0;
  while (i < s.size()) {
    const size_t runStart = i;
    while (i < s.size()) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++i;
    }
    out.append(s, runStart, i - runStart);
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; ++i; continue;
      case '\\': out += "\\\\"; ++i; continue;
      case '\b': out += "\\b"; ++i; continue;
      case '\f': out += "\\f"; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      default: break;
    }
    if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
      continue;
    }
    // Strings built in code may hold broken UTF-8; write U+FFFD so the file stays readable.
    const size_t length = Utf8SequenceLength(s, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s, i, length);
      i += length;
    }
  }
  out += '"';
}

void DumpDouble(double d, std::string& out) {
  if (!std::isfinite(d)) {
    out += "null";  // JSON has no spelling for NaN or infinity
    return;
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  out += text;
  // Keep whole doubles reading back as doubles.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void Newline(std::string& out, int indent, int level) {
  out += '\n';
  out.append(static_cast<size_t>(indent) * static_cast<size_t>(level), ' ');
}

void DumpValue(const Json& v, std::string& out, int indent, int level) {
  switch (v.type()) {
    case Json::Type::Null: out += "null"; return;
    case Json::Type::Bool: out += v.AsBool() ? "true" : "false"; return;
    case Json::Type::Int: {
      char buffer[24];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, v.AsInt64());
      out.append(buffer, result.ptr);
      return;
    }
    case Json::Type::Double: DumpDouble(v.AsDouble(), out); return;
    case Json::Type::String: DumpString(v.AsString(), out); return;
    case Json::Type::Array: {
      const auto& elements = v.Elements();
      if (elements.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) out += ',';
        if (indent >= 0) Newline(out, indent, level + 1);
        DumpValue(elements[i], out, indent, level + 1);
      }
      if (indent >= 0) Newline(out, indent, level);
      out += ']';
      return;
    }
    case Json::Type::Object: {
      const auto& members = v.Items();
      if (members.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        if (indent >= 0) Newline(out, indent, level + 1);
        DumpString(members[i].first, out);
        out += indent >= 0 ? ": " : ":";
        DumpValue(members[i].second, out, indent, level + 1);
      }
      if (indent >= 0) Newline(out, indent, level);
      out += '}';
      return;
    }
  }
}

}  // namespace

// ---- ObjectStore ----

size_t Json::ObjectStore::IndexOf(std::string_view key) const {
  if (slots_.empty()) {
    for (size_t i = 0; i < members_.size(); ++i) {
      if (members_[i].first == key) return i;
    }
    return members_.size();
  }
  const size_t mask = slots_.size() - 1;
  for (size_t slot = std::hash<std::string_view>{}(key) & mask;; slot = (slot + 1) & mask) {
    const uint32_t entry = slots_[slot];
    if (entry == 0) return members_.size();
    if (members_[entry - 1].first == key) return entry - 1;
  }
}

const Json::Member* Json::ObjectStore::Find(std::string_view key) const {
  const size_t i = IndexOf(key);
  return i < members_.size() ? &members_[i] : nullptr;
}

Json::Member* Json::ObjectStore::Find(std::string_view key) {
  const size_t i = IndexOf(key);
  return i < members_.size() ? &members_[i] : nullptr;
}

void Json::ObjectStore::Insert(size_t position) {
  const size_t mask = slots_.size() - 1;
  size_t slot = std::hash<std::string_view>{}(members_[position].first) & mask;
  while (slots_[slot] != 0) slot = (slot + 1) & mask;
  slots_[slot] = static_cast<uint32_t>(position + 1);
}

void Json::ObjectStore::Rebuild() {
  slots_.clear();
  if (members_.size() < kIndexFrom) return;
  size_t capacity = 16;
  while (capacity < members_.size() * 2) capacity *= 2;
  slots_.assign(capacity, 0);
  for (size_t i = 0; i < members_.size(); ++i) Insert(i);
}

Json& Json::ObjectStore::Append(std::string key, Json value) {
  members_.emplace_back(std::move(key), std::move(value));
  if (members_.size() >= kIndexFrom && members_.size() * 2 > slots_.size()) {
    Rebuild();
  } else if (!slots_.empty()) {
    Insert(members_.size() - 1);
  }
  return members_.back().second;
}

template <class It>
void Json::ObjectStore::Adopt(It first, It last) {
  members_.assign(first, last);
  Rebuild();
}

bool Json::ObjectStore::Remove(std::string_view key) {
  const size_t i = IndexOf(key);
  if (i >= members_.size()) return false;
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
  Rebuild();
  return true;
}

// ---- Json ----

Json Json::Array() {
  Json j;
  j.value_ = std::vector<Json>();
  return j;
}

Json Json::Array(std::initializer_list<Json> elements) {
  Json j;
  j.value_ = std::vector<Json>(elements);
  return j;
}

Json Json::Object() {
  Json j;
  j.value_ = ObjectStore();
  return j;
}

Json Json::Object(std::initializer_list<Member> members) {
  Json j = Object();
  for (const Member& m : members) j.Set(m.first, m.second);
  return j;
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) { return JsonParser(text).Run(error); }

std::string Json::Dump(int indent) const {
  std::string out;
  DumpValue(*this, out, indent, 0);
  return out;
}

bool Json::AsBool(bool fallback) const {
  const bool* b = std::get_if<bool>(&value_);
  return b ? *b : fallback;
}

int64_t Json::AsInt64(int64_t fallback) const {
  if (const int64_t* i = std::get_if<int64_t>(&value_)) return *i;
  int64_t converted;
  if (const double* d = std::get_if<double>(&value_); d && DoubleToInt64(*d, converted)) return converted;
  return fallback;
}

int Json::AsInt(int fallback) const {
  int64_t value;
  if (const int64_t* i = std::get_if<int64_t>(&value_)) {
    value = *i;
  } else if (const double* d = std::get_if<double>(&value_); !d || !DoubleToInt64(*d, value)) {
    return fallback;
  }
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(value);
}

double Json::AsDouble(double fallback) const {
  if (const double* d = std::get_if<double>(&value_)) return *d;
  if (const int64_t* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  return fallback;
}

float Json::AsFloat(float fallback) const {
  if (!IsNumber()) return fallback;
  const double d = AsDouble();
  if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return fallback;
  return static_cast<float>(d);
}

const std::string& Json::AsString() const {
  static const std::string empty;
  const std::string* s = std::get_if<std::string>(&value_);
  return s ? *s : empty;
}

std::string Json::AsString(std::string_view fallback) const {
  const std::string* s = std::get_if<std::string>(&value_);
  return s ? *s : std::string(fallback);
}

const Json* Json::Find(std::string_view key) const {
  const ObjectStore* store = std::get_if<ObjectStore>(&value_);
  if (!store) return nullptr;
  const Member* m = store->Find(key);
  return m ? &m->second : nullptr;
}

Json* Json::Find(std::string_view key) {
  ObjectStore* store = std::get_if<ObjectStore>(&value_);
  if (!store) return nullptr;
  Member* m = store->Find(key);
  return m ? &m->second : nullptr;
}

const Json& Json::Get(std::string_view key) const {
  const Json* found = Find(key);
  return found ? *found : NullValue();
}

Json::ObjectStore& Json::Store() {
  if (!IsObject()) value_ = ObjectStore();
  return std::get<ObjectStore>(value_);
}

std::vector<Json>& Json::ArrayRef() {
  if (!IsArray()) value_ = std::vector<Json>();
  return std::get<std::vector<Json>>(value_);
}

Json& Json::operator[](std::string_view key) {
  ObjectStore& store = Store();
  if (Member* m = store.Find(key)) return m->second;
  return store.Append(std::string(key), Json());
}

Json& Json::Set(std::string key, Json value) {
  ObjectStore& store = Store();
  if (Member* m = store.Find(key)) {
    m->second = std::move(value);
    return m->second;
  }
  return store.Append(std::move(key), std::move(value));
}

bool Json::Remove(std::string_view key) {
  ObjectStore* store = std::get_if<ObjectStore>(&value_);
  return store && store->Remove(key);
}

Json& Json::operator[](size_t index) {
  std::vector<Json>& elements = ArrayRef();
  if (index >= elements.size()) elements.resize(index + 1);
  return elements[index];
}

const Json& Json::operator[](size_t index) const {
  const auto& elements = Elements();
  return index < elements.size() ? elements[index] : NullValue();
}

Json& Json::Push(Json value) { return ArrayRef().emplace_back(std::move(value)); }

bool Json::RemoveAt(size_t index) {
  auto* elements = std::get_if<std::vector<Json>>(&value_);
  if (!elements || index >= elements->size()) return false;
  elements->erase(elements->begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

size_t Json::Size() const {
  if (const auto* elements = std::get_if<std::vector<Json>>(&value_)) return elements->size();
  if (const auto* store = std::get_if<ObjectStore>(&value_)) return store->members().size();
  return 0;
}

const std::vector<Json::Member>& Json::Items() const {
  static const std::vector<Member> empty;
  const auto* store = std::get_if<ObjectStore>(&value_);
  return store ? store->members() : empty;
}

const std::vector<Json>& Json::Elements() const {
  static const std::vector<Json> empty;
  const auto* elements = std::get_if<std::vector<Json>>(&value_);
  return elements ? *elements : empty;
}

std::span<Json> Json::Elements() {
  auto* elements = std::get_if<std::vector<Json>>(&value_);
  return elements ? std::span<Json>(*elements) : std::span<Json>();
}

bool operator==(const Json& a, const Json& b) {
  if (a.IsNumber() && b.IsNumber()) {
    if (a.IsInt() && b.IsInt()) return a.AsInt64() == b.AsInt64();
    if (a.IsDouble() && b.IsDouble()) return a.AsDouble() == b.AsDouble();
    const Json& i = a.IsInt() ? a : b;
    const Json& d = a.IsInt() ? b : a;
    int64_t converted;
    return DoubleToInt64(d.AsDouble(), converted) && converted == i.AsInt64();
  }
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::Type::Null: return true;
    case Json::Type::Bool: return a.AsBool() == b.AsBool();
    case Json::Type::String: return a.AsString() == b.AsString();
    case Json::Type::Array: return a.Elements() == b.Elements();
    case Json::Type::Object: {
      if (a.Size() != b.Size()) return false;
      for (const auto& [key, value] : a.Items()) {
        const Json* other = b.Find(key);
        if (!other || !(*other == value)) return false;
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace Engine
