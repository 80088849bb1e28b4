#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber {

// The store's table of enciphered key and value texts. The texts lie in one buffer laid out
// as the save file's plain text ("key\nvalue\n" per pair, in the order the pairs were added;
// an erase moves the last pair into the gap), so writing the file is a single cipher pass over
// memory that is already in place. A hash index over the keys finds a pair in constant time.
// Keys and values never hold a line break (they are Base64 in the store, lines in the file).
class EntryTable {
 public:
  struct Entry {
    std::string_view key;
    std::string_view value;
  };
  class Entries;

  // The value of `key`; valid until the table next changes.
  std::optional<std::string_view> Find(std::string_view key) const;
  void InsertOrAssign(std::string_view key, std::string_view value);
  // False, changing nothing, when the key is already there.
  bool TryInsert(std::string_view key, std::string_view value);
  bool Erase(std::string_view key);
  void Clear();
  void Reserve(size_t count);

  size_t size() const { return locations_.size(); }
  bool empty() const { return locations_.empty(); }
  Entries entries() const;
  // Every pair as "key\nvalue\n", in order: the plain text of the save file. Gathers the
  // buffer first when changes left it out of order.
  std::string_view Text();

 private:
  // Where a pair's texts lie in the buffer: the key at `offset`, a line break, the value.
  struct Location {
    uint32_t offset = 0;
    uint32_t keySize = 0;
    uint32_t valueSize = 0;
    size_t size() const { return size_t{keySize} + valueSize + 2; }
  };
  // An index slot: the pair's position + 1 (0 = empty) and the low bits of its key's hash,
  // which pick the slot's home and spare most key comparisons.
  struct Slot {
    uint32_t position = 0;
    uint32_t hash = 0;
  };
  static uint32_t HashOf(std::string_view key);
  std::string_view KeyAt(size_t position) const;
  std::string_view ValueAt(size_t position) const;
  // The slot holding `key`, or the empty slot where it would go.
  size_t Probe(std::string_view key, uint32_t hash) const;
  // The slot of `key`, after growing so that a new key has room.
  Slot& Place(std::string_view key, uint32_t hash);
  void Append(Slot& slot, std::string_view key, std::string_view value, uint32_t hash);
  // Writes a pair's texts at the end of the buffer.
  Location Write(std::string_view key, std::string_view value);
  // A pair's old texts are left behind as dead bytes.
  void Abandon(const Location& location);
  // Lays the buffer out again in order, without dead bytes.
  void Gather();
  void Grow(size_t atLeastEntries);
  void RemoveSlot(size_t slot);

  std::string text_;
  std::vector<Location> locations_;
  std::vector<Slot> slots_;  // linear probing; size a power of two, at most half full
  size_t deadBytes_ = 0;
  bool inOrder_ = true;  // text_ holds the pairs in order with no dead bytes

  friend class Entries;
};

// The pairs in order, read in place.
class EntryTable::Entries {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Entry;
    iterator(const EntryTable* table, size_t position) : table_(table), position_(position) {}
    Entry operator*() const { return {table_->KeyAt(position_), table_->ValueAt(position_)}; }
    iterator& operator++() {
      ++position_;
      return *this;
    }
    bool operator==(const iterator& other) const { return position_ == other.position_; }

   private:
    const EntryTable* table_;
    size_t position_;
  };

  explicit Entries(const EntryTable* table) : table_(table) {}
  iterator begin() const { return {table_, 0}; }
  iterator end() const { return {table_, table_->size()}; }
  size_t size() const { return table_->size(); }
  Entry operator[](size_t position) const { return {table_->KeyAt(position), table_->ValueAt(position)}; }

 private:
  const EntryTable* table_;
};

inline EntryTable::Entries EntryTable::entries() const { return Entries(this); }

}  // namespace Tamber
