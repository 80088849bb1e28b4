#include "app/game_reset.h"

#include "engine/engine_reset.h"
#include "playscreen/camera/safe_area.h"
#include "playscreen/capture/screen_capture_controller.h"
#include "progression/flow/app_controller.h"
#include "progression/model/chapters_setup.h"
#include "progression/model/level.h"
#include "progression/model/level_selection.h"
#include "progression/model/user_data.h"
#include "progression/ui/curve.h"
#include "rewards/ad_break/ad_break_ui_controller.h"
#include "services/analytics/analytics_sink.h"
#include "services/orvo_controller.h"
#include "services/prefs/secure_prefs.h"
#include "services/remote_vars.h"

namespace App {

void ResetGameState() {
  // The engine first: the objects it destroys may still save the level in play into the
  // store or raise the game's events, so both are cleared after them.
  Engine::ResetAll();
  Tamber::SecurePrefs::Reset();
  Tamber::RemoteVars::Reset();
  // With the store closed this goes back in memory only.
  Sticker::LevelSelection::Reset();
  Sticker::ChaptersSetup::DetachAll();
  Sticker::UserData::Reset();
  // With no ad pacing left, the countdown goes back to 0.
  Sticker::UI::AdBreakUIController::ResetAdBreak();
  Sticker::UI::Curve::ResetFallbackRandom();
  Sticker::AppController::IsRequestHardModePage = false;
  Sticker::ScreenCaptureController::SetShouldDownloadImageOnPreviewInit(false);
  Sticker::SafeArea::globalSafeAreaPadding = {};

  // Listeners that belong to no object would otherwise hear the next case's events.
  Sticker::AppController::onStartupStep.Clear();
  Orvo::OrvoController::onServiceStep.Clear();
  Sticker::UserData::onChangeStickerCount.Clear();
  Sticker::UserData::onKeysAdded.Clear();
  Sticker::UserData::onKeysReduced.Clear();
  Orvo::Level::OnGainScore.Clear();
  Orvo::Level::OnUnlockLevel.Clear();
  Orvo::Level::OnComplete.Clear();
  Orvo::AnalyticsSink::onTracked.Clear();
  Orvo::AnalyticsSink::onAdTracked.Clear();
}

}  // namespace App
