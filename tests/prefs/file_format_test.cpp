/*
 * Pins down the save file's bytes and how the store reads them back. Each key and value is
 * enciphered on its own under the entry key and written as a base64 line, and the joined lines are
 * enciphered again under the file key. Line and FileOf rebuild these two layers by hand, which
 * lets the tests feed the store foreign line ends, missing values and damaged blocks. The store is
 * static, so it is reset around every test, and the round trips initialise it again before reading
 * back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/game_reset.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "prefs_test_support.h"
#include "services/prefs/secure_prefs.h"

namespace {

using PrefsTest::FromHex;
using PrefsTest::ToHex;
using Tamber::SecurePrefs;

// Fixtures made with the openssl tool from the test keys:
//   EK=$(printf 0123456789abcdef | xxd -p)
//   FK=$(printf fedcba9876543210fedcba9876543210 | xxd -p -c 64)
//   printf coins | openssl enc -aes-128-ecb -K $EK | base64         -> kCoinsKeyLine
//   printf 42 | openssl enc -aes-128-ecb -K $EK | base64            -> kFortyTwoLine
//   printf '%s\n%s\n' K V | openssl enc -aes-256-ecb -K $FK | xxd -p -> kOneEntryFile
//   printf '' | openssl enc -aes-256-ecb -K $FK | xxd -p            -> kEmptyFile
constexpr const char* kCoinsKeyLine = "xPZIbR1Xr5P3k0IWkWMD5Q==";
constexpr const char* kFortyTwoLine = "rMO9EdvXEdOlVFS/JDxKrg==";
// The two lines take 2 * 25 = 50 bytes, which padding brings up to 64, or 128 hex digits.
constexpr const char* kOneEntryFile =
    "e4d25ee8167db2c126e24af568b3425f25fe8d7dec9a43158b6e9eb2122a86fa"
    "7c0fe3f5aed88a54882c52880bd3c278442bc76e687a4f22799c44727f2393b8";
// Even an empty text gets a full block of padding, hence 16 bytes and not an empty file.
constexpr const char* kEmptyFile = "a218a251fb294b98a4e01e4531cc5c61";

class FileFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    PrefsTest::InitStore();
  }
  void TearDown() override { App::ResetGameState(); }

  // The outer layer: takes the complete text, line ends included, and gives the bytes of a file.
  static std::string FileOf(std::string_view text) { return Platform::Aes::Create(PrefsTest::kFileKey)->Encrypt(text); }
  // The inner layer, without a line end, so each test can choose its own. The same text always
  // gives the same line, which is what makes lines comparable and a repeated key detectable.
  static std::string Line(std::string_view plain) {
    return Platform::Base64::Encode(Platform::Aes::Create(PrefsTest::kEntryKey)->Encrypt(plain));
  }
};

TEST_F(FileFormatTest, EmptyStoreIsOneBlockAndReadsBackEmpty) {
  const auto bytes = SecurePrefs::Serialize();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(ToHex(*bytes), kEmptyFile);
  // Put in after serializing, so the empty result below proves that loading replaces the table and
  // does not merge into it.
  SecurePrefs::SetInt("a", 1);
  ASSERT_TRUE(SecurePrefs::Deserialize(*bytes));
  EXPECT_TRUE(SecurePrefs::Keys().empty());
}

TEST_F(FileFormatTest, OneEntryMatchesTheOpensslFixture) {
  SecurePrefs::SetInt("coins", 42);
  ASSERT_EQ(SecurePrefs::Keys().size(), 1u);
  // Keys() returns the enciphered lines, not the plain names.
  EXPECT_EQ(SecurePrefs::Keys()[0], kCoinsKeyLine);
  EXPECT_EQ(ToHex(*SecurePrefs::Serialize()), kOneEntryFile);

  PrefsTest::InitStore();
  ASSERT_TRUE(SecurePrefs::Deserialize(FromHex(kOneEntryFile)));
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 42);
  // The dictionary form deciphers both sides and leaves values as text, so 42 comes back as "42".
  const auto plain = SecurePrefs::DeserializeToDictionary(FromHex(kOneEntryFile));
  EXPECT_EQ(plain, (std::map<std::string, std::string>{{"coins", "42"}}));
}

TEST_F(FileFormatTest, EveryEntryAndValueSurvivesARoundTrip) {
  for (int i = 0; i < 500; ++i) SecurePrefs::SetInt("level_main_" + std::to_string(i), i * 7);
  // The line breaks in the value cannot upset the file's line structure, because only its base64
  // form is written there.
  SecurePrefs::SetString("name", "Ünïcode\r\nwith line breaks");
  // Too large for 32 bits, so a value cut down to an int would show.
  SecurePrefs::SetLong("session_count", 1234567890123);
  SecurePrefs::SetFloat("welcome_gift_wait_dur", 86399.5f);
  SecurePrefs::SetBool("mute", true);
  SecurePrefs::SetJson("level", "{\"placed\":[1,2]}");
  const auto bytes = SecurePrefs::Serialize();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size() % 16, 0u);

  PrefsTest::InitStore();
  ASSERT_TRUE(SecurePrefs::Deserialize(*bytes));
  // The 500 levels plus the five single entries.
  EXPECT_EQ(SecurePrefs::Keys().size(), 505u);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(SecurePrefs::GetInt("level_main_" + std::to_string(i)), i * 7);
  EXPECT_EQ(SecurePrefs::GetString("name"), "Ünïcode\r\nwith line breaks");
  EXPECT_EQ(SecurePrefs::GetLong("session_count"), 1234567890123);
  EXPECT_EQ(SecurePrefs::GetFloat("welcome_gift_wait_dur"), 86399.5f);
  EXPECT_TRUE(SecurePrefs::GetBool("mute"));
  EXPECT_EQ(SecurePrefs::GetString("level"), "{\"placed\":[1,2]}");
  // The same table gives the same bytes again.
  EXPECT_EQ(SecurePrefs::Serialize(), bytes);
}

// Either order of the pairs is accepted. What is fixed is that each value directly follows its key
// and that every line, the last one included, ends in a line feed.
TEST_F(FileFormatTest, FileTextIsKeyAndValueLinesEndedByLineFeeds) {
  SecurePrefs::SetString("b", "2");
  SecurePrefs::SetString("a", "1");
  const auto text = Platform::Aes::Create(PrefsTest::kFileKey)->Decrypt(*SecurePrefs::Serialize());
  ASSERT_TRUE(text);
  const std::string first = Line("a") + "\n" + Line("1") + "\n" + Line("b") + "\n" + Line("2") + "\n";
  const std::string second = Line("b") + "\n" + Line("2") + "\n" + Line("a") + "\n" + Line("1") + "\n";
  EXPECT_TRUE(*text == first || *text == second) << *text;
}

// "\r\n" has to count as one line end: read as two, it would put an empty line between key and
// value and shift every pair after it.
TEST_F(FileFormatTest, AcceptsOtherLineEndsAndAnyPairOrder) {
  const std::string a = Line("a"), one = Line("1"), b = Line("b"), two = Line("2");
  const std::vector<std::string> texts = {
      b + "\r\n" + two + "\r\n" + a + "\r\n" + one + "\r\n",
      a + "\r" + one + "\r" + b + "\r" + two + "\r",
      a + "\n" + one + "\r\n" + b + "\r" + two,  // the last line without its end
  };
  for (const auto& text : texts) {
    // Empties the table, so values loaded from the previous text cannot pass for this one's.
    SecurePrefs::Clear();
    ASSERT_TRUE(SecurePrefs::Deserialize(FileOf(text))) << text;
    EXPECT_EQ(SecurePrefs::GetString("a"), "1");
    EXPECT_EQ(SecurePrefs::GetString("b"), "2");
    EXPECT_EQ(SecurePrefs::Keys().size(), 2u);
  }
}

// Three lines make one pair and a key left over. The load still succeeds, the leftover is logged,
// and reading it gives the default, 0.
TEST_F(FileFormatTest, LastKeyWithoutValueIsDroppedAndReadsAsAbsent) {
  Engine::Log::Capture log;
  ASSERT_TRUE(SecurePrefs::Deserialize(FileOf(Line("a") + "\n" + Line("1") + "\n" + Line("lonely") + "\n")));
  EXPECT_EQ(SecurePrefs::GetString("a"), "1");
  EXPECT_FALSE(SecurePrefs::HasKey("lonely"));
  EXPECT_EQ(SecurePrefs::GetInt("lonely"), 0);
  EXPECT_TRUE(log.Contains("no value"));
}

// A refused file must change nothing: the marker entry "before" is still the only one afterwards,
// and an error text is given. The cases fail at different stages, from the file's length through
// its padding to its entries.
TEST_F(FileFormatTest, UnreadableFilesLeaveTheTableAsItWas) {
  const std::string good = FileOf(Line("a") + "\n" + Line("1") + "\n");
  std::string flipped = good;
  // In ECB mode a changed bit scrambles its own block only. This is the last block, which holds
  // the padding, so the damage shows there.
  flipped.back() = static_cast<char>(flipped.back() ^ 0x01);
  const std::vector<std::pair<std::string, std::string>> files = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 1)},
      {"not whole blocks", good + "x"},
      {"damaged last block", flipped},
      {"other file key", Platform::Aes::Create("another file key, 32 bytes long!")->Encrypt(Line("a") + "\n")},
      {"key line twice", FileOf(Line("a") + "\n" + Line("1") + "\n" + Line("a") + "\n" + Line("2") + "\n")},
  };
  // The repeated key is the one case that deciphers without trouble. It is refused for its
  // contents, with neither "1" nor "2" being picked.
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    SecurePrefs::Clear();
    SecurePrefs::SetInt("before", 5);
    std::string error;
    EXPECT_FALSE(SecurePrefs::Deserialize(bytes, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(SecurePrefs::Keys().size(), 1u);
    EXPECT_EQ(SecurePrefs::GetInt("before"), 5);
    // The dictionary reader refuses the same files, so it cannot be used to get part of a damaged
    // one.
    EXPECT_FALSE(SecurePrefs::DeserializeToDictionary(bytes));
  }
}

// One damaged value costs only its own pair, unlike damage to the file as a whole: "bad" is logged
// and left out while "a" and "c" are kept. The value of "c" is an enciphered empty text, still a
// full line, so it counts as present and empty.
TEST_F(FileFormatTest, DictionaryLeavesTheStoreAloneAndSkipsDamagedEntries) {
  SecurePrefs::SetString("mine", "kept");
  const std::string file =
      FileOf(Line("a") + "\n" + Line("1") + "\n" + Line("bad") + "\n" + "AAAAAAAAAAAAAAAAAAAAAA==\n" + Line("c") +
             "\n" + Line("") + "\n");
  Engine::Log::Capture log;
  const auto plain = SecurePrefs::DeserializeToDictionary(file);
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, (std::map<std::string, std::string>{{"a", "1"}, {"c", ""}}));
  EXPECT_TRUE(log.Contains("cannot be deciphered"));
  // Reading into a dictionary has added nothing to the live table.
  EXPECT_EQ(SecurePrefs::Keys().size(), 1u);
  EXPECT_EQ(SecurePrefs::GetString("mine"), "kept");
}

TEST_F(FileFormatTest, PlainDumpWritesTypedValues) {
  // Beyond the 32-bit range, so the dump has to carry it as a 64-bit integer.
  SecurePrefs::SetLong("currency_key", 6000000000);
  SecurePrefs::SetInt("level_main", -3);
  SecurePrefs::SetFloat("timer", 2.5f);
  SecurePrefs::SetBool("mute", true);
  SecurePrefs::SetBool("vibration", false);
  SecurePrefs::SetString("name", "Maria");
  SecurePrefs::SetString("zip", "007");  // not a JSON number, so it stays text
  SecurePrefs::SetString("empty", "");
  // At 30 digits this does not fit in 64 bits, so it is dumped as a string to keep every digit.
  SecurePrefs::SetBigInteger("huge", *Tamber::BigInteger::Parse("123456789012345678901234567890"));
  // JSON stored as a value comes out as a string holding that JSON, not as a nested object.
  SecurePrefs::SetJson("level_info", "{\"placed\":[1]}");
  const auto dump = Engine::Json::Parse(SecurePrefs::DumpPlainJson());
  ASSERT_TRUE(dump);
  const auto expected = Engine::Json::Object({
      {"currency_key", int64_t{6000000000}},
      {"empty", ""},
      {"huge", "123456789012345678901234567890"},
      {"level_info", "{\"placed\":[1]}"},
      {"level_main", -3},
      {"mute", true},
      {"name", "Maria"},
      {"timer", 2.5},
      {"vibration", false},
      {"zip", "007"},
  });
  EXPECT_EQ(*dump, expected);
  // Sorted by plain key, so two dumps of the same data compare as text.
  EXPECT_EQ(SecurePrefs::DumpPlainJson(), expected.Dump());
  // Checks the type on its own, so that a currency amount written as a floating-point number is
  // caught here.
  EXPECT_TRUE(dump->Get("currency_key").IsInt());
}

}  // namespace
