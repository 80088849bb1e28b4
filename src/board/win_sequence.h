#pragma once
#include "board/input_hold.h"
#include "engine/core/sequence.h"

namespace Sticker {

class Background;
class GameController;

// The level's end: records the win, plays the finale (camera, sound, the picture filling in
// colour) and presents the result screen, whose buttons lead on to the next level or out.
class WinSequence {
 public:
  explicit WinSequence(GameController& controller) : controller_(controller) {}

  // Records and saves the win, then starts the finale on the controller.
  void Begin();
  void GoToNextLevel();
  void GoToMenu();
  void Retry();
  // The level goes away mid-finale: the input the finale blocked comes back.
  void Abandon();

  // From the finale's start until the result screen is up the player's presses count for
  // nothing, so the way out is the result screen's.
  bool IsBlockingInput() const { return input_.held(); }
  bool IsReceiveRewardHardMode() const { return isReceiveRewardHardMode_; }
  bool IsNewLevelAvailable() const { return isNewLevelAvailable_; }
  int FillAnimationCount() const { return fillAnimationCount_; }
  int CompletedFillAnimationCount() const { return completedFillAnimationCount_; }

 private:
  Engine::Routine Run();
  Engine::Routine RevealCoroutine();
  Engine::Routine AnimateFill(Background* background, float duration);
  bool IsAdBreakShowing() const;

  GameController& controller_;
  InputHold input_;
  bool isReceiveRewardHardMode_ = false;
  bool isNewLevelAvailable_ = false;
  int fillAnimationCount_ = 0;
  int completedFillAnimationCount_ = 0;
};

}  // namespace Sticker
