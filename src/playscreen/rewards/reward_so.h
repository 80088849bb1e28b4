#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "playscreen/hud/fly_in_reward.h"
#include "progression/model/powerup_type.h"

namespace Engine {
class Json;
}

namespace Sticker {

enum class RewardKind { PowerUp, Key, Bundle };

// Something the game gives away: powerups, keys or a bundle of them. Rewards are content,
// loaded by name from "Rewards/<name>" and shared read-only; the HUD can fly any of them in.
//
// Content form (JSON):
//   {"type": "powerup", "powerup": "Hint", "amount": 1, "iconRewardItem": "...", "iconRewardPopUp": "..."}
//   {"type": "key", "amount": 3}
//   {"type": "bundle", "rewards": ["hint_1", {"type": "key", "amount": 2}]}
// A bundle's entries are reward names (loaded from "Rewards/<name>") or inline rewards.
// Icons are sprite names: a content texture path, or one of the built-in "hint", "compass", "key".
class RewardSO : public IFlyInReward {
 public:
  static constexpr std::string_view Folder = "Rewards/";
  // The amounts content may give: nothing free of meaning, and far from where doubling or
  // adding to a balance could overflow.
  static constexpr int32_t kMinAmount = 1;
  static constexpr int32_t kMaxAmount = 10000;

  // Loads "Rewards/<name>" (the folder may be left out); null with a logged error when
  // missing or malformed.
  static std::shared_ptr<const RewardSO> Load(std::string_view path);
  // Builds a reward from its content form; null and `error` set when malformed. Unknown keys
  // and values of the wrong type are content warnings naming the reward's file (`name` for
  // FromJson); a wrong icon or type reads as empty, a wrong amount refuses the reward.
  static std::shared_ptr<const RewardSO> FromJson(const Engine::Json& json, std::string name, std::string* error);
  // A new reward like `reward` with its amount doubled; for a bundle, a new bundle of doubled
  // copies of its rewards (the bundle's own amount stays). `reward` itself is left as it is.
  static std::shared_ptr<const RewardSO> Double(const RewardSO& reward);

  virtual RewardKind Kind() const = 0;
  // Grants the reward into the player's data.
  virtual void Claim() const = 0;
  // Grants the reward once more (for a watched doubling ad); a bundle grants each of its
  // rewards once more. Keys granted here refresh the key counter at once.
  virtual void Double() const = 0;

  const std::string& Name() const { return name_; }
  int32_t Amount() const { return amount_; }
  const std::string& IconRewardItem() const { return iconRewardItem_; }
  const std::string& IconRewardPopUp() const { return iconRewardPopUp_; }

  int32_t FlyInAmount() const override { return amount_; }

 protected:
  RewardSO(std::string name, int32_t amount, std::string iconRewardItem, std::string iconRewardPopUp);
  // A copy of this reward with every amount multiplied by `factor` (a bundle's own stays).
  virtual std::shared_ptr<const RewardSO> Scaled(int32_t factor) const = 0;
  static std::shared_ptr<const RewardSO> ScaledCopy(const RewardSO& reward, int32_t factor) {
    return reward.Scaled(factor);
  }
  // amount × factor, held within what an amount can hold.
  static int32_t ScaledAmount(int32_t amount, int32_t factor);

 private:
  std::string name_;
  int32_t amount_ = 1;
  std::string iconRewardItem_;
  std::string iconRewardPopUp_;
};

// `amount` powerups of `type`; None grants nothing.
class RewardPowerUpSO final : public RewardSO {
 public:
  RewardPowerUpSO(std::string name, PowerupType type, int32_t amount, std::string iconRewardItem = {},
                  std::string iconRewardPopUp = {});
  RewardKind Kind() const override { return RewardKind::PowerUp; }
  void Claim() const override;
  void Double() const override;
  PowerupType Type() const { return type_; }
  PowerupType FlyInPowerupType() const override { return type_; }

 protected:
  std::shared_ptr<const RewardSO> Scaled(int32_t factor) const override;

 private:
  PowerupType type_;
};

// `amount` keys. Claim adds them silently: whoever shows the reward lets the keys fly in.
class RewardKeySO final : public RewardSO {
 public:
  RewardKeySO(std::string name, int32_t amount, std::string iconRewardItem = {}, std::string iconRewardPopUp = {});
  RewardKind Kind() const override { return RewardKind::Key; }
  void Claim() const override;
  void Double() const override;

 protected:
  std::shared_ptr<const RewardSO> Scaled(int32_t factor) const override;
};

// Several rewards granted together, in display order; the bundle's own amount is never granted.
class RewardBundleSO final : public RewardSO {
 public:
  RewardBundleSO(std::string name, std::vector<std::shared_ptr<const RewardSO>> rewards, int32_t amount = 1,
                 std::string iconRewardItem = {}, std::string iconRewardPopUp = {});
  RewardKind Kind() const override { return RewardKind::Bundle; }
  void Claim() const override;
  void Double() const override;
  const std::vector<std::shared_ptr<const RewardSO>>& Rewards() const { return rewards_; }

  bool IsBundle() const override { return true; }
  std::vector<const IFlyInReward*> BundleItems() const override;

 protected:
  std::shared_ptr<const RewardSO> Scaled(int32_t factor) const override;

 private:
  std::vector<std::shared_ptr<const RewardSO>> rewards_;
};

}  // namespace Sticker
