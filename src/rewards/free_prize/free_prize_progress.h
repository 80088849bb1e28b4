#pragma once
#include <array>
#include <cstdint>

#include "rewards/free_prize/prize_tier.h"

namespace Sticker {

// A gift's claim as the player asked for it: the tier and the cycle at the press. A claim
// that lands after its cycle ended, or on a tier claimed meanwhile, claims nothing.
struct FreePrizeClaim {
  PrizeTier tier = PrizeTier::TIER_1;
  int64_t cycle = 0;
};

// The rules of one free-prize cycle, with no store and no clock: which tiers the sticker
// counter has reached, which are claimed, how many gifts wait, and the tier the next claim
// takes. The controller keeps the claimed flags in the store and feeds the counter in.
class FreePrizeProgress {
 public:
  static constexpr int32_t Tier1Threshold = 30;
  static constexpr int32_t Tier2Threshold = 60;
  static constexpr int32_t Tier3Threshold = 100;
  static constexpr int MaxClaimCount = 3;

  static int32_t Threshold(PrizeTier tier);

  // Marks every tier the counter has reached, highest first; each newly reached tier that is
  // not claimed adds one waiting gift (at most three). A tier counts once per cycle.
  void CheckTiers(int32_t stickerCount);
  // The tier the next claim takes: the gifts go strictly in the order 1, 2, 3.
  PrizeTier GetClaimTier() const;
  // Reached and not yet claimed.
  bool IsClaimable(PrizeTier tier) const { return IsReached(tier) && !IsClaimed(tier); }
  // The press's claim: the next tier of this cycle.
  FreePrizeClaim CaptureClaim() const { return {GetClaimTier(), cycle_}; }
  // Claims the captured tier when it is still reached and unclaimed in the same cycle; false
  // (and nothing changes) otherwise.
  bool Claim(const FreePrizeClaim& claim);
  // A new cycle: nothing reached, nothing claimed, no gift waiting.
  void Reset();

  bool IsReached(PrizeTier tier) const { return reached_[Index(tier)]; }
  bool IsClaimed(PrizeTier tier) const { return claimed_[Index(tier)]; }
  // Claimed flags come from the store at start and after a reset.
  void SetClaimed(PrizeTier tier, bool claimed) { claimed_[Index(tier)] = claimed; }
  int ClaimCount() const { return claimCount_; }
  bool CanClaim() const { return claimCount_ > 0; }
  int64_t Cycle() const { return cycle_; }

 private:
  static int Index(PrizeTier tier) { return static_cast<int>(tier); }

  std::array<bool, PrizeTierCount> reached_{};
  std::array<bool, PrizeTierCount> claimed_{};
  int claimCount_ = 0;
  int64_t cycle_ = 0;
};

}  // namespace Sticker
