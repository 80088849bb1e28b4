/*
 * Pairs sit densely in entries_, while slots_ is a linear-probing index from a key's hash to its
 * pair. Lookups and erases go through Probe; both inserts go through Place, then through Append
 * when the slot found is empty. Each change has to keep the two arrays in step: a moved pair needs
 * its slot updated, and no empty slot may lie between a key's home and the slot that holds it.
 */
#include "services/prefs/entry_table.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

namespace Tamber {

uint32_t EntryTable::HashOf(std::string_view key) {
  return static_cast<uint32_t>(std::hash<std::string_view>{}(key));
}

// The mask acts as a modulo because the slot count is a power of two. The loop relies on at least
// one empty slot to stop, and callers make sure that slots_ is not empty.
size_t EntryTable::Probe(std::string_view key, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.position == 0 || (slot.hash == hash && entries_[slot.position - 1].key == key)) return i;
  }
}

const std::string* EntryTable::Find(std::string_view key) const {
  if (entries_.empty()) return nullptr;
  const Slot& slot = slots_[Probe(key, HashOf(key))];
  return slot.position == 0 ? nullptr : &entries_[slot.position - 1].value;
}

EntryTable::Slot& EntryTable::Place(std::string_view key, uint32_t hash) {
  // Growth comes before the probe because it rebuilds slots_ and would invalidate the reference.
  // With 16 slots, the ninth pair gives 18 > 16 and the index grows to 32.
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow(entries_.size() + 1);
  return slots_[Probe(key, hash)];
}

void EntryTable::Append(Slot& slot, std::string_view key, std::string_view value, uint32_t hash) {
  if (entries_.size() >= std::numeric_limits<uint32_t>::max()) throw std::length_error("EntryTable is full");
  entries_.push_back({std::string(key), std::string(value)});
  slot = {static_cast<uint32_t>(entries_.size()), hash};
}

bool EntryTable::TryInsert(std::string_view key, std::string_view value) {
  const uint32_t hash = HashOf(key);
  Slot& slot = Place(key, hash);
  if (slot.position != 0) return false;
  Append(slot, key, value, hash);
  return true;
}

void EntryTable::InsertOrAssign(std::string_view key, std::string_view value) {
  const uint32_t hash = HashOf(key);
  Slot& slot = Place(key, hash);
  if (slot.position != 0)
    entries_[slot.position - 1].value.assign(value);
  else
    Append(slot, key, value, hash);
}

bool EntryTable::Erase(std::string_view key) {
  if (entries_.empty()) return false;
  const size_t slot = Probe(key, HashOf(key));
  if (slots_[slot].position == 0) return false;
  const size_t position = slots_[slot].position - 1;
  RemoveSlot(slot);
  const size_t last = entries_.size() - 1;
  if (position != last) {
    // The last pair fills the gap; its slot is pointed at the new place.
    const Entry& moved = entries_[last];
    // This probe must follow RemoveSlot, which may have shifted the slot, and precede the move
    // below, which may empty the key.
    Slot& movedSlot = slots_[Probe(moved.key, HashOf(moved.key))];
    movedSlot.position = static_cast<uint32_t>(position + 1);
    entries_[position] = std::move(entries_[last]);
  }
  entries_.pop_back();
  return true;
}

// Backward-shift deletion: later slots of the same run move up so that every key stays
// reachable from its home without tombstones.
void EntryTable::RemoveSlot(size_t slot) {
  const size_t mask = slots_.size() - 1;
  size_t hole = slot;
  // With the hole at 3, an entry at 5 whose home is 2 moves (3 >= 2); one whose home is 4 stays (1
  // < 2), since it would land before its home.
  for (size_t i = (hole + 1) & mask; slots_[i].position != 0; i = (i + 1) & mask) {
    const size_t home = slots_[i].hash & mask;
    // Distance from home to here, and from home to the hole, both along the probe order.
    if (((i - home) & mask) >= ((i - hole) & mask)) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  slots_[hole] = Slot{};
}

void EntryTable::Clear() {
  entries_.clear();
  std::fill(slots_.begin(), slots_.end(), Slot{});
}

void EntryTable::Reserve(size_t count) {
  entries_.reserve(count);
  if (count * 2 > slots_.size()) Grow(count);
}

void EntryTable::Grow(size_t atLeastEntries) {
  size_t capacity = 16;
  while (capacity < atLeastEntries * 2) capacity *= 2;
  if (capacity <= slots_.size()) return;
  slots_.assign(capacity, Slot{});
  const size_t mask = capacity - 1;
  // Keys are already distinct, so each takes the first free slot without comparing texts.
  for (size_t p = 0; p < entries_.size(); ++p) {
    const uint32_t hash = HashOf(entries_[p].key);
    size_t i = hash & mask;
    while (slots_[i].position != 0) i = (i + 1) & mask;
    slots_[i] = {static_cast<uint32_t>(p + 1), hash};
  }
}

}  // namespace Tamber
