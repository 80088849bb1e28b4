/*
 * Turns reward content into read-only reward objects and grants them to the player's data. Load
 * goes through LoadNamed, which reads a resource and hands it to Parse, while FromJson enters
 * Parse directly; a bundle calls back into one or the other for each entry, passing a growing
 * depth. A failure travels up as a null pointer plus an error string, to which the outer levels
 * add their own place. Once built, a reward does not change: Claim and the member Double write to
 * UserData, while the static Double and Scaled make new objects.
 */
#include "playscreen/rewards/reward_so.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/json/json_reader.h"
#include "progression/model/user_data.h"

namespace Sticker {

namespace {

// Bundles name other rewards; a chain deeper than this is taken for a loop.
constexpr int kMaxNesting = 8;

// Sizes are compared first because std::equal reads b for the whole length of a. The casts keep
// std::tolower defined for bytes above 127, which a signed char would hand over as negative
// values.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Both "hint_1" and "Rewards/hint_1" give "Rewards/hint_1". The prefix test is case-sensitive,
// unlike SameName, so "rewards/hint_1" would become "Rewards/rewards/hint_1".
std::string ResourcePath(std::string_view path) {
  if (path.starts_with(RewardSO::Folder)) return std::string(path);
  return std::string(RewardSO::Folder) + std::string(path);
}

// "Rewards/daily/hint_1" yields "hint_1"; a path without a slash comes back whole.
std::string BaseName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Declared ahead because LoadNamed and Parse call each other.
std::shared_ptr<const RewardSO> Parse(const Engine::JsonReader& r, std::string name, int depth, std::string* error);

// The depth is tested before the resource is read, so a bundle that names itself ends with an
// error instead of recursing forever. The outermost reward has depth 0, so depth 8 still loads and
// depth 9 is refused. `error` must not be null.
std::shared_ptr<const RewardSO> LoadNamed(std::string_view path, int depth, std::string* error) {
  const std::string resource = ResourcePath(path);
  if (depth > kMaxNesting) {
    *error = "rewards nest too deep at \"" + resource + "\"";
    return nullptr;
  }
  auto json = Engine::Resources::LoadJson(resource);
  if (!json) {
    *error = "no reward \"" + resource + "\"";
    return nullptr;
  }
  // Parse reports into its own string so that the resource can be put in front, giving for
  // example: "Rewards/a": bundle entry 1: no reward "Rewards/b".
  std::string inner;
  auto reward = Parse(Engine::JsonReader(*json, resource + ".json"), BaseName(resource), depth, &inner);
  if (!reward) *error = "\"" + resource + "\": " + inner;
  return reward;
}

std::shared_ptr<const RewardSO> Parse(const Engine::JsonReader& r, std::string name, int depth, std::string* error) {
  const Engine::Json& json = r.json();
  if (!json.IsObject()) {
    *error = "a reward is an object";
    return nullptr;
  }
  const std::string type = r["type"].AsString();
  // Each type has its own key list, so "rewards" inside a key reward is reported as unknown. An
  // unrecognised type gets no key check and falls through to the error at the end.
  if (SameName(type, "powerup"))
    r.KnownKeys({"type", "amount", "iconRewardItem", "iconRewardPopUp", "powerup"});
  else if (SameName(type, "key"))
    r.KnownKeys({"type", "amount", "iconRewardItem", "iconRewardPopUp"});
  else if (SameName(type, "bundle"))
    r.KnownKeys({"type", "amount", "iconRewardItem", "iconRewardPopUp", "rewards"});
  // A null amount passes this test and becomes 1 below; a quoted "3" does not and refuses the
  // reward.
  const Engine::Json& amountJson = json.Get("amount");
  if (!amountJson.IsNull() && !amountJson.IsInt()) {
    r["amount"].WrongType("a whole number");
    *error = "\"amount\" is a whole number";
    return nullptr;
  }
  // Kept in 64 bits until the range test is done: 4294967297 narrowed first would wrap to 1 and be
  // accepted.
  const int64_t amount = amountJson.AsInt64(1);
  if (amount < RewardSO::kMinAmount || amount > RewardSO::kMaxAmount) {
    *error = "\"amount\" " + std::to_string(amount) + " is out of range " + std::to_string(RewardSO::kMinAmount) +
             ".." + std::to_string(RewardSO::kMaxAmount);
    return nullptr;
  }
  const auto amount32 = static_cast<int32_t>(amount);
  std::string iconItem = r["iconRewardItem"].AsString();
  std::string iconPopUp = r["iconRewardPopUp"].AsString();

  if (SameName(type, "powerup")) {
    const std::string powerup = r["powerup"].AsString();
    // A name that matches None passes the last test and leaves `kind` as it is, which makes a
    // valid reward that grants nothing. Any other unmatched name refuses the reward.
    PowerupType kind = PowerupType::None;
    if (SameName(powerup, ToString(PowerupType::Hint))) {
      kind = PowerupType::Hint;
    } else if (SameName(powerup, ToString(PowerupType::Compass))) {
      kind = PowerupType::Compass;
    } else if (!SameName(powerup, ToString(PowerupType::None))) {
      *error = "unknown powerup \"" + powerup + "\"";
      return nullptr;
    }
    return std::make_shared<RewardPowerUpSO>(std::move(name), kind, amount32, std::move(iconItem),
                                             std::move(iconPopUp));
  }
  if (SameName(type, "key")) {
    return std::make_shared<RewardKeySO>(std::move(name), amount32, std::move(iconItem), std::move(iconPopUp));
  }
  if (SameName(type, "bundle")) {
    const Engine::Json& list = json.Get("rewards");
    if (!list.IsArray() || list.Empty()) {
      *error = "a bundle needs a non-empty \"rewards\" list";
      return nullptr;
    }
    std::vector<std::shared_ptr<const RewardSO>> rewards;
    for (size_t i = 0; i < list.Size(); ++i) {
      const Engine::Json& entry = list[i];
      std::string inner;
      std::shared_ptr<const RewardSO> child;
      // A string is loaded by name, anything else is parsed in place. An inline reward is named
      // after its bundle and position, such as "daily[1]", which is why `name` may be moved from
      // only after this loop.
      if (entry.IsString()) {
        child = LoadNamed(entry.AsString(), depth + 1, &inner);
      } else {
        child = Parse(r["rewards"][i], name + "[" + std::to_string(i) + "]", depth + 1, &inner);
      }
      // One bad entry refuses the whole bundle, so a bundle is never built with entries left out.
      if (!child) {
        *error = "bundle entry " + std::to_string(i) + ": " + inner;
        return nullptr;
      }
      rewards.push_back(std::move(child));
    }
    return std::make_shared<RewardBundleSO>(std::move(name), std::move(rewards), amount32, std::move(iconItem),
                                            std::move(iconPopUp));
  }
  *error = "unknown reward type \"" + type + "\"";
  return nullptr;
}

std::string OrDefault(std::string icon, std::string_view fallback) {
  return icon.empty() ? std::string(fallback) : std::move(icon);
}

// None gives an empty view, so OrDefault leaves an unset icon empty for it.
std::string_view PowerupIcon(PowerupType type) {
  switch (type) {
    case PowerupType::Hint:
      return "hint";
    case PowerupType::Compass:
      return "compass";
    case PowerupType::None:
      break;
  }
  return {};
}

}  // namespace

RewardSO::RewardSO(std::string name, int32_t amount, std::string iconRewardItem, std::string iconRewardPopUp)
    : name_(std::move(name)),
      amount_(amount),
      iconRewardItem_(std::move(iconRewardItem)),
      iconRewardPopUp_(std::move(iconRewardPopUp)) {}

// Nested failures arrive here gathered into one message, so a broken bundle is logged as a single
// chain of causes.
std::shared_ptr<const RewardSO> RewardSO::Load(std::string_view path) {
  std::string error;
  auto reward = LoadNamed(path, 0, &error);
  if (!reward) Engine::Log::Error("Reward not loaded: " + error);
  return reward;
}

// Parse writes through its error pointer without testing it, so `local` stands in when the caller
// passes null. `document` is copied beforehand because the order in which arguments are evaluated
// is unspecified, and `name` could be moved from before the reader took it.
std::shared_ptr<const RewardSO> RewardSO::FromJson(const Engine::Json& json, std::string name, std::string* error) {
  std::string local;
  const std::string document = name;
  return Parse(Engine::JsonReader(json, document), std::move(name), 0, error ? error : &local);
}

// Makes a new object and grants nothing, unlike the virtual Double without arguments, which pays
// out.
std::shared_ptr<const RewardSO> RewardSO::Double(const RewardSO& reward) { return reward.Scaled(2); }

// The product is formed in 64 bits and then clamped: 2000000000 × 2 gives 2147483647 instead of
// overflowing. The constructors accept any amount, so the limit checked in Parse cannot be relied
// on here.
int32_t RewardSO::ScaledAmount(int32_t amount, int32_t factor) {
  const int64_t scaled = static_cast<int64_t>(amount) * factor;
  return static_cast<int32_t>(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX));
}

