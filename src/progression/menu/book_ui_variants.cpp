/*
 * Gives each kind of shelf its own level mode and lock rule on top of BookUI, plus the caption and
 * tap handling it needs. The UpdateUI overrides run the base first and then adjust the result,
 * stopping at an unavailable book so its message stays. Premium and VIP tiles stay tappable while
 * locked, because the tap starts the purchase or the ad; both then write to UserData, refresh the
 * lock, redraw and start a background save.
 */
#include "progression/menu/book_ui_variants.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "progression/menu/premium_confirmation_ui_controller.h"
#include "progression/model/book_lock_rules.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "services/analytics/analytics_sink.h"
#include "services/app_services.h"
#include "services/orvo_controller.h"
#include "services/prefs/secure_prefs.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

namespace {

// Asks about main levels whatever the tile's own mode is; the collection rules take it as their
// test.
bool IsMainWon(int64_t level) { return Orvo::Level::GetScore(Sticker::LevelMode::Normal.id, level) > 0; }

void SetCaption(const BookTileView& view, const std::string& text) {
  if (view.lockCaption) view.lockCaption->SetText(text);
}

}  // namespace

const Sticker::LevelMode& BookUIPremium::LevelMode() const { return Sticker::LevelMode::Premium; }

bool BookUIPremium::IsLockedByProgress() const {
  // Coming soon wins even over a book already unlocked.
  return isComingSoon || !UserData::IsPremiumLevelUnlocked(Level());
}

void BookUIPremium::UpdateUI() {
  BookUI::UpdateUI();
  if (!isAvailable) return;
  // The caption may have held a price, which shifts the label, so plain text has to go through
  // ShowText.
  if (isComingSoon) MenuWidgets::ShowText(view.lockCaption, "COMING SOON");
  else MenuWidgets::ShowKeyPrice(view.lockCaption, metadata.keyUnlockPrice);
  // The base has just disabled a locked tile's button; here the tap must still reach the
  // confirmation.
  if (view.button) view.button->SetInteractable(!isComingSoon);
}

void BookUIPremium::ButtonSelect_OnClick() {
  if (isComingSoon || !isAvailable) return;
  if (!IsLocked) {
    onSelect.Invoke(Level());
    return;
  }
  auto* confirmation = PremiumConfirmationUIController::Instance();
  if (!confirmation) return;
  ConfirmationButtonSettings settings;
  settings.keyPrice = metadata.keyUnlockPrice;
  settings.buttonCallback = [this] { Unlock(); };
  // The dialog opens whatever the player's key count; the price is checked only in Unlock, when
  // the player confirms.
  confirmation->Show(metadata.title, "Do you want to unlock this level?", PremiumConfirmationType::PremiumLevel,
                     settings);
}

bool BookUIPremium::Unlock() {
  if (auto* confirmation = PremiumConfirmationUIController::Instance()) confirmation->Hide();
  const int64_t price = metadata.keyUnlockPrice;
  // Having exactly the price is enough: 5 keys buy a book of 5, while 4 return false with nothing
  // written. The dialog is closed in both cases.
  if (UserData::Keys() < price) return false;
  UserData::UnlockPremiumLevel(Level());
  UserData::ConsumeKeys(price);
  // Has to follow UnlockPremiumLevel, whose result the lock rule reads back.
  RefreshLock();
  UpdateUI();
  const AnalyticsAmount spent = UserData::GetAccumulatedConsumedKeys();
  Orvo::AnalyticsSink::TrackEvent("economy premium_level spent=" + spent.name + ":" + std::to_string(spent.amount) +
                                  " received=" + metadata.title + ":premium_level:1 category=General");
  if (auto* orvo = Orvo::OrvoController::Instance()) orvo->SaveProgressInBackground();
  return true;
}

const Sticker::LevelMode& BookUIVip::LevelMode() const { return Sticker::LevelMode::Vip; }

bool BookUIVip::IsLockedByProgress() const {
  return BookLockRules::IsVipLocked(UserData::GetVipWatchRvCount(Level()), minRvCount);
}

void BookUIVip::UpdateUI() {
  BookUI::UpdateUI();
  if (!isAvailable) return;
  SetCaption(view, "Watch ads " + std::to_string(UserData::GetVipWatchRvCount(Level())) + "/" +
                       std::to_string(minRvCount));
  // Enabled even when locked, since tapping a locked VIP book plays an ad.
  if (view.button) view.button->SetInteractable(true);
}

void BookUIVip::ButtonSelect_OnClick() {
  if (!isAvailable) return;
  if (!IsLocked) {
    onSelect.Invoke(Level());
    return;
  }
  auto* app = Orvo::AppServices::Current();
  if (!app) return;
  // The tile may be destroyed while the ad runs, so the callback holds it weakly and keeps its own
  // copy of the level.
  Engine::Weak<BookUIVip> self(this);
  const int64_t level = Level();
  app->ShowRewardedAd("vip", [self, level]() -> std::optional<AnalyticsReward> {
    if (BookUIVip* tile = self.get()) {
      tile->OnAdWatched();
    } else {
      // With the tile gone the ad is still counted and saved; only the redraw is dropped.
      UserData::IncreaseVipWatchRvCount(level);
      if (auto* orvo = Orvo::OrvoController::Instance()) orvo->SaveProgressInBackground();
    }
    return UserData::GetAccumulatedRewards("vip");
  });
}

void BookUIVip::OnAdWatched() {
  UserData::IncreaseVipWatchRvCount(Level());
  // Begun at once, so a kill right after the ad does not lose it.
  if (auto* orvo = Orvo::OrvoController::Instance()) orvo->SaveProgressInBackground();
  // The lock rule reads the stored count, so this comes after the increase.
  RefreshLock();
  UpdateUI();
}

const Sticker::LevelMode& BookUIHardMode::LevelMode() const { return Sticker::LevelMode::Hard; }

bool BookUIHardMode::IsLockedByProgress() const {
  return BookLockRules::IsHardLocked(Level(), UserData::CurrentHardSpanIndex());
}

void BookUIHardMode::UpdateUI() {
  BookUI::UpdateUI();
  if (!isAvailable) return;
  // The button stays as the base left it: a locked hard book shows which book to win but takes no
  // taps.
  SetCaption(view, "Win book " + std::to_string(BookLockRules::HardRequiredLevel(Level())));
}

const Sticker::LevelMode& BookUICollection::LevelMode() const { return Sticker::LevelMode::Collection; }

bool BookUICollection::IsLockedByProgress() const { return BookLockRules::IsCollectionLocked(Level(), IsMainWon); }

void BookUICollection::UpdateUI() {
  BookUI::UpdateUI();
  if (!isAvailable) return;
  // Uses the same test of won levels as the lock, so the count and the lock agree on what is
  // collected.
  SetCaption(view, "Set " + std::to_string(BookLockRules::CollectionProgress(Level(), IsMainWon)) + "/" +
                       std::to_string(BookLockRules::kCollectiblesPerSet));
}

const Sticker::LevelMode& BookUIDaily::LevelMode() const { return Sticker::LevelMode::Daily; }

// elapsedDays is supplied from outside. Changing it after Start shows only after RefreshLock and
// UpdateUI.
bool BookUIDaily::IsLockedByProgress() const { return BookLockRules::IsDailyLocked(Level(), elapsedDays); }

}  // namespace Sticker::UI
