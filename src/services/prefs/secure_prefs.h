#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"
#include "services/prefs/big_integer.h"

namespace Tamber {

// The game's persistent state: one process-wide table of named entries in which every key
// and every value is enciphered on its own (AES-ECB, then Base64), so the table in memory
// never shows a name or a value in plain text. Because ECB has no IV, a name always
// enciphers to the same text and lookups work on the enciphered form. The store knows
// nothing of files: Serialize and Deserialize turn the table into file bytes (enciphered a
// second time, with the file key) and back; the services decide where they go.
//
// Values are kept as text; the type is not stored, so a key is read with the type it was
// written with. A missing key reads as the type's default. So does a value that cannot be
// deciphered or parsed as the asked type, which is logged: damaged data never stops the game.
//
// Main thread only. Before Init every read gives its default and every write is dropped.
class SecurePrefs {
 public:
  // Each key text must encode to 16, 24 or 32 UTF-8 bytes; otherwise Init refuses it (the
  // store is left as it was), logs why and says so in `error`. Calling it again discards the
  // table.
  static bool Init(std::string_view key, std::string_view serializeKey, std::string* error = nullptr);
  static bool IsInitialized();

  // The table's keys in their enciphered form.
  static std::vector<std::string> Keys();

  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key);

  static void SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key);
  // Reads (0 when absent), adds, stores and returns the sum, held at the type's least and
  // greatest value: a counter never wraps to the other sign.
  static int32_t AddInt(std::string_view key, int32_t value);

  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key);
  static float AddFloat(std::string_view key, float value);

  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key);

  static void SetLong(std::string_view key, int64_t value);
  static int64_t GetLong(std::string_view key);
  // The same for 64 bits.
  static int64_t AddLong(std::string_view key, int64_t value);

  static void SetBigInteger(std::string_view key, const BigInteger& value);
  static BigInteger GetBigInteger(std::string_view key);
  static BigInteger AddBigInteger(std::string_view key, const BigInteger& value);

  // Stores the JSON text of a value tree.
  static void SetJson(std::string_view key, const Engine::Json& value);
  // Stores text that already is JSON, unchanged.
  template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
  static void SetJson(std::string_view key, const Text& json) {
    SetString(key, std::string_view(json));
  }
  // Nothing when the key is absent or its text is not JSON.
  static std::optional<Engine::Json> GetJson(std::string_view key);

  static bool HasKey(std::string_view key);
  // True when there was an entry.
  static bool DeleteKey(std::string_view key);
  // Empties the table; the ciphers stay.
  static void Clear();
  // Back to before Init, as at launch: no ciphers, no table, and the first write will warn again.
  static void Reset();

  // The file bytes: the table as text, two lines per entry (enciphered key, enciphered
  // value, each ended by a line feed), enciphered whole with the file key. An empty table
  // gives one 16-byte block. Nothing before Init.
  static std::optional<std::string> Serialize();
  // Replaces the table with the entries of file bytes. All or nothing: on failure (bytes
  // that do not decipher, a key line given twice) the table is left as it was and `error`
  // says why. Lines may end in "\n", "\r\n" or "\r"; a last key line without its value
  // line is dropped (logged).
  static bool Deserialize(std::string_view data, std::string* error = nullptr);
  // Reads file bytes the same way into a new map of plain keys to plain values, leaving the
  // store alone. Entries that do not decipher are skipped (logged).
  static std::optional<std::map<std::string, std::string>> DeserializeToDictionary(std::string_view data,
                                                                                   std::string* error = nullptr);

  // How many entries of the table have a key or a value that does not decipher with the
  // entry key: damaged bytes that the file's padding let through, or entries written with
  // another key. Such entries read as the default.
  static size_t UndecipherableEntries();
  // Removes those entries, so a save does not carry them on; returns how many.
  static size_t DropUndecipherableEntries();

  // The deciphered table as one JSON object, for support: plain keys in sorted order, values
  // that read as booleans or numbers written as such, everything else as strings.
  static std::string DumpPlainJson();
};

}  // namespace Tamber
