#include "playscreen/effects/feedback_player.h"

#include <string>

#include "engine/core/log.h"
#include "platform/haptics.h"
#include "platform/services.h"

namespace Sticker {

namespace {
void Sound(const char* name) { Engine::Log::Info(std::string("Sound: ") + name); }
}  // namespace

void FeedbackPlayer::PlayPickupSFX() { Sound("pickup"); }
void FeedbackPlayer::PlayCorrectSFX() { Sound("correct"); }
void FeedbackPlayer::PlayWrongSFX() { Sound("wrong"); }
void FeedbackPlayer::PlayClickSFX() { Sound("click"); }
void FeedbackPlayer::PlayLevelCompleteSFX() { Sound("level complete"); }
void FeedbackPlayer::PlayNestedBookCompleteSFX() { Sound("nested book complete"); }

void FeedbackPlayer::Haptic() {
  if (auto* h = Platform::Services::Get().haptics) h->Vibrate(Platform::HapticKind::Light, 0.5f, 0.05);
}

void FeedbackPlayer::Vibrate() {
  if (auto* h = Platform::Services::Get().haptics) h->Vibrate(Platform::HapticKind::Failure, 1.0f, 0.5);
}

}  // namespace Sticker
