#pragma once
#include <string>

namespace Platform {

// Facts about the device the game runs on.
class Device {
 public:
  virtual ~Device() = default;
  // An id of this device that stays the same from one launch to the next.
  virtual std::string UniqueIdentifier() = 0;
};

}  // namespace Platform
