/*
 * Converts between bytes and Base64 with OpenSSL's block functions, in pieces small enough for
 * their int lengths. Encode appends the pieces directly, since only the last can end in padding.
 * Decode first runs Check over the whole text, which also counts the padding, then decodes and
 * cuts that many bytes off the end.
 */
#include "platform/crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace Platform {

namespace {

// EVP takes int lengths; a multiple of 3 keeps the pieces joinable without padding between.
constexpr size_t kEncodeChunk = size_t{3} << 28;
// A multiple of 4 keeps each four-character group whole within its piece.
constexpr size_t kDecodeChunk = size_t{4} << 28;

// Maps each byte to its 6-bit value, or -1 outside the alphabet. '=' is also -1, so Check refuses
// it anywhere but in the counted padding.
constexpr std::array<int8_t, 256> MakeValues() {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < alphabet.size(); ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  return values;
}
constexpr std::array<int8_t, 256> kValues = MakeValues();

int ValueOf(char c) { return kValues[static_cast<unsigned char>(c)]; }

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// EVP_DecodeBlock skips blanks and does not check the padding, so the text is vetted here
// first.
bool Check(std::string_view text, size_t& padding, std::string* error) {
  if (text.size() % 4 != 0)
    return Fail(error, "Base64 text of " + std::to_string(text.size()) + " characters is not a multiple of 4");
  padding = 0;
  // A non-empty text has at least 4 characters here, so looking two back stays in range. A third
  // '=' is left in the body and refused there.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const size_t body = text.size() - padding;
  for (size_t i = 0; i < body; ++i)
    if (ValueOf(text[i]) < 0) return Fail(error, "character " + std::to_string(i) + " is not Base64");
  if (padding > 0) {
    // The last character before the padding may only carry bits of real bytes.
    const int last = ValueOf(text[body - 1]);
    // With two '=' the last character has 4 unused bits, with one it has 2. "QQ==" passes because
    // Q is 16 (010000); "QR==" fails because R is 17 (010001).
    if ((padding == 2 && (last & 0x0f) != 0) || (padding == 1 && (last & 0x03) != 0))
      return Fail(error, "Base64 text has stray bits before its padding");
  }
  return true;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4 + 1);
  std::string piece;
  while (!bytes.empty()) {
    const size_t chunk = std::min(bytes.size(), kEncodeChunk);
    piece.resize((chunk + 2) / 3 * 4 + 1);  // EVP writes a closing NUL
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(piece.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(chunk));
    // The returned length leaves out the closing NUL, so none ends up between pieces.
    out.append(piece.data(), static_cast<size_t>(n));
    bytes.remove_prefix(chunk);
  }
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text, std::string* error) {
  size_t padding = 0;
  if (!Check(text, padding, error)) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::string piece;
  while (!text.empty()) {
    const size_t chunk = std::min(text.size(), kDecodeChunk);
    piece.resize(chunk / 4 * 3);
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(piece.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(chunk));
    if (n < 0) {
      Fail(error, "Base64 text cannot be decoded");
      return std::nullopt;
    }
    // "QQ==" arrives as three bytes, 'A' and two zeros; the final resize leaves one.
    out.append(piece.data(), static_cast<size_t>(n));
    text.remove_prefix(chunk);
  }
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace Platform
