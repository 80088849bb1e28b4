/*
 * Counts voice ids up from 1, as 0 is kNoVoice.
 */
#include "engine/audio/audio_device.h"

namespace Engine {

VoiceId NextVoiceId() {
  static VoiceId next = kNoVoice;
  return ++next;
}

}  // namespace Engine
