#pragma once
#include <functional>
#include <string>

#include "engine/core/sequence.h"

namespace Sticker {

class PageTurn;
class ProgressPanel;
class SceneChange;

// The start-up loading screen: the page flat over the screen with the progress panel for a
// minimum time, then a bounded wait for start-up (remote tuning) to be ready, then the next
// scene behind the page turning away. Its timing runs on real time.
class PreloaderScreen {
 public:
  // The screen shows at least this long (real seconds)...
  static constexpr float MinimumSeconds = 3;
  // ...then waits at most this long for its completion test before it gives up and opens
  // the scene anyway.
  static constexpr float CompletionTimeout = 10;

  PreloaderScreen(SceneChange& change, PageTurn& page, ProgressPanel& panel);

  // The screen, then nextScene. isCompleted is asked once a frame after the minimum time;
  // when it has not said yes within CompletionTimeout, the screen logs a warning, calls
  // onTimeout (so the caller can go on with what it has) and opens the scene. A scene
  // change of its own, refused while another runs.
  bool Run(const std::string& nextScene, std::function<bool()> isCompleted, std::function<void()> onTimeout);

 private:
  Engine::Routine Sequence(std::string nextScene, std::function<bool()> isCompleted, std::function<void()> onTimeout);

  SceneChange& change_;
  PageTurn& page_;
  ProgressPanel& panel_;
};

}  // namespace Sticker