// The icon defaults use the `type` parameter because the base class is initialised before type_
// has a value.
RewardPowerUpSO::RewardPowerUpSO(std::string name, PowerupType type, int32_t amount, std::string iconRewardItem,
                                 std::string iconRewardPopUp)
    : RewardSO(std::move(name), amount, OrDefault(std::move(iconRewardItem), PowerupIcon(type)),
               OrDefault(std::move(iconRewardPopUp), PowerupIcon(type))),
      type_(type) {}

void RewardPowerUpSO::Claim() const {
  if (type_ != PowerupType::None) UserData::AddPowerup(type_, Amount());
}

// Grants the same amount again: for a reward of 3, Claim followed by Double gives 6 in all.
void RewardPowerUpSO::Double() const { Claim(); }

std::shared_ptr<const RewardSO> RewardPowerUpSO::Scaled(int32_t factor) const {
  return std::make_shared<RewardPowerUpSO>(Name(), type_, ScaledAmount(Amount(), factor), IconRewardItem(), IconRewardPopUp());
}

RewardKeySO::RewardKeySO(std::string name, int32_t amount, std::string iconRewardItem, std::string iconRewardPopUp)
    : RewardSO(std::move(name), amount, OrDefault(std::move(iconRewardItem), "key"),
               OrDefault(std::move(iconRewardPopUp), "key")) {}

