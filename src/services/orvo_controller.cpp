#include "services/orvo_controller.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "platform/haptics.h"
#include "platform/services.h"
#include "services/prefs/secure_prefs.h"

namespace Orvo {

namespace {
// Taps closer together than this are dropped, not queued.
constexpr double kMinTapticInterval = 0.05;
}  // namespace

void OrvoController::StartUp() {
  if (!IsRegisteredInstance() || !save_) return;
  save_->InitializeSecurePrefsInternal();
  if (save_->readOnly) return;
  InitializeSecurePrefs();
  Tamber::SecurePrefs::AddLong(kSessionCountKey, 1);
  onSecurePrefsInitialized.Invoke();
  VerboseLog("Save Data has been loaded");
}

bool OrvoController::SaveProgress() { return save_ && save_->SaveProgress(); }

void OrvoController::InitializeSecurePrefs() {
  if (Tamber::SecurePrefs::HasKey("mute")) return;
  Tamber::SecurePrefs::SetBool("mute", false);
  Tamber::SecurePrefs::SetBool("mute_sfx", false);
  Tamber::SecurePrefs::SetBool("vibration", true);
}

long long OrvoController::SessionCount() const { return Tamber::SecurePrefs::GetLong(kSessionCountKey); }

bool OrvoController::IsVibrationEnabled() const { return Tamber::SecurePrefs::GetBool("vibration"); }

void OrvoController::PlayClickSound() {
  if (soundClick_) Engine::Audio::PlayEffect(soundClick_);
}

void OrvoController::TriggerTaptic(float power) {
  if (power <= 0 || !IsVibrationEnabled()) return;
  auto* haptics = Platform::Services::Get().haptics;
  if (!haptics) return;
  double now = Engine::Time::realtimeSinceStartup();
  if (now - lastTaptic_ < kMinTapticInterval) return;
  lastTaptic_ = now;
  haptics->Vibrate(Platform::HapticKind::Selection, power, 0.02);
}

void OrvoController::VerboseLog(std::string_view message) const {
  if (save_) save_->VerboseLog(message);
}

void OrvoController::VerboseLogError(std::string_view message) const {
  if (save_) save_->VerboseLogError(message);
}

}  // namespace Orvo
