#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "progression/model/powerup_type.h"

namespace Sticker {

// A reward as the HUD's fly-in reads it: a single powerup reward (a type and an amount), a
// bundle of rewards, or some other kind the powerup buttons have nothing to show for.
// The game's reward assets implement it.
class IFlyInReward {
 public:
  virtual ~IFlyInReward() = default;
  // The powerup a single powerup reward grants; None for every other kind.
  virtual PowerupType FlyInPowerupType() const { return PowerupType::None; }
  virtual int32_t FlyInAmount() const = 0;
  virtual bool IsBundle() const { return false; }
  // The rewards a bundle holds, in order; empty for every other kind.
  virtual std::vector<const IFlyInReward*> BundleItems() const { return {}; }
};

// A plain powerup reward.
class PowerupFlyInReward final : public IFlyInReward {
 public:
  PowerupFlyInReward(PowerupType type, int32_t amount) : type_(type), amount_(amount) {}
  PowerupType FlyInPowerupType() const override { return type_; }
  int32_t FlyInAmount() const override { return amount_; }

 private:
  PowerupType type_;
  int32_t amount_;
};

// A plain bundle; its own amount is never shown.
class FlyInRewardBundle final : public IFlyInReward {
 public:
  explicit FlyInRewardBundle(std::vector<std::shared_ptr<const IFlyInReward>> items) : items_(std::move(items)) {}
  int32_t FlyInAmount() const override { return 0; }
  bool IsBundle() const override { return true; }
  std::vector<const IFlyInReward*> BundleItems() const override {
    std::vector<const IFlyInReward*> out;
    for (const auto& item : items_) out.push_back(item.get());
    return out;
  }

 private:
  std::vector<std::shared_ptr<const IFlyInReward>> items_;
};

}  // namespace Sticker
