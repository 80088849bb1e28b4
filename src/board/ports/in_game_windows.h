#pragma once

namespace Sticker {

// The windows that open over the level in play and hold it while they show, such as the ad
// break's panel. The level reads them; the game screen says which there are.
class InGameWindows {
 public:
  virtual ~InGameWindows() = default;
  // One of them is showing: nested books do not open, and timed offers wait.
  virtual bool IsShowingInGameUI() const = 0;
  // The ad break's panel is up: the win's finale waits for it to go.
  virtual bool IsShowingAdBreak() const = 0;
};

}  // namespace Sticker
