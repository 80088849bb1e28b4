/*
 * Keeps typed values in one process-wide table whose keys and values are held enciphered. A setter
 * turns its value into text, and Store enciphers key and text separately before they enter the
 * table; a getter enciphers the key the same way to find the entry, then deciphers and parses the
 * value, giving a default or nothing when that fails. Init must succeed first, since both ciphers
 * come from it. Serialize enciphers the table's text once more with the second cipher. Deserialize
 * undoes only that outer layer, so a bad entry shows when it is read, not when the file is loaded.
 */
#include "services/prefs/secure_prefs.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "services/prefs/entry_table.h"

namespace Tamber {

namespace {

using Table = EntryTable;

// Either both ciphers are set and isInitialized is true, or neither is and the table is empty.
// Code that has checked the flag may therefore dereference the ciphers.
struct State {
  std::optional<Platform::Aes> rijndaelManaged;           // every key and value
  std::optional<Platform::Aes> serializeRijndaelManaged;  // the whole file
  Table dict;
  bool isInitialized = false;
  // Set by the first refused write; Reset clears it, Init does not touch it.
  bool warnedUninitialized = false;
};

// Built on first use, so it does not depend on the order in which other statics start. Reset
// assigns to this same object, so references to it stay valid.
State& S() {
  static State state;
  return state;
}

// `key` is the plain name the caller gave. An empty `why` leaves out the colon too, as in: the
// value of "coins" is not a float; reading the default.
void Warn(std::string_view key, std::string_view what, std::string_view why) {
  std::string line = "SecurePrefs: the value of \"";
  line += key;
  line += "\" ";
  line += what;
  if (!why.empty()) {
    line += ": ";
    line += why;
  }
  Engine::Log::Warning(line);
}

// Writes before Init are a start-up ordering mistake; saying so once is enough to find it.
bool CanWrite() {
  State& s = S();
  if (s.isInitialized) return true;
  if (!s.warnedUninitialized) {
    s.warnedUninitialized = true;
    Engine::Log::Error("SecurePrefs: written to before Init; the value is dropped");
  }
  return false;
}

// Dereferences the entry cipher unchecked, so callers must have seen isInitialized first. Lookups
// rely on equal plain text giving equal output.
std::string Encipher(std::string_view plain) { return Platform::Base64::Encode(S().rijndaelManaged->Encrypt(plain)); }

// Undoes Encipher in reverse order, Base64 first. Either step can fail and gives nothing; `error`
// goes to both steps, and callers that only count or skip failures pass nullptr.
std::optional<std::string> Decipher(std::string_view text, std::string* error) {
  auto bytes = Platform::Base64::Decode(text, error);
  if (!bytes) return std::nullopt;
  return S().rijndaelManaged->Decrypt(*bytes, error);
}

// The view points into the table's buffer, so it must be used before the next write or erase.
// ReadText deciphers it at once for that reason.
std::optional<std::string_view> FindValue(std::string_view key) {
  State& s = S();
  if (!s.isInitialized) return std::nullopt;
  return s.dict.Find(Encipher(key));
}

void Store(std::string_view key, std::string_view plainValue) {
  if (!CanWrite()) return;
  S().dict.InsertOrAssign(Encipher(key), Encipher(plainValue));
}

// The plain text of a present value; nothing for an absent one or one that does not
// decipher (logged).
std::optional<std::string> ReadText(std::string_view key) {
  const auto stored = FindValue(key);
  if (!stored) return std::nullopt;
  std::string why;
  auto plain = Decipher(*stored, &why);
  if (!plain) Warn(key, "cannot be deciphered; reading the default", why);
  return plain;
}

// The whole text must be the number: "12x" stops before the end and is refused, as are an empty
// text and a leading space or plus sign. A value outside the type's range is refused too, so a
// stored "3000000000" read as a 32-bit integer gives the default, not a wrapped number.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  auto equalsIgnoringCase = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter ('T' 0x54 becomes 't' 0x74).
    // As `word` holds only small letters, a byte matches just when it is that letter in either
    // case.
    for (size_t i = 0; i < text.size(); ++i)
      if ((text[i] | 0x20) != word[i]) return false;
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return std::nullopt;
}

// Reads a value through `parse`, or gives `fallback` when it is absent or unreadable.
template <class T, class Parse>
T Read(std::string_view key, const char* typeName, T fallback, Parse parse) {
  auto text = ReadText(key);
  if (!text) return fallback;
  std::optional<T> value = parse(*text);
  // An entry that is present but empty gets here as well: numbers and booleans do not parse from
  // "", so it is logged, unlike an absent key.
  if (!value) {
    Warn(key, std::string("is not a ") + typeName + "; reading the default", {});
    return fallback;
  }
  return *value;
}

// Without a precision, to_chars writes the shortest text that from_chars reads back as the same
// float, so 0.1f is stored as "0.1" and loses nothing. That text fits well within 32 characters.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

// Cuts the deciphered file text into lines ending in "\n", "\r\n" or "\r".
std::vector<std::string_view> SplitLines(std::string_view text) {
  // The lines are views into `text`, which must outlive them. Empty lines are kept, since dropping
  // one would shift every later key and value by one place.
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the "\n" of a "\r\n" pair; otherwise it would count as an empty line of its own.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Only a last line without a line break is left here; a text that ends in one adds no empty
  // line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Returns false so that a caller can report and fail in one statement; `error` may be null.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// File bytes to a table of enciphered pairs.
std::optional<Table> ReadFileTable(std::string_view data, std::string* error) {
  State& s = S();
  if (!s.isInitialized) {
    Fail(error, "SecurePrefs is not initialized");
    return std::nullopt;
  }
  std::string why;
  auto text = s.serializeRijndaelManaged->Decrypt(data, &why);
  if (!text) {
    Fail(error, "the file cannot be deciphered: " + why);
    return std::nullopt;
  }
  const std::vector<std::string_view> lines = SplitLines(*text);
  Table table;
  table.Reserve(lines.size() / 2);
  // Testing i + 1 avoids subtracting from an unsigned size, which would wrap for an empty file.
  // With five lines the pairs start at 0 and 2, and the fifth line is left for the warning below.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (!table.TryInsert(lines[i], lines[i + 1])) {
      Fail(error, "the key on line " + std::to_string(i + 1) + " appears twice");
      return std::nullopt;
    }
  }
  if (lines.size() % 2 != 0)
    Engine::Log::Warning("SecurePrefs: the last key line of the file has no value; it is dropped");
  return table;
}

