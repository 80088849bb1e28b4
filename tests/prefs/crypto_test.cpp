#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "prefs_test_support.h"

namespace {

using PrefsTest::FromHex;
using PrefsTest::ToHex;

struct AesVector {
  const char* key;
  const char* cipherBlock;
};

// The example vectors of the AES standard (FIPS-197, appendix C): the plaintext block
// 00112233445566778899aabbccddeeff under keys 000102... of each length.
TEST(AesTest, KnownAnswersForEveryKeyLength) {
  const std::vector<AesVector> vectors = {
      {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
  };
  const std::string plain = FromHex("00112233445566778899aabbccddeeff");
  for (const auto& v : vectors) {
    SCOPED_TRACE(v.key);
    auto aes = Platform::Aes::Create(FromHex(v.key));
    ASSERT_TRUE(aes);
    // A whole block of input still gets a whole block of PKCS#7 padding after it.
    const std::string cipher = aes->Encrypt(plain);
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(ToHex(cipher.substr(0, 16)), v.cipherBlock);
    EXPECT_EQ(aes->Decrypt(cipher), plain);
  }
}

TEST(AesTest, PaddingBlockMatchesTheOpensslTool) {
  // printf 00112233445566778899aabbccddeeff | xxd -r -p | openssl enc -aes-128-ecb -K 000102030405060708090a0b0c0d0e0f
  auto cipher = Platform::Aes::EncryptEcbPkcs7(FromHex("000102030405060708090a0b0c0d0e0f"),
                                               FromHex("00112233445566778899aabbccddeeff"));
  ASSERT_TRUE(cipher);
  EXPECT_EQ(ToHex(*cipher), "69c4e0d86a7b0430d8cdb78070b4c55a954f64f2e4e86e9eee82d20216684899");
}

TEST(AesTest, RoundTripsEveryLengthAroundTheBlockSize) {
  auto aes = Platform::Aes::Create("sixteen byte key");
  ASSERT_TRUE(aes);
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u}) {
    SCOPED_TRACE(n);
    const std::string plain(n, static_cast<char>('a' + n % 26));
    const std::string cipher = aes->Encrypt(plain);
    EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16);
    // The object keeps its key between calls: the same text gives the same bytes again.
    EXPECT_EQ(aes->Encrypt(plain), cipher);
    EXPECT_EQ(aes->Decrypt(cipher), plain);
  }
}

TEST(AesTest, RefusesBadKeysAndBadCiphertext) {
  for (size_t n : {0u, 1u, 15u, 17u, 23u, 25u, 31u, 33u, 64u}) {
    std::string error;
    EXPECT_FALSE(Platform::Aes::Create(std::string(n, 'k'), &error)) << n;
    EXPECT_NE(error.find(std::to_string(n)), std::string::npos) << error;
  }
  auto aes = Platform::Aes::Create("sixteen byte key");
  ASSERT_TRUE(aes);
  const std::string cipher = aes->Encrypt("hello");
  std::string error;
  EXPECT_FALSE(aes->Decrypt("", &error));
  EXPECT_FALSE(aes->Decrypt(cipher.substr(0, 15), &error));
  EXPECT_FALSE(error.empty());
  // A block whose last byte deciphers to 0 can never be valid padding.
  error.clear();
  const std::string zeros = aes->Encrypt(std::string(16, '\0')).substr(0, 16);
  EXPECT_FALSE(aes->Decrypt(zeros, &error));
  EXPECT_NE(error.find("padding"), std::string::npos) << error;
  // Another key never gives the text back (it usually fails on the padding too).
  EXPECT_NE(Platform::Aes::DecryptEcbPkcs7("another 16 b key", cipher), std::optional<std::string>("hello"));
  // A failure leaves the object usable.
  EXPECT_EQ(aes->Decrypt(cipher), "hello");
}

struct Base64Case {
  const char* bytes;
  const char* text;
};

TEST(Base64Test, RfcVectorsBothWays) {
  const std::vector<Base64Case> cases = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                         {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Platform::Base64::Encode(c.bytes), c.text);
    EXPECT_EQ(Platform::Base64::Decode(c.text), c.bytes);
  }
}

TEST(Base64Test, KeepsEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  const std::string text = Platform::Base64::Encode(all);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(0, 12), "AAECAwQFBgcI");
  EXPECT_EQ(text.substr(text.size() - 12), "+fr7/P3+/w==");
  EXPECT_EQ(Platform::Base64::Decode(text), all);
}

TEST(Base64Test, RefusesTextThatIsNotCanonical) {
  for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zg=a", "Zm9v\n", " Zm9v", "Zm9v!A==", "Zh==", "Zm9=",
                          "Zm-v", "Zm_v"}) {
    std::string error;
    EXPECT_FALSE(Platform::Base64::Decode(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
