#pragma once
#include <cstdint>
#include <string>

#include "platform/device.h"
#include "platform/random.h"

namespace Platform {

class Preferences;

// A desktop has no device id to offer, so one is drawn the first time it is asked for and
// kept in the plain preferences, where the next launch finds it. It draws from a generator
// of its own, so asking never shifts the game's dice.
class LocalDevice final : public Device {
 public:
  static constexpr const char* kPreferenceKey = "device_id";

  LocalDevice(Preferences* preferences, uint64_t seed) : preferences_(preferences), random_(seed) {}
  // 32 lower-case hex digits.
  std::string UniqueIdentifier() override;

 private:
  Preferences* preferences_;
  Random random_;
  std::string id_;
};

}  // namespace Platform