// Every pair deciphered, sorted by plain key. Pairs that do not decipher are left out
// (logged) so one damaged entry does not hide the rest.
std::map<std::string, std::string> PlainEntries(const Table& table) {
  std::map<std::string, std::string> plain;
  size_t skipped = 0;
  for (const auto& [key, value] : table.entries()) {
    auto plainKey = Decipher(key, nullptr);
    // An undeciphered key leaves plainValue empty too, so the one test below covers both halves of
    // the pair.
    auto plainValue = plainKey ? Decipher(value, nullptr) : std::nullopt;
    if (!plainValue) {
      ++skipped;
      continue;
    }
    // Should two entries decipher to the same plain key, the later one in table order wins.
    plain.insert_or_assign(std::move(*plainKey), std::move(*plainValue));
  }
  if (skipped > 0)
    Engine::Log::Warning("SecurePrefs: " + std::to_string(skipped) + " entries cannot be deciphered; left out");
  return plain;
}

// Booleans and numbers as JSON would write them; anything else stays text.
Engine::Json TypedGuess(const std::string& text) {
  // Matches exactly the spelling SetBool writes; "true" in small letters stays text, although
  // GetBool would accept it.
  if (text == "True") return true;
  if (text == "False") return false;
  // Keeps JSON arrays, objects and quoted strings from being parsed and written as a tree. A lone
  // "-" fails on its last character. Text stored through SetString counts as well: "12" comes out
  // as a number.
  const bool looksNumeric = !text.empty() && (text.front() == '-' || (text.front() >= '0' && text.front() <= '9')) &&
                            text.back() >= '0' && text.back() <= '9';
  if (looksNumeric) {
    auto number = Engine::Json::Parse(text);
    // An integer too big for 64 bits would lose digits as a double, so it stays text.
    const bool integral = text.find_first_of(".eE") == std::string::npos;
    if (number && (number->IsInt() || (number->IsDouble() && !integral))) return *number;
  }
  return text;
}

}  // namespace

