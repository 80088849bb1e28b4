/*
 * Turns a book's metadata and the player's saved data into what its shelf tile shows, and passes
 * taps on. Start loads the data once, settles the lock and draws; after that UpdateUI only draws
 * from IsLocked and data, so a change of progress needs RefreshLock before UpdateUI. Variants
 * change the outcome by overriding LevelMode and IsLockedByProgress, which the shared code here
 * calls.
 */
#include "progression/menu/book_ui.h"

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/model/book_lock_rules.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "services/prefs/secure_prefs.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

const Sticker::LevelMode& BookUI::LevelMode() const { return Sticker::LevelMode::Normal; }

std::string BookUI::StateName() const {
  if (!isAvailable) return "unavailable";
  // After Start the cached lock and data are used. Before it, data is still empty, so the lock and
  // the placed stickers are read afresh below.
  if (started_) {
    if (IsLocked) return "locked";
    return IsComplete() ? "complete" : "open";
  }
  if (useCustomIsLocked ? IsLocked : IsLockedByProgress()) return "locked";
  const auto placed = static_cast<int32_t>(UserData::LoadLevel(LevelMode(), Level()).placedStickers.size());
  return placed >= metadata.stickerCount ? "complete" : "open";
}

// The shelf hands the tile its view after adding it, so the view is wired up at Start.
void BookUI::Start() {
  if (view.progressPanel) view.progressPanel->SetActive(false);
  if (view.completeLabel) view.completeLabel->SetActive(false);
  if (view.lockOverlay) view.lockOverlay->SetActive(false);
  // The call is virtual, so a variant's own tap handling runs.
  if (view.button) view.button->onClick.Subscribe(this, [this] { ButtonSelect_OnClick(); });
  if (view.title) view.title->SetText(metadata.title);
  RefreshLock();
  data = UserData::LoadLevel(LevelMode(), Level());
  // Set only once IsLocked and data are filled, because StateName trusts both from here on.
  started_ = true;
  UpdateUI();
}

void BookUI::RefreshLock() {
  if (!useCustomIsLocked) IsLocked = IsLockedByProgress();
}

bool BookUI::IsLockedByProgress() const {
  const std::string& type = LevelMode().id;
  // A level counts as won with a score above 0. The second test, an unlock flag stored per level,
  // applies to the Normal mode only.
  return BookLockRules::IsMainLocked(
      Level(), [&type](int64_t level) { return Orvo::Level::GetScore(type, level) > 0; },
      [this](int64_t level) {
        return LevelMode() == Sticker::LevelMode::Normal &&
               Tamber::SecurePrefs::GetBool("normal_unlocked_rv_" + std::to_string(level));
      });
}

void BookUI::UpdateUI() {
  if (!isAvailable) {
    if (view.lockOverlay) view.lockOverlay->SetActive(true);
    if (view.lockIcon) view.lockIcon->SetActive(false);
    if (view.completeLabel) view.completeLabel->SetActive(false);
    if (view.progressPanel) view.progressPanel->SetActive(false);
    // The lock overlay is borrowed to carry the message, without its padlock.
    if (view.lockCaption) view.lockCaption->SetText(NotAvailableText);
    if (view.button) view.button->SetInteractable(false);
    return;
  }
  const bool complete = IsComplete();
  if (view.lockOverlay) view.lockOverlay->SetActive(IsLocked);
  if (view.lockIcon) view.lockIcon->SetActive(IsLocked);
  if (view.completeLabel) view.completeLabel->SetActive(!IsLocked && complete);
  // Progress and completion exclude each other, and both give way to the lock. With 12 of 40
  // stickers the text is "12/40" and the ring fills to 0.3.
  if (view.progressPanel) view.progressPanel->SetActive(!IsLocked && !complete && !hideLevelProgress);
  if (!IsLocked && view.progressText) {
    view.progressText->SetText(std::to_string(PlacedCount()) + "/" + std::to_string(metadata.stickerCount));
    if (view.progressFill)
      view.progressFill->SetFillAmount(metadata.stickerCount > 0 ? static_cast<float>(PlacedCount()) /
                                                                       static_cast<float>(metadata.stickerCount)
                                                                 : 0.0f);
  }
  if (view.thumbnail) {
    const std::string& path = complete ? metadata.thumbnailColored : metadata.thumbnailWhite;
    // If the texture does not load, the thumbnail keeps the sprite it had.
    if (auto texture = Engine::Resources::LoadTexture(path)) view.thumbnail->SetSprite(Engine::Sprite::Create(texture));
  }
  if (view.button) view.button->SetInteractable(!IsLocked);
}

void BookUI::ButtonSelect_OnClick() {
  if (IsLocked || !isAvailable) return;
  onSelect.Invoke(Level());
}

// Changes only this tile and saves nothing; a later RefreshLock locks it again unless
// useCustomIsLocked is set or progress allows the book.
void BookUI::ForceUnlock() {
  IsLocked = false;
  UpdateUI();
}

}  // namespace Sticker::UI
