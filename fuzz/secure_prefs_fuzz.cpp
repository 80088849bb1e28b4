// Feeds arbitrary bytes to the save file readers: a damaged or hostile save.dat must be
// refused or read, never crash the game at start-up. The first byte picks whether the rest is
// taken as it is (mostly refused by the file cipher) or first enciphered with the file key,
// so the line reader and the entry ciphers behind it get arbitrary text too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "platform/crypto/aes.h"
#include "services/prefs/secure_prefs.h"

namespace {

// Throwaway keys for fuzzing only.
constexpr std::string_view kEntryKey = "fuzz-entry-key16";
constexpr std::string_view kFileKey = "fuzz-file-key-of-thirty-two-byte";

const Platform::Aes& FileCipher() {
  static const Platform::Aes cipher = *Platform::Aes::Create(kFileKey);
  return cipher;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Damage is logged; keeping the lines per input silences stderr without piling them up.
  Engine::Log::Capture quiet;
  if (!Tamber::SecurePrefs::IsInitialized() && !Tamber::SecurePrefs::Init(kEntryKey, kFileKey)) std::abort();

  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes = (data[0] & 1) ? FileCipher().Encrypt(rest) : std::string(rest);

  std::string error;
  Tamber::SecurePrefs::DeserializeToDictionary(bytes, &error);
  if (!Tamber::SecurePrefs::Deserialize(bytes, &error)) return 0;
  // Whatever was accepted must be written out in a form that reads back.
  const auto written = Tamber::SecurePrefs::Serialize();
  if (!written || !Tamber::SecurePrefs::Deserialize(*written, &error)) std::abort();
  Tamber::SecurePrefs::DumpPlainJson();
  return 0;
}
