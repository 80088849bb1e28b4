/*
 * One flag set is enough to refuse the ad break; a default AdBreakMoment, with all flags false,
 * passes.
 */
#include "rewards/ad_break/ad_break_rules.h"

namespace Sticker {

bool AdBreakRules::IsMomentFree(const AdBreakMoment& m) {
  return !m.hideAdbreak && !m.draggingSticker && !m.inGameUIOpen && !m.levelCompleting && !m.powerupActive &&
         !m.nestedBookRevealing && !m.tutorialRunning && !m.nestedTutorialRunning && !m.loading;
}

}  // namespace Sticker
