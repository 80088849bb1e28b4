#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber {

// The store's table of enciphered key and value texts: the pairs lie in one array (in the
// order they were added; an erase moves the last pair into the gap), so writing the file is
// one pass over memory, and a hash index over the keys finds a pair in constant time.
class EntryTable {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };

  const std::string* Find(std::string_view key) const;
  void InsertOrAssign(std::string_view key, std::string_view value);
  // False, changing nothing, when the key is already there.
  bool TryInsert(std::string_view key, std::string_view value);
  bool Erase(std::string_view key);
  void Clear();
  void Reserve(size_t count);

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  // An index slot: the entry's position + 1 (0 = empty) and the low bits of its key's hash,
  // which pick the slot's home and spare most key comparisons.
  struct Slot {
    uint32_t position = 0;
    uint32_t hash = 0;
  };
  static uint32_t HashOf(std::string_view key);
  // The slot holding `key`, or the empty slot where it would go.
  size_t Probe(std::string_view key, uint32_t hash) const;
  // The slot of `key`, after growing so that a new key has room.
  Slot& Place(std::string_view key, uint32_t hash);
  void Append(Slot& slot, std::string_view key, std::string_view value, uint32_t hash);
  void Grow(size_t atLeastEntries);
  void RemoveSlot(size_t slot);

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // linear probing; size a power of two, at most half full
};

}  // namespace Tamber
