/*
 * Answers board events with a log line for each sound and a device vibration for each haptic call.
 * The methods keep no state and can be called in any order.
 */
#include "board/seams/board_feedback.h"

#include <string>

#include "engine/core/log.h"
#include "platform/haptics.h"
#include "platform/services.h"

namespace Sticker {

namespace {
void Sound(const char* name) { Engine::Log::Info(std::string("Sound: ") + name); }
}  // namespace

void BoardFeedback::PlayPickupSFX() { Sound("pickup"); }
void BoardFeedback::PlayCorrectSFX() { Sound("correct"); }
void BoardFeedback::PlayWrongSFX() { Sound("wrong"); }
void BoardFeedback::PlayClickSFX() { Sound("click"); }

// Does nothing when the platform offers no haptics service; Vibrate has the same guard.
void BoardFeedback::Haptic() {
  if (auto* h = Platform::Services::Get().haptics) h->Vibrate(Platform::HapticKind::Light, 0.5f, 0.05);
}

void BoardFeedback::Vibrate() {
  if (auto* h = Platform::Services::Get().haptics) h->Vibrate(Platform::HapticKind::Failure, 1.0f, 0.5);
}

}  // namespace Sticker
