/*
 * Simulates an ad network with timers and random draws that move forward in Tick. Each unit has a
 * slot going from Empty through Loading to Ready, and showing an ad empties its slot again; audio
 * ads run on a separate small state machine. Methods called by the game change state at once but
 * only queue their callbacks in due_. Tick advances loads, the shown ad and audio in that order,
 * then runs the queue.
 */
#include "platform/ads/simulated_ads.h"

#include <algorithm>
#include <utility>


namespace Platform {

namespace {

// One draw whatever the chance, so changing a chance never shifts the draws after it.
bool Chance(Random& random, double probability) {
  // Draws are whole numbers below 2^32, so a chance of 1 always passes and 0 never does, while 0.5
  // passes for the lower half.
  constexpr double kSteps = 4294967296.0;  // 2^32
  return static_cast<double>(random.Below(uint64_t{1} << 32)) < probability * kSteps;
}

}  // namespace

SimulatedAds::SimulatedAds(AdSettings settings, Random& random) : settings_(settings) {
  for (Slot& slot : slots_) slot.random.Seed(random.NextUInt64());
}

void SimulatedAds::Load(AdUnit unit) {
  Slot& slot = SlotOf(unit);
  if (slot.state != Slot::State::Empty) return;
  const AdUnitSettings& s = settings_.For(unit);
  slot.state = Slot::State::Loading;
  slot.secondsLeft = s.latencySeconds;
  // The outcome is settled when the request is made, so frame timing cannot change it.
  slot.fills = Chance(slot.random, s.fill);
}

bool SimulatedAds::IsLoading(AdUnit unit) const { return SlotOf(unit).state == Slot::State::Loading; }

bool SimulatedAds::IsReady(AdUnit unit) const { return SlotOf(unit).state == Slot::State::Ready; }

void SimulatedAds::Show(AdUnit unit, const std::string& placement, AdShowCallbacks callbacks) {
  if (unit == AdUnit::Banner) return FailShow(std::move(callbacks), "banner ads show with ShowBanner");
  // Checked before the slot is touched, so a refused ad stays loaded for a later try.
  if (shown_) return FailShow(std::move(callbacks), "another ad is showing");
  Slot& slot = SlotOf(unit);
  if (slot.state != Slot::State::Ready)
    return FailShow(std::move(callbacks), "no " + std::string(AdUnitName(unit)) + " ad is loaded");
  // Emptied before the failure draw: an ad that fails to play is used up as well and must be
  // loaded again.
  slot.state = Slot::State::Empty;
  const AdUnitSettings& s = settings_.For(unit);
  if (Chance(slot.random, s.failShow))
    return FailShow(std::move(callbacks), "the ad failed to play");

  shown_ = Shown{unit, placement, std::move(callbacks), 0, s.durationSeconds, false, false, nextSerial_++};
  if (auto shownFn = shown_->callbacks.onShown) due_.push_back(std::move(shownFn));
  if (auto paid = shown_->callbacks.onRevenuePaid) due_.push_back([paid] { paid(kRevenuePerShow); });
}

std::string SimulatedAds::UnitId(AdUnit unit) const {
  return settings_.enabled[AdUnitIndex(unit)] ? std::string(AdUnitName(unit)) : std::string();
}

void SimulatedAds::PlayAudioAd() {
  if (audio_ != Audio::None) return;
  // Only the slot's generator is used here; its load state stays as it is.
  Slot& slot = SlotOf(AdUnit::Audio);
  audio_ = Audio::Loading;
  audioSecondsLeft_ = settings_.For(AdUnit::Audio).latencySeconds;
  audioFills_ = Chance(slot.random, settings_.For(AdUnit::Audio).fill);
}

void SimulatedAds::AdvanceAudio(double dt) {
  if (audio_ == Audio::None) return;
  audioSecondsLeft_ -= dt;
  if (audioSecondsLeft_ > 0) return;
  if (audio_ == Audio::Loading && audioFills_) {
    audio_ = Audio::Playing;
    // The full duration starts now; any time by which this step overshot the latency is dropped.
    audioSecondsLeft_ = settings_.For(AdUnit::Audio).durationSeconds;
    due_.push_back([this] { onAudioAdStarted.Invoke(); });
  } else {
    // A load without a fill also ends here, silently: only an ad that played reports completion.
    const bool played = audio_ == Audio::Playing;
    audio_ = Audio::None;
    if (played) due_.push_back([this] { onAudioAdCompleted.Invoke(); });
  }
}

void SimulatedAds::FailShow(AdShowCallbacks callbacks, std::string reason) {
  if (!callbacks.onFailedToShow) return;
  due_.push_back([fn = std::move(callbacks.onFailedToShow), reason = std::move(reason)] { fn(reason); });
}

bool SimulatedAds::ShowBanner(const std::string& placement) {
  Slot& slot = SlotOf(AdUnit::Banner);
  if (slot.state != Slot::State::Ready) return false;
  // Freed at once, so the next banner can load while this one is still visible.
  slot.state = Slot::State::Empty;
  bannerVisible_ = true;
  bannerPlacement_ = placement;
  return true;
}

void SimulatedAds::HideBanner() {
  bannerVisible_ = false;
  bannerPlacement_.clear();
}

std::optional<SimulatedAds::ShownAd> SimulatedAds::Current() const {
  if (!shown_) return std::nullopt;
  // Elapsed time keeps growing while a finished ad waits to be closed, hence the clamp at 0.
  return ShownAd{shown_->unit, shown_->placement, std::max(0.0, shown_->duration - shown_->elapsed), shown_->serial};
}

void SimulatedAds::Close() {
  if (shown_) shown_->closing = true;
}

void SimulatedAds::Tick(double realDt) {
  const double dt = std::max(0.0, realDt);
  AdvanceLoads(dt);
  AdvanceShown(dt);
  AdvanceAudio(dt);
  // Whatever these callbacks start lands in the fresh list and waits for the next Tick.
  auto due = std::move(due_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before callbacks add
  // to it.
  due_.clear();
  for (auto& fn : due) fn();
}

void SimulatedAds::AdvanceLoads(double dt) {
  for (AdUnit unit : kAdUnits) {
    Slot& slot = SlotOf(unit);
    if (slot.state != Slot::State::Loading) continue;
    slot.secondsLeft -= dt;
    if (slot.secondsLeft > 0) continue;
    if (slot.fills) {
      slot.state = Slot::State::Ready;
      // The slot is already Ready when this runs, so a listener can show the ad straight away.
      due_.push_back([this, unit] { onLoaded.Invoke(unit); });
    } else {
      slot.state = Slot::State::Empty;
      due_.push_back([this, unit] { onLoadFailed.Invoke(unit, "no fill"); });
    }
  }
}

void SimulatedAds::AdvanceShown(double dt) {
  if (!shown_) return;
  // A close pressed before the end was pressed on what the player saw then: the time of
  // this frame no longer counts towards the reward.
  if (!shown_->closing) {
    shown_->elapsed += dt;
    // The finished flag keeps the reward to one: a 5 second ad ticked by 2 seconds finishes at 6,
    // and the tick at 8 adds nothing.
    if (!shown_->finished && shown_->elapsed >= shown_->duration) {
      shown_->finished = true;
      if (shown_->unit == AdUnit::Rewarded && shown_->callbacks.onRewarded)
        due_.push_back(shown_->callbacks.onRewarded);
    }
  }
  if (shown_->closing) {
    if (auto closed = std::move(shown_->callbacks.onClosed)) due_.push_back(std::move(closed));
    // Cleared before the queue runs, so onClosed can already show another ad.
    shown_.reset();
  }
}

}  // namespace Platform
