#pragma once

namespace Sticker {

// The state of the game an ad break must not cut into, read from the level, the app and the
// loading page each time one is tried.
struct AdBreakMoment {
  bool hideAdbreak = false;  // the app's switch
  bool draggingSticker = false;
  bool inGameUIOpen = false;
  bool levelCompleting = false;  // the win's sequence has begun
  bool powerupActive = false;
  bool nestedBookRevealing = false;
  bool tutorialRunning = false;
  bool nestedTutorialRunning = false;
  bool loading = false;  // the loading page covers the screen or turns over it
};

class AdBreakRules {
 public:
  // Nothing the player is in the middle of: no move, window, level end, tutorial or scene
  // change, and the app shows ad breaks at all. The interstitial's own readiness is asked
  // of the services only then, so a busy moment costs no pacing check.
  static bool IsMomentFree(const AdBreakMoment& m);
};

}  // namespace Sticker
