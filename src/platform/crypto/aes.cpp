/*
 * Enciphers and deciphers whole messages through OpenSSL's EVP interface. Create picks the cipher
 * from the key's length and keys two contexts, one per direction, which the object then owns
 * through Impl. Encrypt and Decrypt both go through Run, which resets the chosen context, feeds it
 * the input and trims the output to the bytes written. Because even the const methods change a
 * context, calls on one object must not overlap.
 */
#include "platform/crypto/aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <new>

namespace Platform {

namespace {

// EVP takes int lengths; big inputs go through in pieces.
constexpr size_t kMaxChunk = size_t{1} << 30;

const EVP_CIPHER* CipherFor(size_t keyBytes) {
  switch (keyBytes) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: return nullptr;
  }
}

// Takes the oldest entry of the thread's OpenSSL error queue and empties the rest, so the next
// failure is not explained by a stale one.
std::string OpenSslReason(const char* fallback) {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return fallback;
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// Runs one whole message through a context that already holds its key. Re-initialising with
// no cipher and no key keeps the key schedule and only resets the stream state.
bool Run(EVP_CIPHER_CTX* ctx, bool encrypt, std::string_view in, std::string& out) {
  // The direction must match the one the context was keyed for, as no new key schedule is built
  // here.
  if (EVP_CipherInit_ex2(ctx, nullptr, nullptr, nullptr, encrypt ? 1 : 0, nullptr) != 1) return false;
  // Padding adds 1 to 16 bytes, so one spare block is enough.
  out.resize(in.size() + Aes::kBlockSize);
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  size_t written = 0;
  while (!in.empty()) {
    const size_t chunk = std::min(in.size(), kMaxChunk);
    int n = 0;
    if (EVP_CipherUpdate(ctx, dst + written, &n, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(chunk)) != 1)
      return false;
    written += static_cast<size_t>(n);
    in.remove_prefix(chunk);
  }
  int n = 0;
  // Final writes the padded last block when encrypting, and checks and strips the padding when
  // decrypting. 20 bytes encrypt to 16 from Update plus 16 from Final; those 32 decrypt to 16 plus
  // 4.
  if (EVP_CipherFinal_ex(ctx, dst + written, &n) != 1) return false;
  out.resize(written + static_cast<size_t>(n));
  return true;
}

}  // namespace

struct Aes::Impl {
  CtxPtr encrypt;
  CtxPtr decrypt;
};

bool Aes::IsValidKeyLength(size_t bytes) { return CipherFor(bytes) != nullptr; }

std::optional<Aes> Aes::Create(std::string_view key, std::string* error) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (!cipher) {
    if (error) *error = "an AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size());
    return std::nullopt;
  }
  auto impl = std::make_unique<Impl>();
  impl->encrypt.reset(EVP_CIPHER_CTX_new());
  impl->decrypt.reset(EVP_CIPHER_CTX_new());
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  if (!impl->encrypt || !impl->decrypt ||
      EVP_CipherInit_ex2(impl->encrypt.get(), cipher, keyBytes, nullptr, 1, nullptr) != 1 ||
      EVP_CipherInit_ex2(impl->decrypt.get(), cipher, keyBytes, nullptr, 0, nullptr) != 1) {
    if (error) *error = "cannot set up AES: " + OpenSslReason("out of memory");
    return std::nullopt;
  }
  return Aes(std::move(impl));
}

Aes::Aes(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because Impl is complete only in this file. A moved-from object holds no contexts
// and may only be assigned to or destroyed.
Aes::Aes(Aes&& other) noexcept = default;
Aes& Aes::operator=(Aes&& other) noexcept = default;
Aes::~Aes() = default;

std::string Aes::Encrypt(std::string_view plain) const {
  std::string out;
  // Encryption with a key that was accepted cannot fail short of running out of memory.
  if (!Run(impl_->encrypt.get(), true, plain, out)) throw std::bad_alloc();
  return out;
}

std::optional<std::string> Aes::Decrypt(std::string_view cipher, std::string* error) const {
  if (cipher.empty() || cipher.size() % kBlockSize != 0) {
    if (error) *error = std::to_string(cipher.size()) + " bytes is not a whole number of AES blocks";
    return std::nullopt;
  }
  std::string out;
  if (!Run(impl_->decrypt.get(), false, cipher, out)) {
    if (error) *error = "bad padding after deciphering (wrong key or damaged bytes)";
    // The failed Final leaves an entry in the error queue; dropping it keeps it out of later
    // OpenSSL error reports on this thread.
    ERR_clear_error();
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> Aes::EncryptEcbPkcs7(std::string_view key, std::string_view plain, std::string* error) {
  auto aes = Create(key, error);
  if (!aes) return std::nullopt;
  return aes->Encrypt(plain);
}

std::optional<std::string> Aes::DecryptEcbPkcs7(std::string_view key, std::string_view cipher, std::string* error) {
  auto aes = Create(key, error);
  if (!aes) return std::nullopt;
  return aes->Decrypt(cipher, error);
}

}  // namespace Platform
