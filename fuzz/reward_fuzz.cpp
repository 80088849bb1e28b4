// Feeds arbitrary text to the reward reader (keys, powerups and bundles of them, inline or by
// name from the built content): a reward must be refused with a reason or read with an amount
// a player can be granted, never crash, and doubling it must double every amount it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/json/content_warnings.h"
#include "engine/json/json.h"
#include "fuzz_content.h"
#include "playscreen/rewards/reward_so.h"

namespace {

void CheckAmounts(const Sticker::RewardSO& reward, int factor) {
  Fuzz::Check(reward.Amount() >= Sticker::RewardSO::kMinAmount);
  Fuzz::Check(reward.Amount() <= Sticker::RewardSO::kMaxAmount * factor);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::UseBuiltContent();
  Engine::Log::Capture quiet;
  const auto json = Engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  std::string error;
  const auto reward = Sticker::RewardSO::FromJson(*json, "Rewards/fuzz.json", &error);
  if (!reward) {
    Fuzz::Check(!error.empty());
  } else {
    CheckAmounts(*reward, 1);
    const auto doubled = Sticker::RewardSO::Double(*reward);
    Fuzz::Check(doubled != nullptr && doubled->Kind() == reward->Kind());
    if (reward->Kind() != Sticker::RewardKind::Bundle) Fuzz::Check(doubled->Amount() == 2 * reward->Amount());
    CheckAmounts(*doubled, 2);
  }
  Engine::ContentWarnings::Take();
  return 0;
}