bool SecurePrefs::Init(std::string_view key, std::string_view serializeKey, std::string* error) {
  auto refuse = [error](const char* which, size_t bytes) {
    const std::string why = std::string("SecurePrefs: the ") + which + " is " + std::to_string(bytes) +
                            " bytes of UTF-8; it must be 16, 24 or 32";
    Engine::Log::Error(why);
    return Fail(error, why);
  };
  // Both lengths are checked and both ciphers built before the state is touched, so a refused call
  // leaves the old ciphers and table working.
  if (!Platform::Aes::IsValidKeyLength(key.size())) return refuse("entry key (securePrefsKey)", key.size());
  if (!Platform::Aes::IsValidKeyLength(serializeKey.size()))
    return refuse("file key (securePrefsSerializeKey)", serializeKey.size());
  std::string why;
  auto entry = Platform::Aes::Create(key, &why);
  // Tried only once the entry cipher exists, so `why` still holds the first failure.
  auto file = entry ? Platform::Aes::Create(serializeKey, &why) : std::nullopt;
  if (!entry || !file) {
    Engine::Log::Error("SecurePrefs: " + why);
    return Fail(error, why);
  }
  State& s = S();
  s.rijndaelManaged = std::move(entry);
  s.serializeRijndaelManaged = std::move(file);
  // The old pairs were enciphered with the previous key, and lookups made with the new one could
  // not be relied on to find them.
  s.dict.Clear();
  s.isInitialized = true;
  return true;
}

bool SecurePrefs::IsInitialized() { return S().isInitialized; }

// Copies the keys, because the table's own views end with its next change.
std::vector<std::string> SecurePrefs::Keys() {
  std::vector<std::string> keys;
  keys.reserve(S().dict.size());
  for (const auto& entry : S().dict.entries()) keys.emplace_back(entry.key);
  return keys;
}

void SecurePrefs::SetString(std::string_view key, std::string_view value) { Store(key, value); }

// An absent entry and a stored empty string look the same here; HasKey tells them apart.
std::string SecurePrefs::GetString(std::string_view key) { return ReadText(key).value_or(std::string()); }

void SecurePrefs::SetInt(std::string_view key, int32_t value) { Store(key, std::to_string(value)); }

int32_t SecurePrefs::GetInt(std::string_view key) {
  return Read<int32_t>(key, "32-bit integer", 0, ParseNumber<int32_t>);
}

int32_t SecurePrefs::AddInt(std::string_view key, int32_t value) {
  int32_t sum = 0;
  // A sum can overflow only when both numbers have the same sign, so the sign of `value` tells
  // which limit was passed: 2147483647 + 1 stays 2147483647, and -2147483648 + -1 stays
  // -2147483648. An unreadable old value counts as 0 and is overwritten. Before Init the sum is
  // returned but not kept.
  if (__builtin_add_overflow(GetInt(key), value, &sum))
    sum = value > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  SetInt(key, sum);
  return sum;
}

void SecurePrefs::SetFloat(std::string_view key, float value) { Store(key, FloatText(value)); }

float SecurePrefs::GetFloat(std::string_view key) { return Read<float>(key, "float", 0.0f, ParseNumber<float>); }

float SecurePrefs::AddFloat(std::string_view key, float value) {
  const float sum = GetFloat(key) + value;
  SetFloat(key, sum);
  return sum;
}

void SecurePrefs::SetBool(std::string_view key, bool value) { Store(key, value ? "True" : "False"); }

bool SecurePrefs::GetBool(std::string_view key) { return Read<bool>(key, "boolean", false, ParseBool); }

void SecurePrefs::SetLong(std::string_view key, int64_t value) { Store(key, std::to_string(value)); }

