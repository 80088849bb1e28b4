/*
 * Offers a back press to the registered handlers from newest to oldest until one returns true; a
 * handler stays listed until its subscription ends or Reset runs.
 */
#include "engine/ui/back_stack.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event_data.h"

namespace Engine {

BackStack& BackStack::Get() {
  static BackStack stack;
  return stack;
}

Subscription BackStack::Push(std::function<bool()> onBack) {
  const uint64_t id = nextId_++;
  entries_.push_back({id, std::move(onBack)});
  // Ids are not reused, even after Reset, so a late unsubscribe cannot remove a newer entry.
  return Subscription([this, id] { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); });
}

bool BackStack::Click(Button* button) {
  if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
  PointerEventData data;
  data.eligibleForClick = true;
  button->OnPointerClick(data);
  return true;
}

bool BackStack::Back() {
  // An entry may close itself, or open another popup, while it answers: walk by id.
  std::vector<uint64_t> ids;
  for (const Entry& e : entries_) ids.push_back(e.id);
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [id = *it](const Entry& e) { return e.id == id; });
    // With ids 1, 2, 3, if 3 drops 2 and returns false, 1 is asked next.
    if (found == entries_.end()) continue;
    // The copy keeps the callable alive if it erases its own entry while running.
    std::function<bool()> onBack = found->onBack;
    if (onBack && onBack()) return true;
  }
  return false;
}

}  // namespace Engine
