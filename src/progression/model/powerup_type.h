#pragma once
#include <string_view>

namespace Sticker {

// Only Hint and Compass ever have balances.
enum class PowerupType { None = 0, Compass = 1, Hint = 2 };

// "None", "Compass" or "Hint": the names the balances are stored under.
constexpr std::string_view ToString(PowerupType type) {
  switch (type) {
    case PowerupType::Compass:
      return "Compass";
    case PowerupType::Hint:
      return "Hint";
    case PowerupType::None:
      break;
  }
  return "None";
}

}  // namespace Sticker
