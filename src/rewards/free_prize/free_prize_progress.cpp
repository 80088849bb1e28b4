/*
 * Holds the state of one cycle as reached and claimed flags, a gift count and a cycle number that
 * ties a captured claim to its cycle.
 */
#include "rewards/free_prize/free_prize_progress.h"

#include <algorithm>

namespace Sticker {

int32_t FreePrizeProgress::Threshold(PrizeTier tier) {
  switch (tier) {
    case PrizeTier::TIER_1:
      return Tier1Threshold;
    case PrizeTier::TIER_2:
      return Tier2Threshold;
    case PrizeTier::TIER_3:
      return Tier3Threshold;
  }
  return Tier3Threshold;
}

void FreePrizeProgress::CheckTiers(int32_t stickerCount) {
  for (PrizeTier tier : {PrizeTier::TIER_3, PrizeTier::TIER_2, PrizeTier::TIER_1}) {
    // Reached tiers are skipped, so repeated checks add nothing. A first check at 65 marks tiers 2
    // and 1 and leaves two gifts waiting.
    if (stickerCount < Threshold(tier) || IsReached(tier)) continue;
    reached_[Index(tier)] = true;
    if (!IsClaimed(tier)) claimCount_ = std::min(MaxClaimCount, claimCount_ + 1);
  }
}

PrizeTier FreePrizeProgress::GetClaimTier() const {
  if (IsReached(PrizeTier::TIER_1) && !IsClaimed(PrizeTier::TIER_1)) return PrizeTier::TIER_1;
  // The tier returned may not be reached yet; Claim tests that itself.
  if (IsClaimed(PrizeTier::TIER_1) && !IsClaimed(PrizeTier::TIER_2)) return PrizeTier::TIER_2;
  if (IsClaimed(PrizeTier::TIER_2) && !IsClaimed(PrizeTier::TIER_3)) return PrizeTier::TIER_3;
  return PrizeTier::TIER_1;
}

bool FreePrizeProgress::Claim(const FreePrizeClaim& claim) {
  if (claim.cycle != cycle_ || !IsClaimable(claim.tier)) return false;
  claimed_[Index(claim.tier)] = true;
  claimCount_ = std::max(0, claimCount_ - 1);
  return true;
}

void FreePrizeProgress::Reset() {
  reached_ = {};
  claimed_ = {};
  claimCount_ = 0;
  // Claims captured before this carry the old number, so Claim refuses them.
  ++cycle_;
}

}  // namespace Sticker