int64_t SecurePrefs::GetLong(std::string_view key) {
  return Read<int64_t>(key, "64-bit integer", 0, ParseNumber<int64_t>);
}

int64_t SecurePrefs::AddLong(std::string_view key, int64_t value) {
  int64_t sum = 0;
  if (__builtin_add_overflow(GetLong(key), value, &sum))
    sum = value > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  SetLong(key, sum);
  return sum;
}

void SecurePrefs::SetBigInteger(std::string_view key, const BigInteger& value) { Store(key, value.ToString()); }

BigInteger SecurePrefs::GetBigInteger(std::string_view key) {
  return Read<BigInteger>(key, "whole number", BigInteger(), BigInteger::Parse);
}

// Reads, adds and stores like the other Add methods, but with no clamping step here.
BigInteger SecurePrefs::AddBigInteger(std::string_view key, const BigInteger& value) {
  BigInteger sum = GetBigInteger(key) + value;
  SetBigInteger(key, sum);
  return sum;
}

void SecurePrefs::SetJson(std::string_view key, const Engine::Json& value) { Store(key, value.Dump()); }

// Does not go through Read, so that the parser's own reason reaches the log and failure gives
// nothing instead of a default value.
std::optional<Engine::Json> SecurePrefs::GetJson(std::string_view key) {
  auto text = ReadText(key);
  if (!text) return std::nullopt;
  std::string why;
  auto value = Engine::Json::Parse(*text, &why);
  if (!value) Warn(key, "is not JSON; reading nothing", why);
  return value;
}

// Looks only for the enciphered key, so it is true even for an entry whose value no longer
// deciphers and reads as the default.
bool SecurePrefs::HasKey(std::string_view key) { return FindValue(key).has_value(); }

bool SecurePrefs::DeleteKey(std::string_view key) {
  State& s = S();
  if (!s.isInitialized) return false;
  return s.dict.Erase(Encipher(key));
}

void SecurePrefs::Clear() { S().dict.Clear(); }

void SecurePrefs::Reset() { S() = State{}; }

std::optional<std::string> SecurePrefs::Serialize() {
  State& s = S();
  if (!s.isInitialized) return std::nullopt;
  // Text may lay the buffer out again first, so no view into the table should be held across this
  // call.
  return s.serializeRijndaelManaged->Encrypt(s.dict.Text());
}

bool SecurePrefs::Deserialize(std::string_view data, std::string* error) {
  // The file is read into a separate table that replaces the live one only after every line went
  // in, which is what keeps a failed load from changing anything.
  auto table = ReadFileTable(data, error);
  if (!table) return false;
  S().dict = std::move(*table);
  return true;
}

std::optional<std::map<std::string, std::string>> SecurePrefs::DeserializeToDictionary(std::string_view data,
                                                                                     std::string* error) {
  auto table = ReadFileTable(data, error);
  if (!table) return std::nullopt;
  return PlainEntries(*table);
}

size_t SecurePrefs::UndecipherableEntries() {
  if (!S().isInitialized) return 0;
  size_t count = 0;
  for (const auto& [key, value] : S().dict.entries())
    if (!Decipher(key, nullptr) || !Decipher(value, nullptr)) ++count;
  return count;
}

size_t SecurePrefs::DropUndecipherableEntries() {
  if (!S().isInitialized) return 0;
  // Collected first and erased afterwards, since an erase moves the last pair into the gap and
  // would upset the loop. The keys are copied because their views would not outlast the first
  // erase. They are already enciphered, so they go to Erase as they are.
  std::vector<std::string> damaged;
  for (const auto& [key, value] : S().dict.entries())
    if (!Decipher(key, nullptr) || !Decipher(value, nullptr)) damaged.emplace_back(key);
  for (const auto& key : damaged) S().dict.Erase(key);
  return damaged.size();
}

std::string SecurePrefs::DumpPlainJson() {
  Engine::Json object = Engine::Json::Object();
  if (!S().isInitialized) return object.Dump();
  for (const auto& [key, value] : PlainEntries(S().dict)) object.Set(key, TypedGuess(value));
  return object.Dump();
}

}  // namespace Tamber
