/*
 * Runs the resume screen as one coroutine that ends when two things have happened: the bar has run
 * its time and Hide has raised isHiding_.
 */
#include "progression/flow/resume_screen.h"

#include <functional>

#include "engine/core/component.h"
#include "progression/flow/page_turn.h"
#include "progression/flow/progress_panel.h"
#include "progression/flow/scene_change.h"

namespace Sticker {

ResumeScreen::ResumeScreen(const Engine::Component& owner, SceneChange& change, PageTurn& page, ProgressPanel& panel)
    : owner_(owner), change_(change), page_(page), panel_(panel) {}

void ResumeScreen::Show(float loadingTime) {
  if (page_.IsOverlayShown() || change_.IsRunning() || running_.IsRunning()) return;
  running_ = Engine::StartSequence(&owner_, Sequence(loadingTime));
}

void ResumeScreen::Hide() {
  // Raised only for a running screen. With a loading time of 2 s, a Hide at 0.5 s is remembered
  // and takes effect at 2 s.
  if (running_.IsRunning()) isHiding_ = true;
}

Engine::Routine ResumeScreen::Sequence(float loadingTime) {
  change_.Step("cover");
  page_.CoverAtOnce();
  onBannerVisibility.Invoke(false);
  isHiding_ = false;
  panel_.Show();
  co_await panel_.FillByCurve(loadingTime);
  co_await Engine::WaitUntil(std::bind_front(&ResumeScreen::isHiding, this));
  co_await panel_.FillToEnd();
  isHiding_ = false;
  // Uncover and not Finish, because this screen never took SceneChange's running flag. The banner
  // returns only once the page is away.
  change_.Uncover([this] { onBannerVisibility.Invoke(true); });
}

}  // namespace Sticker