// The flag is what keeps this silent; Double passes false so that the counter refreshes.
void RewardKeySO::Claim() const { UserData::AddKeys(Amount(), true); }

void RewardKeySO::Double() const { UserData::AddKeys(Amount(), false); }

std::shared_ptr<const RewardSO> RewardKeySO::Scaled(int32_t factor) const {
  return std::make_shared<RewardKeySO>(Name(), ScaledAmount(Amount(), factor), IconRewardItem(), IconRewardPopUp());
}

// Empty icons stay empty here, as a bundle has no built-in one. Entries must not be null, since
// Claim, Double and Scaled dereference them untested.
RewardBundleSO::RewardBundleSO(std::string name, std::vector<std::shared_ptr<const RewardSO>> rewards, int32_t amount,
                               std::string iconRewardItem, std::string iconRewardPopUp)
    : RewardSO(std::move(name), amount, std::move(iconRewardItem), std::move(iconRewardPopUp)),
      rewards_(std::move(rewards)) {}

// Entries are granted in list order and nested bundles recurse. The bundle's amount is no
// multiplier: with amount 5 and one entry of 2 keys, 2 keys are granted.
void RewardBundleSO::Claim() const {
  for (const auto& reward : rewards_) reward->Claim();
}

void RewardBundleSO::Double() const {
  for (const auto& reward : rewards_) reward->Double();
}

// The pointers do not own the rewards; they are good only while the bundle, or another holder of
// the entries, is alive.
std::vector<const IFlyInReward*> RewardBundleSO::BundleItems() const {
  std::vector<const IFlyInReward*> out;
  out.reserve(rewards_.size());
  for (const auto& reward : rewards_) out.push_back(reward.get());
  return out;
}

// Goes through ScaledCopy because C++ does not let a derived class call the protected Scaled on a
// plain RewardSO reference. With factor 2, a bundle of 1 hint and 2 keys becomes one of 2 hints
// and 4 keys.
std::shared_ptr<const RewardSO> RewardBundleSO::Scaled(int32_t factor) const {
  std::vector<std::shared_ptr<const RewardSO>> scaled;
  scaled.reserve(rewards_.size());
  for (const auto& reward : rewards_) scaled.push_back(ScaledCopy(*reward, factor));
  return std::make_shared<RewardBundleSO>(Name(), std::move(scaled), Amount(), IconRewardItem(), IconRewardPopUp());
}

}  // namespace Sticker
