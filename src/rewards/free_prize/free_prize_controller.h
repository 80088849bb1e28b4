#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/scene_singleton.h"
#include "progression/model/powerup_type.h"
#include "rewards/free_prize/free_prize_progress.h"
#include "rewards/free_prize/prize_tier.h"

namespace Engine {
class Json;
}

namespace Sticker {

// The free prize of a scene: every correct placement adds one to the player's sticker
// counter, and at 30, 60 and 100 within a 24-hour wall-clock cycle a gift becomes claimable;
// a claim grants one hint or one compass. The cycle's countdown is kept in the store with
// the moment it was written, so time with the app closed counts; when it runs out the
// counter, the tiers and the claims start over.
class FreePrizeController : public Engine::SceneSingleton<FreePrizeController> {
 public:
  static constexpr std::string_view PrefsFreePrizeTimestamp = "freeprize_timestamp";
  static constexpr std::string_view PrefsFreePrizeCountdown = "freeprize_countdown";
  static constexpr std::string_view PrefsFreePrizeHasClaimedTier1 = "freeprize_claimedtier1";
  static constexpr std::string_view PrefsFreePrizeHasClaimedTier2 = "freeprize_claimedtier2";
  static constexpr std::string_view PrefsFreePrizeHasClaimedTier3 = "freeprize_claimedtier3";

  // Derives the reached tiers and the waiting gifts from the stored counter and claims.
  void CheckFreePrizeTier();
  PrizeTier GetClaimTier() const { return progress_.GetClaimTier(); }
  // What a claim button's press captures: the tier it claims and the cycle it belongs to.
  FreePrizeClaim CaptureClaim() const { return progress_.CaptureClaim(); }
  // Performs the captured claim and returns the powerup granted. The prize is granted
  // whenever this is called (the ad for it has been watched); the tier is marked claimed
  // only when it is still reached and unclaimed in the captured cycle.
  PowerupType ClaimPrize(const FreePrizeClaim& claim);
  PowerupType ClaimPrize() { return ClaimPrize(CaptureClaim()); }
  // One more of the last claim's powerup.
  PowerupType ClaimDoublePrize();
  // Hint or compass at even odds, added to the player's powerups. Every tier gives the same.
  PowerupType GetRandomPrize(PrizeTier tier);
  // A new cycle: counter 0, nothing reached or claimed, a full day on the countdown.
  void ResetAllProgress();
  // Writes the countdown with the current time, so the next load can subtract the time since.
  void SaveCountdownTime();
  // The countdown again from the stored pair (at start and on coming back from the background).
  void LoadCountdownTime();

  float CountDownTime() const { return countDownTime_; }
  std::string CountdownTimeFormatted() const;
  int ClaimCount() const { return progress_.ClaimCount(); }
  bool CanClaimFreePrize() const { return progress_.CanClaim(); }
  bool HasReachedTier(PrizeTier tier) const { return progress_.IsReached(tier); }
  bool HasClaimedTier(PrizeTier tier) const { return progress_.IsClaimed(tier); }
  bool HasReachedTier1() const { return HasReachedTier(PrizeTier::TIER_1); }
  bool HasReachedTier2() const { return HasReachedTier(PrizeTier::TIER_2); }
  bool HasReachedTier3() const { return HasReachedTier(PrizeTier::TIER_3); }
  bool HasClaimedTier1() const { return HasClaimedTier(PrizeTier::TIER_1); }
  bool HasClaimedTier2() const { return HasClaimedTier(PrizeTier::TIER_2); }
  bool HasClaimedTier3() const { return HasClaimedTier(PrizeTier::TIER_3); }
  PowerupType LastClaimedPrize() const { return lastClaimedPrize_; }
  int64_t Cycle() const { return progress_.Cycle(); }

  // Raised after every change the views show: tiers reached, a claim, a new cycle.
  Engine::Event<> onProgressChanged;

  static std::string_view ClaimedKey(PrizeTier tier);
  // Whole seconds since 0001-01-01 UTC by the platform clock (0 without one).
  static int64_t NowSeconds();

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void ReadClaimedFlags();
  void FillState(Engine::Json& state) const;

  FreePrizeProgress progress_;
  float countDownTime_ = 0;
  PowerupType lastClaimedPrize_ = PowerupType::Hint;
  int stateProvider_ = -1;
};

}  // namespace Sticker
