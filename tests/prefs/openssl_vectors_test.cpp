#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "app/game_reset.h"
#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Tamber::SecurePrefs;

// Keys of other lengths than the shared test keys, so the AES-192 entry cipher and the
// AES-128 file cipher are pinned too.
constexpr std::string_view kEntryKey = "stickerbook-vector-key24";  // 24 bytes
constexpr std::string_view kFileKey = "fileKey-16bytes!";           // 16 bytes

// Expected texts made with the openssl command line (OpenSSL 3.0):
//   EK=$(printf stickerbook-vector-key24 | xxd -p -c 64)
//   FK=$(printf 'fileKey-16bytes!' | xxd -p -c 64)
//   e() { printf '%s' "$1" | openssl enc -aes-192-ecb -K $EK | base64 -w0; }
//   e hint_count   -> kHintCountKeyLine
//   e 3            -> kThreeValueLine
//   e mute         -> kMuteKeyLine
//   e True         -> kTrueValueLine
//   e player_name  -> kPlayerNameKeyLine
//   e Pip          -> kPipValueLine
constexpr std::string_view kHintCountKeyLine = "s7Ld0vBOPSo0JYvhJNceTg==";
constexpr std::string_view kThreeValueLine = "6jk2p+LikE7AAsISeSfm4A==";
constexpr std::string_view kMuteKeyLine = "YZIcaCuVkRNkdPnFfZCZ7Q==";
constexpr std::string_view kTrueValueLine = "LAnWNIBxC8JnYgI3FAlgUw==";
constexpr std::string_view kPlayerNameKeyLine = "GJmG+ZA5DBqVrAk/Zi+2OQ==";
constexpr std::string_view kPipValueLine = "em+Fxc+7hJneT0bpuxX/lQ==";

// The file of the one entry hint_count = 3:
//   printf '%s\n%s\n' $(e hint_count) $(e 3) | openssl enc -aes-128-ecb -K $FK | base64 -w0
constexpr std::string_view kOneEntryVector =
    "+/vTjhJEYPZ7OWdZxa/gBywLIjHs2O1GQ0xHQcxFrEYA5AnW5HlkfV0liu4UjDCisgPmCq6UtR100VFbor36kg==";

// The file of hint_count = 3, mute = true, player_name = "Pip", in that order:
//   L="$(e hint_count) $(e 3) $(e mute) $(e True) $(e player_name) $(e Pip)"
//   printf '%s\n' $L | openssl enc -aes-128-ecb -K $FK | base64 -w0
constexpr std::string_view kSmallFile =
    "+/vTjhJEYPZ7OWdZxa/gBywLIjHs2O1GQ0xHQcxFrEYA5AnW5HlkfV0liu4UjDCigL2f9356/4Tokumtrn97jjw22SlHntF/vlY9TeHSSJNd"
    "cW/2q8XbuhmpcAKsybiH6Zr2t4fKn+MS0Lc5LzyVM6nw21wVVa9kulHEfl1V2PZ7p4uLKOv5OU4VxQmDWgUZaIg5RqmrkUAD5BEqWvo8rA==";

class OpensslVectorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    std::string error;
    ASSERT_TRUE(SecurePrefs::Init(kEntryKey, kFileKey, &error)) << error;
  }
  void TearDown() override { App::ResetGameState(); }

  static std::string SerializedBase64() {
    const auto bytes = SecurePrefs::Serialize();
    return bytes ? Platform::Base64::Encode(*bytes) : "<nothing>";
  }

  static std::string Bytes(std::string_view base64) { return Platform::Base64::Decode(base64).value_or(""); }
};

TEST_F(OpensslVectorsTest, OneEntryIsEncipheredAsOpensslDoes) {
  SecurePrefs::SetInt("hint_count", 3);
  ASSERT_EQ(SecurePrefs::Keys().size(), 1u);
  EXPECT_EQ(SecurePrefs::Keys()[0], kHintCountKeyLine);
  EXPECT_EQ(SerializedBase64(), kOneEntryVector);

  SecurePrefs::Clear();
  ASSERT_TRUE(SecurePrefs::Deserialize(Bytes(kOneEntryVector)));
  EXPECT_EQ(SecurePrefs::GetInt("hint_count"), 3);
}

TEST_F(OpensslVectorsTest, SmallFileMatchesOpensslAndReadsBack) {
  SecurePrefs::SetInt("hint_count", 3);
  SecurePrefs::SetBool("mute", true);
  SecurePrefs::SetString("player_name", "Pip");
  const auto keys = SecurePrefs::Keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], kHintCountKeyLine);
  EXPECT_EQ(keys[1], kMuteKeyLine);
  EXPECT_EQ(keys[2], kPlayerNameKeyLine);
  EXPECT_EQ(SerializedBase64(), kSmallFile);

  SecurePrefs::Clear();
  ASSERT_TRUE(SecurePrefs::Deserialize(Bytes(kSmallFile)));
  EXPECT_EQ(SecurePrefs::GetInt("hint_count"), 3);
  EXPECT_TRUE(SecurePrefs::GetBool("mute"));
  EXPECT_EQ(SecurePrefs::GetString("player_name"), "Pip");

  const auto plain = SecurePrefs::DeserializeToDictionary(Bytes(kSmallFile));
  EXPECT_EQ(plain, (std::map<std::string, std::string>{{"hint_count", "3"}, {"mute", "True"}, {"player_name", "Pip"}}));
}

TEST_F(OpensslVectorsTest, FileTextIsTheOpensslEntryLines) {
  SecurePrefs::SetInt("hint_count", 3);
  SecurePrefs::SetBool("mute", true);
  SecurePrefs::SetString("player_name", "Pip");
  const auto bytes = SecurePrefs::Serialize();
  ASSERT_TRUE(bytes);
  const auto text = Platform::Aes::Create(kFileKey)->Decrypt(*bytes);
  ASSERT_TRUE(text);
  std::string expected;
  for (std::string_view line :
       {kHintCountKeyLine, kThreeValueLine, kMuteKeyLine, kTrueValueLine, kPlayerNameKeyLine, kPipValueLine})
    expected.append(line).push_back('\n');
  EXPECT_EQ(*text, expected);
}

}  // namespace
