/*
 * Ties the tier rules in progress_ and a running countdown to the prefs store and the sticker
 * counter. Start restores the countdown and checks the tiers, and each sticker count change then
 * checks them again. Update runs the countdown down and starts a new cycle at zero. The store
 * holds the claimed flags, so they are read back before a tier check or a claim. A claim marks the
 * tier, saves the countdown, grants the powerup and then raises onProgressChanged.
 */
#include "rewards/free_prize/free_prize_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/debug/state_report.h"
#include "engine/json/json.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/services.h"
#include "progression/model/user_data.h"
#include "rewards/free_prize/free_prize_countdown.h"
#include "services/orvo_controller.h"
#include "services/prefs/secure_prefs.h"

namespace Sticker {

namespace {

constexpr PrizeTier kTiers[] = {PrizeTier::TIER_1, PrizeTier::TIER_2, PrizeTier::TIER_3};

}  // namespace

std::string_view FreePrizeController::ClaimedKey(PrizeTier tier) {
  switch (tier) {
    case PrizeTier::TIER_1:
      return PrefsFreePrizeHasClaimedTier1;
    case PrizeTier::TIER_2:
      return PrefsFreePrizeHasClaimedTier2;
    case PrizeTier::TIER_3:
      return PrefsFreePrizeHasClaimedTier3;
  }
  return PrefsFreePrizeHasClaimedTier3;
}

int64_t FreePrizeController::NowSeconds() {
  const Platform::Clock* clock = Platform::Services::Get().clock;
  return clock ? clock->UtcNow().UtcTicks() / Platform::DateTime::kTicksPerSecond : 0;
}

void FreePrizeController::Start() {
  if (!IsRegisteredInstance()) return;
  // SaveCountdownTime is what writes the timestamp, so until its first run each start takes the
  // full cycle again.
  if (Tamber::SecurePrefs::HasKey(PrefsFreePrizeTimestamp)) {
    LoadCountdownTime();
  } else {
    countDownTime_ = FreePrizeCountdown::CycleSeconds;
    Tamber::SecurePrefs::SetFloat(PrefsFreePrizeCountdown, countDownTime_);
  }
  CheckFreePrizeTier();
  UserData::onChangeStickerCount.Subscribe(this, [this] { CheckFreePrizeTier(); });
  if (auto* orvo = Orvo::OrvoController::Instance(); orvo && orvo->Save())
    orvo->onBeforeSaveProgress().Subscribe(this, [this] { SaveCountdownTime(); });
  stateProvider_ = Engine::StateReport::Get().AddProvider(
      [self = Engine::Weak<FreePrizeController>(this)](Engine::Json& state) {
        if (self) self->FillState(state);
      });
}

void FreePrizeController::OnDestroy() {
  // An instance that left Start early never registered a provider and still holds -1, so nothing
  // is removed for it.
  if (stateProvider_ >= 0) Engine::StateReport::Get().RemoveProvider(stateProvider_);
  stateProvider_ = -1;
  onProgressChanged.Clear();
}

void FreePrizeController::Update() {
  if (!IsRegisteredInstance()) return;
  // Wall-clock time: the cycle runs on while the game is paused.
  countDownTime_ = std::max(0.0f, countDownTime_ - Engine::Time::unscaledDeltaTime());
  // The reset refills the countdown, so it runs once per expiry and not on each later frame. A
  // stored countdown that loads as 0 also ends its cycle here.
  if (countDownTime_ <= 0) ResetAllProgress();
}

void FreePrizeController::OnApplicationPause(bool paused) {
  if (!IsRegisteredInstance()) return;
  if (paused) {
    SaveCountdownTime();
  } else if (Tamber::SecurePrefs::HasKey(PrefsFreePrizeTimestamp)) {
    // The loaded value replaces the one in memory, so time away is not subtracted twice.
    LoadCountdownTime();
  }
}

void FreePrizeController::LoadCountdownTime() {
  countDownTime_ = FreePrizeCountdown::Loaded(Tamber::SecurePrefs::GetFloat(PrefsFreePrizeCountdown),
                                              Tamber::SecurePrefs::GetLong(PrefsFreePrizeTimestamp), NowSeconds());
}

void FreePrizeController::SaveCountdownTime() {
  if (!Tamber::SecurePrefs::IsInitialized()) return;
  // The two values form a pair: loading subtracts the time since the timestamp from the countdown,
  // so writing one without the other would lose time or count it twice.
  Tamber::SecurePrefs::SetLong(PrefsFreePrizeTimestamp, NowSeconds());
  Tamber::SecurePrefs::SetFloat(PrefsFreePrizeCountdown, countDownTime_);
}

void FreePrizeController::ReadClaimedFlags() {
  for (PrizeTier tier : kTiers) progress_.SetClaimed(tier, Tamber::SecurePrefs::GetBool(ClaimedKey(tier)));
}

void FreePrizeController::CheckFreePrizeTier() {
  // This must come before CheckTiers, which adds a gift just for unclaimed tiers. With tier 1
  // claimed and a counter of 65 after a restart, tiers 1 and 2 become reached but one gift waits.
  ReadClaimedFlags();
  const int before = progress_.ClaimCount();
  bool reachedBefore[PrizeTierCount];
  for (PrizeTier tier : kTiers) reachedBefore[static_cast<int>(tier)] = progress_.IsReached(tier);
  progress_.CheckTiers(UserData::GetStickerCount());
  bool changed = progress_.ClaimCount() != before;
  // A tier already claimed can become reached without changing the gift count, so the count alone
  // would miss that change.
  for (PrizeTier tier : kTiers) changed = changed || reachedBefore[static_cast<int>(tier)] != progress_.IsReached(tier);
  if (changed) onProgressChanged.Invoke();
}

PowerupType FreePrizeController::ClaimPrize(const FreePrizeClaim& claim) {
  ReadClaimedFlags();
  if (progress_.Claim(claim)) {
    Tamber::SecurePrefs::SetBool(ClaimedKey(claim.tier), true);
  } else {
    Engine::Log::Info("Free prize: the claimed gift is no longer open; the watched prize is still granted.");
  }
  // The countdown goes with the new timestamp, so a later load does not add the time since
  // the last save back onto it.
  SaveCountdownTime();
  lastClaimedPrize_ = GetRandomPrize(claim.tier);
  onProgressChanged.Invoke();
  return lastClaimedPrize_;
}

PowerupType FreePrizeController::ClaimDoublePrize() {
  // No new roll is made; before a first claim this is a Hint, the field's initial value.
  UserData::AddPowerup(lastClaimedPrize_, 1);
  return lastClaimedPrize_;
}

PowerupType FreePrizeController::GetRandomPrize(PrizeTier) {
  Platform::Random* random = Platform::Services::Get().random;
  // Without a random service the roll is 0, which gives a Hint.
  const float roll = random ? random->Value() : 0;
  const PowerupType prize = roll < 0.5f ? PowerupType::Hint : PowerupType::Compass;
  UserData::AddPowerup(prize, 1);
  return prize;
}

void FreePrizeController::ResetAllProgress() {
  progress_.Reset();
  countDownTime_ = FreePrizeCountdown::CycleSeconds;
  // The stored flags are cleared before the sticker counter is reset, so a tier check set off by
  // that reset does not read the old claims back in.
  for (PrizeTier tier : kTiers) Tamber::SecurePrefs::SetBool(ClaimedKey(tier), false);
  SaveCountdownTime();
  UserData::ResetStickerCount();
  onProgressChanged.Invoke();
}

std::string FreePrizeController::CountdownTimeFormatted() const {
  return FreePrizeCountdown::Formatted(countDownTime_);
}

void FreePrizeController::FillState(Engine::Json& state) const {
  Engine::Json claimed = Engine::Json::Array();
  for (PrizeTier tier : kTiers) claimed.Push(progress_.IsClaimed(tier));
  Engine::Json& field = state["free_prize"];
  field.Set("counter", UserData::GetStickerCount());
  field.Set("claimable", progress_.ClaimCount());
  field.Set("countdown_s", static_cast<int64_t>(std::floor(countDownTime_)));
  field.Set("claimed", std::move(claimed));
}

}  // namespace Sticker
