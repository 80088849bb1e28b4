#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// AES (128-bit block) in ECB mode with PKCS#7 padding and no IV, the one mode the save files
// use. ECB is deterministic: the same text under the same key always gives the same bytes,
// which is what lets the store look entries up by their enciphered key. Bytes travel in
// std::string. An object keeps its key schedule, so repeated calls cost only the cipher work;
// it is not safe to share between threads.
class Aes {
 public:
  static constexpr size_t kBlockSize = 16;

  // 16, 24 or 32 bytes (AES-128, -192, -256).
  static bool IsValidKeyLength(size_t bytes);
  // Nothing, with the reason in `error`, when the key has another length.
  static std::optional<Aes> Create(std::string_view key, std::string* error = nullptr);

  Aes(Aes&& other) noexcept;
  Aes& operator=(Aes&& other) noexcept;
  ~Aes();

  // Always a positive multiple of 16 bytes; an empty input gives one block of padding.
  std::string Encrypt(std::string_view plain) const;
  // Nothing when the length is not a positive multiple of 16 or the padding is wrong (a wrong
  // key or damaged bytes).
  std::optional<std::string> Decrypt(std::string_view cipher, std::string* error = nullptr) const;

  // One-shot forms for a single use of a key.
  static std::optional<std::string> EncryptEcbPkcs7(std::string_view key, std::string_view plain,
                                                    std::string* error = nullptr);
  static std::optional<std::string> DecryptEcbPkcs7(std::string_view key, std::string_view cipher,
                                                    std::string* error = nullptr);

 private:
  struct Impl;
  explicit Aes(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
