#include "services/prefs/entry_table.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

namespace Tamber {

namespace {

// Offsets and sizes are 32-bit; a store past that would not fit a save file anyway.
constexpr size_t kMaxText = std::numeric_limits<uint32_t>::max();

}  // namespace

uint32_t EntryTable::HashOf(std::string_view key) {
  return static_cast<uint32_t>(std::hash<std::string_view>{}(key));
}

std::string_view EntryTable::KeyAt(size_t position) const {
  const Location& at = locations_[position];
  return std::string_view(text_).substr(at.offset, at.keySize);
}

std::string_view EntryTable::ValueAt(size_t position) const {
  const Location& at = locations_[position];
  return std::string_view(text_).substr(size_t{at.offset} + at.keySize + 1, at.valueSize);
}

size_t EntryTable::Probe(std::string_view key, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.position == 0 || (slot.hash == hash && KeyAt(slot.position - 1) == key)) return i;
  }
}

std::optional<std::string_view> EntryTable::Find(std::string_view key) const {
  if (locations_.empty()) return std::nullopt;
  const Slot& slot = slots_[Probe(key, HashOf(key))];
  if (slot.position == 0) return std::nullopt;
  return ValueAt(slot.position - 1);
}

EntryTable::Slot& EntryTable::Place(std::string_view key, uint32_t hash) {
  if ((locations_.size() + 1) * 2 > slots_.size()) Grow(locations_.size() + 1);
  return slots_[Probe(key, hash)];
}

EntryTable::Location EntryTable::Write(std::string_view key, std::string_view value) {
  if (text_.size() + key.size() + value.size() + 2 > kMaxText) throw std::length_error("EntryTable is full");
  Location at{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(key.size()),
              static_cast<uint32_t>(value.size())};
  text_.append(key);
  text_ += '\n';
  text_.append(value);
  text_ += '\n';
  return at;
}

void EntryTable::Abandon(const Location& location) {
  if (size_t{location.offset} + location.size() == text_.size()) {
    text_.resize(location.offset);  // the last texts in the buffer simply go
    return;
  }
  deadBytes_ += location.size();
  inOrder_ = false;
}

void EntryTable::Append(Slot& slot, std::string_view key, std::string_view value, uint32_t hash) {
  if (locations_.size() >= std::numeric_limits<uint32_t>::max()) throw std::length_error("EntryTable is full");
  locations_.push_back(Write(key, value));
  slot = {static_cast<uint32_t>(locations_.size()), hash};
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
  if (slot.position == 0) {
    Append(slot, key, value, hash);
    return;
  }
  const size_t position = slot.position - 1;
  Location& at = locations_[position];
  if (at.valueSize == value.size()) {
    // Most changes keep the length (a number's cipher text is one block), so they go in place.
    std::copy(value.begin(), value.end(), text_.begin() + at.offset + at.keySize + 1);
    return;
  }
  const Location old = at;
  const std::string_view oldKey = KeyAt(position);
  const bool last = size_t{old.offset} + old.size() == text_.size();
  if (last) {
    text_.resize(old.offset + size_t{old.keySize} + 1);
    text_.append(value);
    text_ += '\n';
    at.valueSize = static_cast<uint32_t>(value.size());
  } else {
    // The key is copied out first: appending may move the buffer it lies in.
    const std::string keyCopy(oldKey);
    Abandon(old);
    locations_[position] = Write(keyCopy, value);
  }
  if (deadBytes_ > text_.size() / 2) Gather();
}

bool EntryTable::Erase(std::string_view key) {
  if (locations_.empty()) return false;
  const size_t slot = Probe(key, HashOf(key));
  if (slots_[slot].position == 0) return false;
  const size_t position = slots_[slot].position - 1;
  RemoveSlot(slot);
  const size_t last = locations_.size() - 1;
  const Location erased = locations_[position];
  if (position != last) {
    // The last pair fills the gap; its slot is pointed at the new place.
    const std::string_view movedKey = KeyAt(last);
    Slot& movedSlot = slots_[Probe(movedKey, HashOf(movedKey))];
    movedSlot.position = static_cast<uint32_t>(position + 1);
    locations_[position] = locations_[last];
    // The buffer no longer lists the pairs in order, even if no bytes are dead.
    inOrder_ = false;
  }
  locations_.pop_back();
  Abandon(erased);
  if (locations_.empty()) Clear();
  else if (deadBytes_ > text_.size() / 2) Gather();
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

void EntryTable::Gather() {
  std::string gathered;
  gathered.reserve(text_.size() - deadBytes_);
  for (Location& at : locations_) {
    const size_t size = at.size();
    const size_t offset = gathered.size();
    gathered.append(text_, at.offset, size);
    at.offset = static_cast<uint32_t>(offset);
  }
  text_ = std::move(gathered);
  deadBytes_ = 0;
  inOrder_ = true;
}

std::string_view EntryTable::Text() {
  if (!inOrder_) Gather();
  return text_;
}

void EntryTable::Clear() {
  text_.clear();
  locations_.clear();
  deadBytes_ = 0;
  inOrder_ = true;
  std::fill(slots_.begin(), slots_.end(), Slot{});
}

void EntryTable::Reserve(size_t count) {
  locations_.reserve(count);
  if (count * 2 > slots_.size()) Grow(count);
}

void EntryTable::Grow(size_t atLeastEntries) {
  size_t capacity = 16;
  while (capacity < atLeastEntries * 2) capacity *= 2;
  if (capacity <= slots_.size()) return;
  slots_.assign(capacity, Slot{});
  const size_t mask = capacity - 1;
  for (size_t p = 0; p < locations_.size(); ++p) {
    const uint32_t hash = HashOf(KeyAt(p));
    size_t i = hash & mask;
    while (slots_[i].position != 0) i = (i + 1) & mask;
    slots_[i] = {static_cast<uint32_t>(p + 1), hash};
  }
}

}  // namespace Tamber
