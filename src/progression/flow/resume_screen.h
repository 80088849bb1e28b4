#pragma once

#include "engine/core/event.h"
#include "engine/core/sequence.h"

namespace Engine {
class Component;
}  // namespace Engine

namespace Sticker {

class PageTurn;
class ProgressPanel;
class SceneChange;

// The short loading screen around app-open ads: the page flat over the screen with the
// progress panel, the bar filling over a loading time of real seconds, until it is told to
// hide. Not a scene change: the scenes stay as they are.
class ResumeScreen {
 public:
  // The owner runs the screen and stops it when it goes.
  ResumeScreen(const Engine::Component& owner, SceneChange& change, PageTurn& page, ProgressPanel& panel);

  // Fills the bar over loadingTime real seconds and stays until Hide. Does nothing while the
  // overlay is up, a scene change runs or the screen already shows.
  void Show(float loadingTime);
  // Tells a running screen to finish once its loading time is over; nothing without one.
  void Hide();
  // The screen has been told to finish.
  bool isHiding() const { return isHiding_; }

  // The screen asks for the banner ad to go (false) and to come back (true).
  Engine::Event<bool> onBannerVisibility;

 private:
  Engine::Routine Sequence(float loadingTime);

  const Engine::Component& owner_;
  SceneChange& change_;
  PageTurn& page_;
  ProgressPanel& panel_;
  Engine::SequenceHandle running_;
  bool isHiding_ = false;
};

}  // namespace Sticker
