// Feeds arbitrary entries to the typed reads of the save (GetInt, GetLong, GetBigInteger,
// GetJson), after they have gone through the file and entry ciphers as a real save does. The
// first byte picks the form: the rest as one value, stored, written to file bytes and read
// back; or the rest as the plain lines of a save (key, value, key, ...), each enciphered as
// an entry and the whole with the file key. A read
// must give a value or its default, never crash, and a value read must store and read back
// unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "services/prefs/big_integer.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Tamber::BigInteger;
using Tamber::SecurePrefs;

// Throwaway keys for fuzzing only.
constexpr std::string_view kEntryKey = "fuzz-entry-key16";
constexpr std::string_view kFileKey = "fuzz-file-key-of-thirty-two-byte";

const Platform::Aes& FileCipher() {
  static const Platform::Aes cipher = *Platform::Aes::Create(kFileKey);
  return cipher;
}

const Platform::Aes& EntryCipher() {
  static const Platform::Aes cipher = *Platform::Aes::Create(kEntryKey);
  return cipher;
}

// The file bytes a save with these plain lines would have.
std::string SaveFileOf(std::string_view lines) {
  std::string text;
  size_t start = 0;
  while (start <= lines.size()) {
    const size_t end = std::min(lines.find('\n', start), lines.size());
    text += Platform::Base64::Encode(EntryCipher().Encrypt(lines.substr(start, end - start)));
    text += '\n';
    start = end + 1;
  }
  return FileCipher().Encrypt(text);
}

void Check(bool holds) {
  if (!holds) std::abort();
}

// Every typed read of `key`, and each value read stored again under another key.
void ReadEveryWay(const std::string& key) {
  const int32_t i = SecurePrefs::GetInt(key);
  SecurePrefs::SetInt("fuzz_copy", i);
  Check(SecurePrefs::GetInt("fuzz_copy") == i);
  const int64_t l = SecurePrefs::GetLong(key);
  SecurePrefs::SetLong("fuzz_copy", l);
  Check(SecurePrefs::GetLong("fuzz_copy") == l);
  const BigInteger big = SecurePrefs::GetBigInteger(key);
  SecurePrefs::SetBigInteger("fuzz_copy", big);
  Check(SecurePrefs::GetBigInteger("fuzz_copy") == big);
  if (const auto json = SecurePrefs::GetJson(key)) {
    SecurePrefs::SetJson("fuzz_copy", *json);
    const auto again = SecurePrefs::GetJson("fuzz_copy");
    Check(again && *again == *json);
  }
  SecurePrefs::DeleteKey("fuzz_copy");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Damage is logged; keeping the lines per input silences stderr without piling them up.
  Engine::Log::Capture quiet;
  if (!SecurePrefs::IsInitialized() && !SecurePrefs::Init(kEntryKey, kFileKey)) std::abort();
  SecurePrefs::Clear();

  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (const auto big = BigInteger::Parse(rest)) Check(BigInteger::Parse(big->ToString()) == big);

  if (data[0] & 1) {
    const std::string bytes = SaveFileOf(rest);
    std::string error;
    const auto plain = SecurePrefs::DeserializeToDictionary(bytes, &error);
    if (!plain || !SecurePrefs::Deserialize(bytes, &error)) return 0;
    for (const auto& [key, value] : *plain) ReadEveryWay(key);
    return 0;
  }
  SecurePrefs::SetString("value", rest);
  const auto written = SecurePrefs::Serialize();
  Check(written.has_value());
  SecurePrefs::Clear();
  Check(SecurePrefs::Deserialize(*written));
  Check(SecurePrefs::GetString("value") == rest);
  ReadEveryWay("value");
  return 0;
}
