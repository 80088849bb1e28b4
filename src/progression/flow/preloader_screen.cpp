/*
 * Runs the start-up loading screen as one coroutine handed to SceneChange::Run, which refuses
 * other changes until Finish has turned the page away. The bar fills for MinimumSeconds, the
 * completion test is polled once a frame, and the next scene then loads behind the page.
 */
#include "progression/flow/preloader_screen.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "progression/flow/page_turn.h"
#include "progression/flow/progress_panel.h"
#include "progression/flow/scene_change.h"

namespace Sticker {

PreloaderScreen::PreloaderScreen(SceneChange& change, PageTurn& page, ProgressPanel& panel)
    : change_(change), page_(page), panel_(panel) {}

bool PreloaderScreen::Run(const std::string& nextScene, std::function<bool()> isCompleted,
                          std::function<void()> onTimeout) {
  return change_.Run("Loading screen for '" + nextScene + "'",
                     Sequence(nextScene, std::move(isCompleted), std::move(onTimeout)));
}

// The name and the callbacks come by value because the coroutine goes on after Run has returned.
Engine::Routine PreloaderScreen::Sequence(std::string nextScene, std::function<bool()> isCompleted,
                                          std::function<void()> onTimeout) {
  change_.Step("cover");
  page_.CoverAtOnce();
  panel_.Show();
  co_await panel_.FillByCurve(MinimumSeconds);
  // The timeout counts from here, after the minimum time: with 3 s and 10 s, the wait ends about
  // 13 s in at the latest. An empty test skips the wait.
  const double waitStart = Engine::Time::unscaledTime();
  while (isCompleted && !isCompleted()) {
    if (Engine::Time::unscaledTime() - waitStart >= CompletionTimeout) {
      Engine::Log::Warning("The loading screen stopped waiting for start-up after " +
                           std::to_string(static_cast<int>(CompletionTimeout)) + " s and opens '" + nextScene +
                           "' anyway.");
      if (onTimeout) onTimeout();
      break;
    }
    co_await Engine::NextFrame{};
  }
  co_await panel_.FillToEnd();
  change_.Step("load");
  co_await SceneChange::LoadScene(nextScene);
  change_.Finish();
}

}  // namespace Sticker
