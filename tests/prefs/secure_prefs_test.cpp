/*
 * Checks the key-value store that keeps settings and progress enciphered. A typed setter turns its
 * value into text, the text is enciphered with the entry key and stored as Base64, and Serialize
 * writes the table as alternating key and value lines enciphered once more with the file key. The
 * store is static, so Init has to come before any use, and entries last from one test to the next
 * unless they are reset. Damage is simulated by rebuilding the file text and loading it back
 * through Deserialize.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/game_reset.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "prefs_test_support.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Tamber::BigInteger;
using Tamber::SecurePrefs;

// Resets on both sides of a test because the store is shared: before, to drop what another test
// left, and after, so that later tests do not see these entries. InitStore comes last, so a test
// begins with keys set and an empty table.
class SecurePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    PrefsTest::InitStore();
  }
  void TearDown() override { App::ResetGameState(); }
};

// Changes the stored value of `key` behind the store's back, as damage on disk would.
void ReplaceStoredValue(std::string_view key, const std::string& valueLine) {
  auto entryAes = Platform::Aes::Create(PrefsTest::kEntryKey);
  auto fileAes = Platform::Aes::Create(PrefsTest::kFileKey);
  const std::string keyLine = Platform::Base64::Encode(entryAes->Encrypt(key));
  auto entries = SecurePrefs::Serialize();
  auto text = fileAes->Decrypt(*entries);
  std::string rebuilt;
  size_t start = 0;
  bool found = false;
  // Each round takes one key line and one value line; Base64 contains no line breaks, so two
  // searches are enough. With K1, V1, K2, V2 on four lines, k is 2, v is 5 and start moves to 6,
  // then to 12, where the text ends.
  while (start < text->size()) {
    const size_t k = text->find('\n', start);
    const size_t v = text->find('\n', k + 1);
    const std::string line = text->substr(start, k - start);
    rebuilt += line + "\n";
    if (line == keyLine) {
      rebuilt += valueLine + "\n";
      found = true;
    } else {
      // From the character after the first break up to the second: with k at 2 and v at 5 that is
      // two characters from position 3.
      rebuilt += text->substr(k + 1, v - k - 1) + "\n";
    }
    start = v + 1;
  }
  // Without a match the file would be loaded unchanged, and the caller would be testing an
  // undamaged entry.
  ASSERT_TRUE(found) << key;
  ASSERT_TRUE(SecurePrefs::Deserialize(fileAes->Encrypt(rebuilt)));
}

// Gives the form a key or value has in the table. Used as a replacement line it deciphers
// correctly, so the fault then lies in the plain text and not in the cipher.
std::string EntryText(std::string_view plain) {
  return Platform::Base64::Encode(Platform::Aes::Create(PrefsTest::kEntryKey)->Encrypt(plain));
}

TEST_F(SecurePrefsTest, TypedValuesRoundTrip) {
  // A raw line break would split an entry in the file; Base64 keeps it out. The 300 characters
  // span many cipher blocks, while the empty text is padding only.
  const std::vector<std::string> strings = {"", "plain", "line\nbreak", "ünïcödé 🎨", std::string(300, 'x')};
  for (const auto& s : strings) {
    SecurePrefs::SetString("s", s);
    EXPECT_EQ(SecurePrefs::GetString("s"), s);
  }
  for (int32_t i : {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    SecurePrefs::SetInt("i", i);
    EXPECT_EQ(SecurePrefs::GetInt("i"), i);
  }
  for (int64_t l : {int64_t{0}, int64_t{-5}, int64_t{1} << 40, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max()}) {
    SecurePrefs::SetLong("l", l);
    EXPECT_EQ(SecurePrefs::GetLong("l"), l);
  }
  for (float f : {0.0f, -0.0f, 0.1f, -2.5f, 1e20f, 1.17549435e-38f, std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()}) {
    SecurePrefs::SetFloat("f", f);
    EXPECT_EQ(SecurePrefs::GetFloat("f"), f);
    // Minus zero equals zero in a comparison, so only the sign bit shows whether the minus was
    // kept.
    EXPECT_EQ(std::signbit(SecurePrefs::GetFloat("f")), std::signbit(f));
  }
  // Handled apart from the loop because NaN is not equal to itself.
  SecurePrefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(SecurePrefs::GetFloat("f")));
  for (bool b : {true, false}) {
    SecurePrefs::SetBool("b", b);
    EXPECT_EQ(SecurePrefs::GetBool("b"), b);
  }
  // Thirty digits, well beyond the nineteen of the largest 64-bit integer.
  const auto big = *BigInteger::Parse("-123456789012345678901234567890");
  SecurePrefs::SetBigInteger("n", big);
  EXPECT_EQ(SecurePrefs::GetBigInteger("n"), big);

  const auto tree = Engine::Json::Object({{"a", Engine::Json::Array({1, 2.5, "x", true, nullptr})}, {"b", "c"}});
  SecurePrefs::SetJson("j", tree);
  EXPECT_EQ(SecurePrefs::GetJson("j"), tree);
}

TEST_F(SecurePrefsTest, ValueTextsHaveTheirFileForms) {
  // Read back as text, each type shows the form the file holds.
  SecurePrefs::SetInt("k", -42);
  EXPECT_EQ(SecurePrefs::GetString("k"), "-42");
  SecurePrefs::SetLong("k", 9000000000);
  EXPECT_EQ(SecurePrefs::GetString("k"), "9000000000");
  SecurePrefs::SetBool("k", true);
  EXPECT_EQ(SecurePrefs::GetString("k"), "True");
  SecurePrefs::SetBool("k", false);
  EXPECT_EQ(SecurePrefs::GetString("k"), "False");
  // Written as the short text that reads back as the same float, not with the digits of its exact
  // binary value.
  SecurePrefs::SetFloat("k", 0.1f);
  EXPECT_EQ(SecurePrefs::GetString("k"), "0.1");
  SecurePrefs::SetFloat("k", 2.0f);
  EXPECT_EQ(SecurePrefs::GetString("k"), "2");
  SecurePrefs::SetBigInteger("k", *BigInteger::Parse("00012345678901234567890"));
  EXPECT_EQ(SecurePrefs::GetString("k"), "12345678901234567890");
  // Already serialised JSON is kept as it is, spacing and all.
  SecurePrefs::SetJson("k", "{ \"a\" : 1 }");
  EXPECT_EQ(SecurePrefs::GetString("k"), "{ \"a\" : 1 }");
  // A std::string counts as finished JSON just like a literal: it comes back as an array, not as a
  // JSON string with brackets in it.
  SecurePrefs::SetJson("k", std::string("[1,2]"));
  EXPECT_EQ(SecurePrefs::GetJson("k"), Engine::Json::Array({1, 2}));
}

// SetString puts in texts that the typed setters do not write themselves. Booleans are read in
// mixed letter case, and floats also with a capital E or as the word Infinity.
TEST_F(SecurePrefsTest, ReadsAcceptOtherSpellings) {
  for (const char* text : {"true", "TRUE", "True", "tRuE"}) {
    SecurePrefs::SetString("b", text);
    EXPECT_TRUE(SecurePrefs::GetBool("b")) << text;
  }
  SecurePrefs::SetString("b", "false");
  EXPECT_FALSE(SecurePrefs::GetBool("b"));
  SecurePrefs::SetString("f", "1E+20");
  EXPECT_EQ(SecurePrefs::GetFloat("f"), 1e20f);
  SecurePrefs::SetString("f", "Infinity");
  EXPECT_EQ(SecurePrefs::GetFloat("f"), std::numeric_limits<float>::infinity());
}

TEST_F(SecurePrefsTest, MissingKeysGiveDefaults) {
  EXPECT_EQ(SecurePrefs::GetString("none"), "");
  EXPECT_EQ(SecurePrefs::GetInt("none"), 0);
  EXPECT_EQ(SecurePrefs::GetLong("none"), 0);
  EXPECT_EQ(SecurePrefs::GetFloat("none"), 0.0f);
  EXPECT_FALSE(SecurePrefs::GetBool("none"));
  EXPECT_TRUE(SecurePrefs::GetBigInteger("none").IsZero());
  // JSON has no zero value to fall back on, so a missing entry gives an empty result.
  EXPECT_FALSE(SecurePrefs::GetJson("none"));
  EXPECT_FALSE(SecurePrefs::HasKey("none"));
  EXPECT_TRUE(SecurePrefs::Keys().empty());
}

TEST_F(SecurePrefsTest, AddOperationsStartFromZeroAndStoreTheSum) {
  // A missing entry counts as 0: 0 + 5 = 5, then 5 - 7 = -2.
  EXPECT_EQ(SecurePrefs::AddInt("i", 5), 5);
  EXPECT_EQ(SecurePrefs::AddInt("i", -7), -2);
  EXPECT_EQ(SecurePrefs::GetInt("i"), -2);
  EXPECT_EQ(SecurePrefs::AddLong("l", int64_t{1} << 40), int64_t{1} << 40);
  EXPECT_EQ(SecurePrefs::AddLong("l", 1), (int64_t{1} << 40) + 1);
  EXPECT_EQ(SecurePrefs::GetLong("l"), (int64_t{1} << 40) + 1);
  EXPECT_EQ(SecurePrefs::AddFloat("f", 1.5f), 1.5f);
  EXPECT_EQ(SecurePrefs::AddFloat("f", 0.25f), 1.75f);
  EXPECT_EQ(SecurePrefs::GetFloat("f"), 1.75f);
  const auto huge = *BigInteger::Parse("99999999999999999999");
  EXPECT_EQ(SecurePrefs::AddBigInteger("n", huge), huge);
  // The 1 carries through all the nines and makes the number one digit longer.
  EXPECT_EQ(SecurePrefs::AddBigInteger("n", 1).ToString(), "100000000000000000000");
  // A counter at its limit stays there instead of wrapping to the other sign.
  SecurePrefs::SetInt("w", std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SecurePrefs::AddInt("w", 1), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SecurePrefs::GetInt("w"), std::numeric_limits<int32_t>::max());
  // Here min + 1 - 5 would lie 4 below the lowest value, so the result stops at min.
  SecurePrefs::SetInt("w", std::numeric_limits<int32_t>::min() + 1);
  EXPECT_EQ(SecurePrefs::AddInt("w", -5), std::numeric_limits<int32_t>::min());
  SecurePrefs::SetLong("sessions", std::numeric_limits<int64_t>::max());
  EXPECT_EQ(SecurePrefs::AddLong("sessions", 1), std::numeric_limits<int64_t>::max());
}

TEST_F(SecurePrefsTest, LongValuesKeepAllSixtyFourBits) {
  // A balance written as long and read as long must not pass through 32 bits anywhere.
  SecurePrefs::SetLong("currency_key", 3000000000);
  EXPECT_EQ(SecurePrefs::GetLong("currency_key"), 3000000000);
  EXPECT_EQ(SecurePrefs::AddLong("currency_key", 3000000000), 6000000000);
  // Read as 32-bit it does not fit, which reads as the default rather than a cut value.
  Engine::Log::Capture log;
  EXPECT_EQ(SecurePrefs::GetInt("currency_key"), 0);
  EXPECT_TRUE(log.Contains("currency_key"));
}

TEST_F(SecurePrefsTest, KeysAreExactAndCaseSensitive) {
  SecurePrefs::SetBool("Mute", true);
  SecurePrefs::SetBool("mute", false);
  EXPECT_TRUE(SecurePrefs::GetBool("Mute"));
  EXPECT_FALSE(SecurePrefs::GetBool("mute"));
  EXPECT_TRUE(SecurePrefs::HasKey("mute"));  // a stored false is still an entry
  // The trailing space makes this a different key; nothing is trimmed.
  EXPECT_FALSE(SecurePrefs::HasKey("mute "));
  EXPECT_EQ(SecurePrefs::Keys().size(), 2u);
}

TEST_F(SecurePrefsTest, DeleteAndClear) {
  SecurePrefs::SetInt("a", 1);
  SecurePrefs::SetInt("b", 2);
  EXPECT_FALSE(SecurePrefs::DeleteKey("c"));
  EXPECT_EQ(SecurePrefs::Keys().size(), 2u);
  EXPECT_TRUE(SecurePrefs::DeleteKey("a"));
  EXPECT_FALSE(SecurePrefs::HasKey("a"));
  EXPECT_FALSE(SecurePrefs::DeleteKey("a"));
  EXPECT_EQ(SecurePrefs::GetInt("b"), 2);
  // Clear drops the entries but not the cipher keys, so no new Init is needed.
  SecurePrefs::Clear();
  EXPECT_TRUE(SecurePrefs::Keys().empty());
  EXPECT_TRUE(SecurePrefs::IsInitialized());
  SecurePrefs::SetInt("a", 3);  // still usable after Clear
  EXPECT_EQ(SecurePrefs::GetInt("a"), 3);
}

TEST_F(SecurePrefsTest, TableHoldsNoPlainText) {
  SecurePrefs::SetString("player_name", "Maria");
  const auto keys = SecurePrefs::Keys();
  ASSERT_EQ(keys.size(), 1u);
  // Keys returns the enciphered names, so a plain name has to go through EntryText before it can
  // be compared.
  EXPECT_EQ(keys[0], EntryText("player_name"));
  const auto file = SecurePrefs::Serialize();
  EXPECT_EQ(file->find("player_name"), std::string::npos);
  EXPECT_EQ(file->find("Maria"), std::string::npos);
}

// Accepted keys start an empty table even if they are the same as before; refused keys leave the
// old one in place, as a later test shows.
TEST_F(SecurePrefsTest, InitAgainDiscardsTheTable) {
  SecurePrefs::SetInt("a", 1);
  PrefsTest::InitStore();
  EXPECT_FALSE(SecurePrefs::HasKey("a"));
}

struct KeyLengthCase {
  std::string text;
  bool accepted;
};

TEST(SecurePrefsInitTest, KeyTextsMustBeSixteenTwentyFourOrThirtyTwoUtf8Bytes) {
  const std::string e = "\xC3\xA9";  // "é": one character, two bytes
  // The é counts two bytes: eight of them make 16 and pass, while fifteen k and one é are sixteen
  // characters but 15 + 2 = 17 bytes and fail.
  const std::vector<KeyLengthCase> cases = {
      {std::string(15, 'k'), false},      {std::string(16, 'k'), true},  {std::string(17, 'k'), false},
      {std::string(24, 'k'), true},       {std::string(31, 'k'), false}, {std::string(32, 'k'), true},
      {std::string(33, 'k'), false},      {"", false},
      // Eight characters but sixteen bytes; sixteen characters but thirty-two bytes.
      {e + e + e + e + e + e + e + e, true}, {std::string(15, 'k') + e, false},
      {[&] { std::string s; for (int i = 0; i < 16; ++i) s += e; return s; }(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    // Each text is tried in both places with a good key in the other, so a refusal can only come
    // from the text under test.
    for (bool asFileKey : {false, true}) {
      Engine::Log::Capture log;
      std::string error;
      const bool ok = asFileKey ? SecurePrefs::Init(PrefsTest::kEntryKey, c.text, &error)
                                : SecurePrefs::Init(c.text, PrefsTest::kFileKey, &error);
      EXPECT_EQ(ok, c.accepted);
      if (!c.accepted) {
        // The message names the setting and the byte count, never the key itself.
        EXPECT_NE(error.find(asFileKey ? "securePrefsSerializeKey" : "securePrefsKey"), std::string::npos) << error;
        EXPECT_NE(error.find(std::to_string(c.text.size()) + " bytes"), std::string::npos) << error;
        EXPECT_NE(error.find("16, 24 or 32"), std::string::npos) << error;
        // Searching for an empty text succeeds at position 0, so the empty key is left out of this
        // check.
        EXPECT_TRUE(c.text.empty() || error.find(c.text) == std::string::npos) << error;
        EXPECT_TRUE(log.Contains(error));
      }
    }
  }
}

// Init has to judge both keys before it changes anything, or a wrong setting would cost a running
// game its table.
TEST(SecurePrefsInitTest, RefusedKeysLeaveTheStoreAsItWas) {
  PrefsTest::InitStore();
  SecurePrefs::SetInt("kept", 7);
  Engine::Log::Capture log;
  EXPECT_FALSE(SecurePrefs::Init("short", PrefsTest::kFileKey));
  EXPECT_TRUE(SecurePrefs::IsInitialized());
  EXPECT_EQ(SecurePrefs::GetInt("kept"), 7);
}

TEST_F(SecurePrefsTest, DamagedValuesReadAsDefaultsAndAreLogged) {
  SecurePrefs::SetInt("coins", 12);
  SecurePrefs::SetString("name", "x");
  SecurePrefs::SetBool("flag", true);
  SecurePrefs::SetString("level", "{}");
  struct Damage {
    const char* key;
    std::string valueLine;
  };
  // The damage goes from the outer layer inwards: Base64, cipher padding, then the reading of the
  // plain text. The sixteen-byte text fills one whole block, so its length passes and the padding
  // has to give it away.
  const std::vector<Damage> damages = {
      {"coins", "not base64!"},                                   // not Base64
      {"name", Platform::Base64::Encode("sixteen  bytes!!")},     // deciphers to bad padding
      {"flag", EntryText("yes")},                                 // deciphers, but is no boolean
      {"level", EntryText("{\"broken\":")},                      // deciphers, but is no JSON
  };
  // Each call reloads the whole store and copies the other values unread, so earlier damage is
  // carried along.
  for (const auto& d : damages) ReplaceStoredValue(d.key, d.valueLine);

  Engine::Log::Capture log;
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 0);
  EXPECT_EQ(SecurePrefs::GetString("name"), "");
  EXPECT_FALSE(SecurePrefs::GetBool("flag"));
  EXPECT_FALSE(SecurePrefs::GetJson("level"));
  for (const auto& d : damages) EXPECT_TRUE(log.Contains(std::string("\"") + d.key + "\"")) << d.key;
  // The damaged entry still exists, and adding to it starts again from the default.
  EXPECT_TRUE(SecurePrefs::HasKey("coins"));
  // The unreadable 12 counts as 0, so the sum is 3 and not 15, and the new value replaces the
  // damaged one.
  EXPECT_EQ(SecurePrefs::AddInt("coins", 3), 3);
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 3);
}

TEST_F(SecurePrefsTest, NumbersThatDoNotParseReadAsDefaults) {
  // Parsing is strict: spaces, a plus sign, decimals and hex are all refused. 2147483648 is one
  // above the 32-bit maximum.
  const std::vector<std::string> notInts = {"", " 1", "1 ", "+1", "1.0", "0x10", "2147483648", "abc"};
  Engine::Log::Capture log;
  for (const auto& text : notInts) {
    SecurePrefs::SetString("v", text);
    EXPECT_EQ(SecurePrefs::GetInt("v"), 0) << text;
  }
  // One above the largest signed 64-bit value.
  SecurePrefs::SetString("v", "9223372036854775808");
  EXPECT_EQ(SecurePrefs::GetLong("v"), 0);
  SecurePrefs::SetString("v", "1,5");
  EXPECT_EQ(SecurePrefs::GetFloat("v"), 0.0f);
  SecurePrefs::SetString("v", "12x");
  EXPECT_TRUE(SecurePrefs::GetBigInteger("v").IsZero());
  // Every failed read has to log the key: eight texts plus the three reads after the loop make at
  // least 11 lines.
  EXPECT_GE(log.Count("\"v\""), notInts.size() + 3);
}

// The store is process-wide, so this runs in a fresh copy of the test program in which
// nothing has called Init.
TEST(SecurePrefsUninitializedDeathTest, ReadsDefaultsAndDropsWrites) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process reports through its exit code, 0 only if each condition holds. The warning
  // must be logged exactly once, although several calls come before Init.
  EXPECT_EXIT(
      {
        Engine::Log::Capture log;
        SecurePrefs::SetInt("a", 1);
        SecurePrefs::SetString("b", "x");
        const bool ok = !SecurePrefs::IsInitialized() && SecurePrefs::GetInt("a") == 0 &&
                        SecurePrefs::GetString("b").empty() && !SecurePrefs::HasKey("a") &&
                        !SecurePrefs::DeleteKey("a") && SecurePrefs::Keys().empty() && !SecurePrefs::Serialize() &&
                        !SecurePrefs::Deserialize("0123456789abcdef") && log.Count("before Init") == 1 &&
                        SecurePrefs::DumpPlainJson() == "{}";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
