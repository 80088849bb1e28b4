/*
 * Parses, edits, compares and writes JSON trees held in one of two ways. Parsing builds a
 * read-only tree inside a JsonBlock, whose chunks are freed together, while JsonParser gathers
 * children on scratch stacks until their container closes. The first mutable access rebuilds such
 * a tree as vectors and ObjectStores that own their memory. Const readers handle both kinds
 * without converting, so reading through a const reference keeps a document compact.
 */
#include "engine/json/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

namespace Engine {

namespace {

// One shared null for Get and the const index operator to return by reference, so lookups of
// missing entries can be chained.
const Json& NullValue() {
  static const Json null;
  return null;
}

// Length of the well-formed UTF-8 sequence starting at s[i] (lead byte >= 0x80), or 0 when it
// is malformed: overlong forms, encoded surrogates and code points past U+10FFFF are refused.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  // Past the end this gives 0, which is no continuation byte, so a truncated sequence fails the
  // same tests as a malformed one.
  auto byte = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  auto cont = [&](size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
  const unsigned lead = byte(0);
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned b1 = byte(1);
    // After E0 a second byte below A0 would encode something that fits in two bytes; after ED one
    // above 9F would encode a surrogate, as ED A0 80 is U+D800.
    const bool secondOk = lead == 0xE0 ? (b1 >= 0xA0 && b1 <= 0xBF)
                          : lead == 0xED ? (b1 >= 0x80 && b1 <= 0x9F)
                                         : cont(1);
    return secondOk && cont(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned b1 = byte(1);
    // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
    // U+10FFFF, as F4 90 80 80 is U+110000.
    const bool secondOk = lead == 0xF0 ? (b1 >= 0x90 && b1 <= 0xBF)
                          : lead == 0xF4 ? (b1 >= 0x80 && b1 <= 0x8F)
                                         : cont(1);
    return secondOk && cont(2) && cont(3) ? 4 : 0;
  }
  return 0;
}

// Spreads the code point over six-bit groups behind a lead byte that tells the length: U+20AC
// becomes E2 82 AC. Surrogates are not checked here; ParseEscape refuses or combines them first.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool DoubleToInt64(double d, int64_t& out) {
  // 2^63 is exact in a double; the range is half-open because 2^63 itself does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too. 3.0
  // passes, 3.5 does not, and `out` is left alone on failure.
  if (!(d >= -kLimit && d < kLimit) || std::trunc(d) != d) return false;
  out = static_cast<int64_t>(d);
  return true;
}

// Nodes keep their sizes in 32 bits, so a larger size throws instead of being cut short.
uint32_t CheckedSize(size_t size) {
  if (size > std::numeric_limits<uint32_t>::max()) throw std::length_error("a JSON value past 4 GiB");
  return static_cast<uint32_t>(size);
}

// Owned characters of a string or a key; empty text owns nothing.
const char* NewChars(std::string_view s) {
  if (s.empty()) return nullptr;
  // No terminator is stored; the size travels beside the pointer.
  char* chars = new char[s.size()];
  std::memcpy(chars, s.data(), s.size());
  return chars;
}

// Rounds up to a multiple of 8, so 13 gives 16 and 16 stays 16. This keeps the block's cursor
// aligned for the next node.
size_t RoundUp(size_t bytes) { return (bytes + 7) & ~size_t{7}; }

// Objects of this many members or more look keys up through an open-addressing table of
// member positions, so big objects (sticker catalogues) look up and parse in linear time.
constexpr size_t kIndexFrom = 8;

// Gives a power of two at least twice the member count: 8 members get 16 slots, 9 get 32. In-block
// objects don't store their table size but work it out again from the count, so a change here must
// keep every use in step.
size_t TableSize(size_t members) {
  size_t capacity = 16;
  while (capacity < members * 2) capacity *= 2;
  return capacity;
}

size_t HashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }

// slots: position + 1, 0 = empty; `tableSize` is a power of two, or 0 for a plain scan.
template <class M>
M* LookUp(M* members, size_t count, const uint32_t* slots, size_t tableSize, std::string_view key) {
  if (tableSize == 0) {
    for (size_t i = 0; i < count; ++i)
      if (members[i].first == key) return members + i;
    return nullptr;
  }
  const size_t mask = tableSize - 1;
  // The probe wraps round by the mask and ends at an empty slot. One exists because tables are at
  // least twice as large as the member count; a full table would loop for ever on a missing key.
  for (size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
    const uint32_t entry = slots[slot];
    if (entry == 0) return nullptr;
    // Different keys can land on the same slot, so the text itself decides.
    if (members[entry - 1].first == key) return members + (entry - 1);
  }
}

// Does not look for an equal key: the caller must know that the key is new. The position is stored
// plus one because 0 marks an empty slot.
void InsertSlot(uint32_t* slots, size_t tableSize, std::string_view key, size_t position) {
  const size_t mask = tableSize - 1;
  size_t slot = HashKey(key) & mask;
  while (slots[slot] != 0) slot = (slot + 1) & mask;
  slots[slot] = static_cast<uint32_t>(position + 1);
}

void FillTable(uint32_t* slots, size_t tableSize, const Json::Member* members, size_t count) {
  // The slots may be raw memory from a block, so they are zeroed before the first probe reads
  // them.
  std::fill(slots, slots + tableSize, 0u);
  for (size_t i = 0; i < count; ++i) InsertSlot(slots, tableSize, members[i].first, i);
}

}  // namespace

// ---- ObjectStore: the members of an editable object ----

class Json::ObjectStore {
 public:
  ObjectStore() = default;
  // Each store frees its own key characters, so the copy needs its own. The slots can be copied as
  // they are because they hold positions, not pointers.
  ObjectStore(const ObjectStore& other) : slots_(other.slots_) {
    members_.reserve(other.members_.size());
    for (const Member& m : other.members_) members_.push_back({OwnKey(m.first), m.second});
  }
  ObjectStore& operator=(const ObjectStore&) = delete;
  ~ObjectStore() {
    for (const Member& m : members_) delete[] m.first.data();
  }

  std::span<const Member> members() const { return members_; }
  const Member* Find(std::string_view key) const { return LookUp(members_.data(), members_.size(), slots_.data(), slots_.size(), key); }
  Member* Find(std::string_view key) { return LookUp(members_.data(), members_.size(), slots_.data(), slots_.size(), key); }
  void Reserve(size_t count) { members_.reserve(count); }

  // The key must not be in the store yet. The returned reference lasts only until the next change
  // of the member list, which may move the members.
  Json& Append(std::string_view key, Json value) {
    members_.push_back({OwnKey(key), std::move(value)});
    // The eighth member builds the first table with 16 slots, the ninth needs 18 and rebuilds it
    // with 32, and members 10 to 16 are just inserted. This keeps at least half of the slots
    // empty.
    if (members_.size() >= kIndexFrom && members_.size() * 2 > slots_.size()) {
      Rebuild();
    } else if (!slots_.empty()) {
      InsertSlot(slots_.data(), slots_.size(), members_.back().first, members_.size() - 1);
    }
    return members_.back().second;
  }

  bool Remove(std::string_view key) {
    const Member* m = Find(key);
    if (!m) return false;
    const auto at = members_.begin() + (m - members_.data());
    // The key's characters are freed by hand because a Text only views them; erasing the member
    // would lose the pointer.
    delete[] at->first.data();
    members_.erase(at);
    // Erasing shifts every later member down by one, so the stored positions are stale and the
    // table is built anew.
    Rebuild();
    return true;
  }

 private:
  static Text OwnKey(std::string_view key) { return {NewChars(key), key.size()}; }

  void Rebuild() {
    slots_.clear();
    // Below kIndexFrom the slots stay empty, which makes LookUp scan the members.
    if (members_.size() < kIndexFrom) return;
    slots_.resize(TableSize(members_.size()));
    FillTable(slots_.data(), slots_.size(), members_.data(), members_.size());
  }

  std::vector<Member> members_;
  std::vector<uint32_t> slots_;
};

// ---- JsonBlock: the one block of a read-only document ----

// A bump allocator over a list of chunks. Nothing in a block is freed on its own: the
// document hands the chunks back when it goes. Nodes built here are in-block values.
class JsonBlock {
 public:
  // The first chunk holds the chunk header, the Document itself and the expected bytes, so a small
  // document takes a single allocation.
  explicit JsonBlock(size_t expectedBytes) {
    const size_t bytes = RoundUp(sizeof(Json::Document::Chunk)) + RoundUp(sizeof(Json::Document)) + RoundUp(expectedBytes);
    auto* chunk = static_cast<Json::Document::Chunk*>(::operator new(bytes));
    chunk->next = nullptr;
    // The cursor and end must be set before the Document is allocated: Grow links new chunks
    // through document_, which is still null here.
    cursor_ = reinterpret_cast<char*>(chunk) + RoundUp(sizeof(Json::Document::Chunk));
    end_ = reinterpret_cast<char*>(chunk) + bytes;
    document_ = new (Allocate(sizeof(Json::Document))) Json::Document;
    document_->chunks = chunk;
    nextChunk_ = std::clamp<size_t>(bytes, 4096, kChunkLimit);
  }
  JsonBlock(const JsonBlock&) = delete;
  JsonBlock& operator=(const JsonBlock&) = delete;
  // Adopt clears document_, so this frees the chunks only when nobody took them over, as after a
  // failed parse or one that gave a scalar.
  ~JsonBlock() {
    if (document_) Free(document_);
  }

  void* Allocate(size_t bytes) {
    bytes = RoundUp(bytes);
    // What is left of the old chunk is abandoned when the request does not fit. Earlier nodes stay
    // where they are, so pointers into the block hold.
    if (static_cast<size_t>(end_ - cursor_) < bytes) Grow(bytes);
    void* at = cursor_;
    cursor_ += bytes;
    return at;
  }

  const char* Chars(std::string_view s) {
    if (s.empty()) return nullptr;
    char* chars = static_cast<char*>(Allocate(s.size()));
    std::memcpy(chars, s.data(), s.size());
    return chars;
  }

  // Does not copy: `chars` must already lie in the block, or live as long as the node.
  static void MakeString(Json& node, const char* chars, size_t size) {
    node.type_ = Json::Type::String;
    node.form_ = Json::Form::InBlock;
    node.chars_ = chars;
    node.size_ = CheckedSize(size);
  }

  // Moves `count` values into the block as an array's elements.
  void MakeArray(Json& node, Json* elements, size_t count) {
    Json* at = count ? static_cast<Json*>(Allocate(count * sizeof(Json))) : nullptr;
    // Allocate returns raw memory, so the elements are constructed in place. The caller drops the
    // moved-from originals.
    for (size_t i = 0; i < count; ++i) new (at + i) Json(std::move(elements[i]));
    node.type_ = Json::Type::Array;
    node.form_ = Json::Form::InBlock;
    node.elements_ = at;
    node.size_ = CheckedSize(count);
  }

  // Moves `count` members into the block, followed by their lookup table when the object is big.
  void MakeObject(Json& node, Json::Member* members, size_t count) {
    const size_t table = count >= kIndexFrom ? TableSize(count) : 0;
    // The table follows the members directly in the same allocation; Find relies on that to locate
    // it at members_ + size_.
    Json::Member* at = count ? static_cast<Json::Member*>(Allocate(count * sizeof(Json::Member) + table * sizeof(uint32_t)))
                             : nullptr;
    // The key's characters are already in the block, so only the view is copied.
    for (size_t i = 0; i < count; ++i) new (at + i) Json::Member{members[i].first, std::move(members[i].second)};
    if (table) FillTable(reinterpret_cast<uint32_t*>(at + count), table, at, count);
    node.type_ = Json::Type::Object;
    node.form_ = Json::Form::InBlock;
    node.members_ = at;
    node.size_ = CheckedSize(count);
  }

  // Hands the finished document to a value, which frees it when it goes.
  static Json Adopt(JsonBlock& block, Json root) {
    // Taking the document out of the block first keeps the block's destructor from freeing what
    // the handle now owns.
    Json::Document* document = std::exchange(block.document_, nullptr);
    document->root = std::move(root);
    Json handle;
    handle.type_ = document->root.type_;
    handle.form_ = Json::Form::Document;
    handle.document_ = document;
    return handle;
  }

  static void Free(Json::Document* document) {
    // The Document lies inside one of its own chunks, so the list head is read before the Document
    // is destroyed. Its destructor still has to run, because an edited root owns heap memory.
    Json::Document::Chunk* chunk = document->chunks;
    document->~Document();
    // The next link is read out before its chunk is deleted.
    while (chunk) {
      ::operator delete(std::exchange(chunk, chunk->next));
    }
  }

  // The bytes an in-block value and everything under it take.
  static size_t Bytes(const Json& v) {
    // Adds up what Copy will allocate, so that CopyOf can size the first chunk for the whole tree.
    // Keep it in step with Copy; a low figure would only cost a further chunk.
    switch (v.type_) {
      case Json::Type::String: return RoundUp(v.size_);
      case Json::Type::Array: {
        size_t bytes = v.size_ * sizeof(Json);
        for (size_t i = 0; i < v.size_; ++i) bytes += Bytes(v.elements_[i]);
        return bytes;
      }
      case Json::Type::Object: {
        size_t bytes = RoundUp(v.size_ * sizeof(Json::Member) + (v.size_ >= kIndexFrom ? TableSize(v.size_) * sizeof(uint32_t) : 0));
        for (size_t i = 0; i < v.size_; ++i) bytes += RoundUp(v.members_[i].first.size()) + Bytes(v.members_[i].second);
        return bytes;
      }
      default: return 0;
    }
  }

  // A copy of an in-block value in this block.
  Json Copy(const Json& v) {
    Json node;
    switch (v.type_) {
      case Json::Type::String: MakeString(node, Chars(v.AsString()), v.size_); break;
      case Json::Type::Array: {
        Json* at = v.size_ ? static_cast<Json*>(Allocate(v.size_ * sizeof(Json))) : nullptr;
        // The parent's array is reserved before its children are copied. Their allocations may
        // open new chunks, but `at` stays valid because chunks do not move.
        for (size_t i = 0; i < v.size_; ++i) new (at + i) Json(Copy(v.elements_[i]));
        node.type_ = Json::Type::Array;
        node.form_ = Json::Form::InBlock;
        node.elements_ = at;
        node.size_ = v.size_;
        break;
      }
      case Json::Type::Object: {
        const size_t table = v.size_ >= kIndexFrom ? TableSize(v.size_) : 0;
        auto* at = v.size_ ? static_cast<Json::Member*>(Allocate(v.size_ * sizeof(Json::Member) + table * sizeof(uint32_t)))
                           : nullptr;
        for (size_t i = 0; i < v.size_; ++i) {
          const Json::Member& m = v.members_[i];
          new (at + i) Json::Member{{Chars(m.first), m.first.size()}, Copy(m.second)};
        }
        // Same keys in the same places: the table carries over as it is.
        if (table) {
          const auto* from = reinterpret_cast<const uint32_t*>(v.members_ + v.size_);
          std::copy(from, from + table, reinterpret_cast<uint32_t*>(at + v.size_));
        }
        node.type_ = Json::Type::Object;
        node.form_ = Json::Form::InBlock;
        node.members_ = at;
        node.size_ = v.size_;
        break;
      }
      // Copying int_ has to carry a bool or a double as well, so this relies on the scalar fields
      // sharing storage.
      default: node.type_ = v.type_; node.int_ = v.int_; break;
    }
    return node;
  }

  // A copy of any value: a read-only document copies into one new block, an editable tree
  // into another editable tree.
  static Json CopyOf(const Json& other) {
    const Json& v = other.Self();
    // A container inside a document gets a block of its own, so copying one branch does not keep
    // the rest of the document alive.
    if (v.form_ == Json::Form::InBlock && (v.type_ == Json::Type::Array || v.type_ == Json::Type::Object)) {
      JsonBlock block(Bytes(v));
      return Adopt(block, block.Copy(v));
    }
    Json copy;
    // Strings and scalars, even those lying in a block, become standalone values here. An editable
    // container whose pointer is null is empty, and the copy keeps it null.
    copy.type_ = v.type_;
    copy.size_ = v.size_;
    switch (v.type_) {
      case Json::Type::String: copy.chars_ = NewChars(v.AsString()); break;
      case Json::Type::Array: copy.array_ = v.array_ ? new std::vector<Json>(*v.array_) : nullptr; break;
      case Json::Type::Object: copy.object_ = v.object_ ? new Json::ObjectStore(*v.object_) : nullptr; break;
      default: copy.int_ = v.int_; break;
    }
    return copy;
  }

  // An editable tree equal to an in-block value.
  static Json Editable(const Json& v) {
    // Copies everything out to the heap, strings included, and leaves the in-block value as it
    // was. EditableSelf uses it to replace a document's root.
    switch (v.type_) {
      case Json::Type::String: return Json(v.AsString());
      case Json::Type::Array: {
        Json out = Json::Array();
        if (v.size_ == 0) return out;
        out.array_ = new std::vector<Json>();
        out.array_->reserve(v.size_);
        for (size_t i = 0; i < v.size_; ++i) out.array_->push_back(Editable(v.elements_[i]));
        return out;
      }
      case Json::Type::Object: {
        Json out = Json::Object();
        if (v.size_ == 0) return out;
        out.object_ = new Json::ObjectStore();
        out.object_->Reserve(v.size_);
        // Append needs keys that are not there yet, which holds because the parser refuses
        // duplicates.
        for (size_t i = 0; i < v.size_; ++i) out.object_->Append(v.members_[i].first, Editable(v.members_[i].second));
        return out;
      }
      default: {
        Json out;
        out.type_ = v.type_;
        out.int_ = v.int_;
        return out;
      }
    }
  }

 private:
  void Grow(size_t bytes) {
    // A request larger than the planned chunk gets a chunk of just its size plus the header, even
    // beyond kChunkLimit.
    const size_t size = std::max(bytes + RoundUp(sizeof(Json::Document::Chunk)), nextChunk_);
    auto* chunk = static_cast<Json::Document::Chunk*>(::operator new(size));
    chunk->next = document_->chunks;
    document_->chunks = chunk;
    cursor_ = reinterpret_cast<char*>(chunk) + RoundUp(sizeof(Json::Document::Chunk));
    end_ = reinterpret_cast<char*>(chunk) + size;
    // Chunks double up to the limit: after one of 4096 bytes the next is planned at 8192.
    nextChunk_ = std::min(size * 2, kChunkLimit);
  }

  // Chunks stay below the size the C library maps pages for on their own, so a big document
  // is carved from the heap rather than from fresh pages that fault in and go back each load.
  static constexpr size_t kChunkLimit = 64 * 1024;

  Json::Document* document_ = nullptr;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  size_t nextChunk_ = 0;
};

// Values are built on scratch stacks shared by every level of nesting (and kept from parse to
// parse on the thread) and moved into the document's block, exactly sized, when their array
// or object closes.
class JsonParser {
 public:
  JsonParser(std::string_view text, JsonBlock& block) : text_(text), block_(block), scratch_(ThreadScratch()) {}

  std::optional<Json> Run(std::string* error) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // editors on some systems add a BOM
    Json root;
    bool ok = true;
    // No string or member count can outgrow the text it came from, so refusing such text here
    // keeps CheckedSize from throwing halfway through a parse.
    if (text_.size() > std::numeric_limits<uint32_t>::max()) {
      ok = Fail("the text is longer than 4 GiB");
    } else {
      ok = ParseValue(root, 0);
    }
    if (ok) {
      SkipWhitespace();
      // Only whitespace may follow the value, so "1 2" fails here.
      if (pos_ != text_.size()) ok = Fail("unexpected text after the value");
    }
    scratch_.Reset();
    if (!ok) {
      if (error) *error = Describe();
      return std::nullopt;
    }
    // A container takes the block over. A string is copied out, because the block is freed when
    // Parse returns, and the other types hold their value in the node itself.
    switch (root.type_) {
      case Json::Type::Array:
      case Json::Type::Object: return JsonBlock::Adopt(block_, std::move(root));
      case Json::Type::String: return Json(root.AsString());
      default: return root;
    }
  }

 private:
  // Each open container owns the stretch of the stack from its own base upward, and nested ones
  // work above it. Capacity is kept between parses to save allocations.
  struct Scratch {
    std::vector<Json> elements;
    std::vector<Json::Member> members;
    std::string decoded;
    std::vector<std::vector<uint32_t>> tables;  // of the big objects still open, innermost last
    size_t tablesInUse = 0;

    void Reset() {
      elements.clear();
      members.clear();
      tablesInUse = 0;
      // One huge document should not pin its scratch for the rest of the run.
      constexpr size_t kKeep = 1 << 16;
      // Clearing a vector keeps its capacity; swapping with an empty one gives the memory back.
      // The limit counts entries, not bytes.
      if (elements.capacity() > kKeep) std::vector<Json>().swap(elements);
      if (members.capacity() > kKeep) std::vector<Json::Member>().swap(members);
      if (decoded.capacity() > kKeep) std::string().swap(decoded);
      if (tables.size() > 8) tables.resize(8);
      for (auto& t : tables)
        if (t.capacity() > kKeep) std::vector<uint32_t>().swap(t);
    }
  };

  // One scratch serves the whole thread and Run empties it at the end, so a second parse must not
  // start on the same thread while one is under way.
  static Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
  }

  // Returns false so that a caller can record the message and leave in one statement.
  bool Fail(std::string message) {
    message_ = std::move(message);
    return false;
  }

  // Lines are counted only once a parse has failed, by walking the text again up to pos_, so the
  // parser itself needn't track them. Both numbers start at 1: an x after a newline and two spaces
  // is at column 3.
  std::string Describe() const {
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < pos_; ++i) {
      if (text_[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    size_t column = 1;
    for (size_t i = lineStart; i < pos_; ++i) {
      // Continuation bytes are skipped, so a column is a code point rather than a byte.
      if ((static_cast<unsigned char>(text_[i]) & 0xC0u) != 0x80u) ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message_;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // Gives '\0' at the end, which matches no JSON punctuation. A real zero byte looks the same, so
  // code that must tell them apart asks AtEnd.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  void SkipWhitespace() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  // `depth` is the number of containers already open around the value. On success pos_ stands just
  // after the value, with whitespace behind it still unread.
  bool ParseValue(Json& out, int depth) {
    SkipWhitespace();
    if (AtEnd()) return Fail("unexpected end of text, expected a value");
    switch (text_[pos_]) {
      case '{': return ParseObject(out, depth + 1);
      case '[': return ParseArray(out, depth + 1);
      case '"': {
        std::string_view s;
        if (!ParseString(s)) return false;
        JsonBlock::MakeString(out, s.data(), s.size());
        return true;
      }
      case 't': return ParseLiteral("true", Json::Type::Bool, true, out);
      case 'f': return ParseLiteral("false", Json::Type::Bool, false, out);
      case 'n': return ParseLiteral("null", Json::Type::Null, false, out);
      default:
        if (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9')) return ParseNumber(out);
        return Fail("unexpected character, expected a value");
    }
  }

  bool ParseLiteral(std::string_view word, Json::Type type, bool value, Json& out) {
    // Only the word itself is compared: "truex" passes here, and the caller then rejects the x as
    // unexpected text.
    if (text_.substr(pos_, word.size()) != word) return Fail("invalid literal");
    pos_ += word.size();
    out.type_ = type;
    out.bool_ = value;
    return true;
  }

  // Past this many members duplicate keys are found through a scratch table rather than by
  // scanning the members so far.
  static constexpr size_t kScanMembers = 16;

  // Whether the object's key table (members from `base` on, positions relative to it) holds key.
  bool InTable(const std::vector<uint32_t>& table, size_t base, std::string_view key) const {
    return LookUp(scratch_.members.data() + base, scratch_.members.size() - base, table.data(), table.size(), key) != nullptr;
  }

  // Call this right after pushing the member, since it indexes the last one. The first call, with
  // 16 members, makes 32 slots; the seventeenth member needs 34 and moves to 64.
  void AddToTable(std::vector<uint32_t>& table, size_t base) {
    const size_t count = scratch_.members.size() - base;
    if (count * 2 > table.size()) {
      table.assign(TableSize(count), 0);
      FillTable(table.data(), table.size(), scratch_.members.data() + base, count);
    } else {
      InsertSlot(table.data(), table.size(), scratch_.members.back().first, count - 1);
    }
  }

  bool ParseObject(Json& out, int depth) {
    // The outermost container has depth 1, so exactly kMaxDepth levels are allowed. The limit
    // bounds the recursion here and in the functions that later walk the parsed tree.
    if (depth > Json::kMaxDepth) return Fail("nesting is deeper than " + std::to_string(Json::kMaxDepth));
    ++pos_;
    SkipWhitespace();
    if (Peek() == '}') {
      ++pos_;
      block_.MakeObject(out, nullptr, 0);
      return true;
    }
    std::vector<Json::Member>& members = scratch_.members;
    // An index rather than a pointer, because nested objects push onto the same vector and may
    // make it reallocate.
    const size_t base = members.size();
    size_t table = SIZE_MAX;  // this object's scratch table, once it has one
    // Puts the shared stack back as the enclosing object left it. Nested objects have already
    // returned their tables, so lowering the count releases this object's own.
    const auto drop = [&] {
      members.resize(base);
      if (table != SIZE_MAX) --scratch_.tablesInUse;
    };
    while (true) {
      SkipWhitespace();
      if (AtEnd()) return drop(), Fail("unexpected end of text inside an object");
      // A trailing comma ends up here: after "{\"a\":1," a closing brace is not a key.
      if (Peek() != '"') return drop(), Fail("expected a string key");
      // Remembered so that a duplicate is reported at its opening quote instead of after the key.
      const size_t keyPos = pos_;
      std::string_view key;
      if (!ParseString(key)) return drop(), false;
      bool duplicate = false;
      if (table != SIZE_MAX) {
        duplicate = InTable(scratch_.tables[table], base, key);
      } else {
        for (size_t i = base; i < members.size() && !duplicate; ++i) duplicate = members[i].first == key;
      }
      if (duplicate) {
        pos_ = keyPos;
        drop();
        // The key's characters lie in the block, not on the scratch stack, so the message can
        // still use them after the drop.
        return Fail("duplicate key \"" + std::string(key) + "\"");
      }
      SkipWhitespace();
      if (Peek() != ':')
        return drop(), Fail(AtEnd() ? "unexpected end of text inside an object" : "expected ':' after the key");
      ++pos_;
      // Nested values use the stack above this object's members and leave it as they found it.
      Json value;
      if (!ParseValue(value, depth)) return drop(), false;
      // Pushed only once the value is complete, so this object's members lie side by side from
      // `base` and can be moved into the block in one go.
      members.push_back({key, std::move(value)});
      if (table != SIZE_MAX) {
        AddToTable(scratch_.tables[table], base);
      } else if (members.size() - base >= kScanMembers) {
        // Kept as an index, since a nested object may add a table and move the vector that holds
        // them.
        table = scratch_.tablesInUse++;
        if (table == scratch_.tables.size()) scratch_.tables.emplace_back();
        // A reused table may hold another object's slots. Emptying it makes AddToTable size it
        // afresh and enter all the members so far.
        scratch_.tables[table].clear();
        AddToTable(scratch_.tables[table], base);
      }
      SkipWhitespace();
      if (AtEnd()) return drop(), Fail("unexpected end of text inside an object");
      const char c = text_[pos_++];
      if (c == '}') break;
      if (c != ',') {
        // Steps back so that the error points at the offending character.
        --pos_;
        return drop(), Fail("expected ',' or '}'");
      }
    }
    block_.MakeObject(out, members.data() + base, members.size() - base);
    drop();
    return true;
  }

  bool ParseArray(Json& out, int depth) {
    if (depth > Json::kMaxDepth) return Fail("nesting is deeper than " + std::to_string(Json::kMaxDepth));
    ++pos_;
    SkipWhitespace();
    if (Peek() == ']') {
      ++pos_;
      block_.MakeArray(out, nullptr, 0);
      return true;
    }
    std::vector<Json>& elements = scratch_.elements;
    const size_t base = elements.size();
    const auto drop = [&] { elements.resize(base); };
    while (true) {
      // Parsed into a local because nested arrays push onto the same vector, which could move an
      // element being filled in place.
      Json element;
      // An empty array was handled above, so a ']' after a comma, as in "[1,]", fails here as an
      // unexpected character.
      if (!ParseValue(element, depth)) return drop(), false;
      elements.push_back(std::move(element));
      SkipWhitespace();
      if (AtEnd()) return drop(), Fail("unexpected end of text inside an array");
      const char c = text_[pos_++];
      if (c == ']') break;
      if (c != ',') {
        --pos_;
        return drop(), Fail("expected ',' or ']'");
      }
    }
    block_.MakeArray(out, elements.data() + base, elements.size() - base);
    drop();
    return true;
  }

  bool ParseHex4(uint32_t& out) {
    // pos_ never passes the end here, so the subtraction cannot wrap.
    if (text_.size() - pos_ < 4) {
      pos_ = text_.size();
      return Fail("unexpected end of text in a \\u escape");
    }
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_];
      uint32_t digit;
      if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
      else return Fail("invalid hex digit in a \\u escape");
      // Each digit shifts the earlier ones up by four bits: 00e9 runs through 0, 0, 14 and ends at
      // 14 * 16 + 9 = 233.
      value = value * 16 + digit;
      ++pos_;
    }
    out = value;
    return true;
  }

  bool ParseEscape(std::string& out) {
    // Kept so that a bad escape is reported at its backslash.
    const size_t escapeStart = pos_;
    ++pos_;  // the backslash
    if (AtEnd()) return Fail("unexpected end of text in an escape");
    const char c = text_[pos_++];
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default:
        pos_ = escapeStart;
        return Fail("invalid escape");
    }
    uint32_t cp;
    if (!ParseHex4(cp)) return false;
    // A low half is valid only behind a high half, which the branch below consumes together with
    // it; met first, it stands alone.
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      pos_ = escapeStart;
      return Fail("unpaired low surrogate in a \\u escape");
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (text_.substr(pos_, 2) != "\\u") {
        pos_ = escapeStart;
        return Fail("high surrogate not followed by a low surrogate");
      }
      pos_ += 2;
      uint32_t low;
      if (!ParseHex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) {
        pos_ = escapeStart;
        return Fail("high surrogate not followed by a low surrogate");
      }
      // Each half carries ten bits above the 0x10000 base. D83D DE00 gives 0x10000 + (0x3D << 10)
      // + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
    return true;
  }

  // Whether any of eight bytes is a quote, a backslash, a control character or past ASCII:
  // everything else is copied as it stands.
  static bool AnySpecial(uint64_t bytes) {
    // Tests all eight bytes at once. The XOR turns a wanted character into a zero byte, and
    // subtracting 1 from zero borrows into the top bit: 0x22 ^ 0x22 = 0 becomes 0xFF. The last
    // term does the same for bytes below 0x20. A borrow can mark a wrong byte only above a true
    // match, so the yes or no answer is exact, whatever the byte order.
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const auto anyZero = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    return ((bytes & kHigh) | anyZero(bytes ^ (kOnes * '"')) | anyZero(bytes ^ (kOnes * '\\')) |
            ((bytes - kOnes * 0x20) & ~bytes & kHigh)) != 0;
  }

  // Must name the same characters as AnySpecial, since ParseString uses both to find where a plain
  // run ends.
  static bool Special(unsigned char c) { return c == '"' || c == '\\' || c < 0x20 || c >= 0x80; }

  // Reads a string into the block; `out` views the decoded characters there.
  bool ParseString(std::string_view& out) {
    ++pos_;  // opening quote
    const char* data = text_.data();
    const size_t size = text_.size();
    size_t i = pos_;
    // Skips eight bytes at a time while they are plain. A hit leaves `i` at the start of that
    // group, and the byte loop after it finds the exact place and handles the last few bytes.
    for (uint64_t bytes; i + 8 <= size; i += 8) {
      std::memcpy(&bytes, data + i, 8);
      if (AnySpecial(bytes)) break;
    }
    while (i < size && !Special(static_cast<unsigned char>(data[i]))) ++i;
    // Plain ASCII up to the closing quote needs no decoding and is copied from the text in one
    // step.
    if (i < size && data[i] == '"') {
      out = {block_.Chars({data + pos_, i - pos_}), i - pos_};
      pos_ = i + 1;
      return true;
    }
    // The slow path starts with the plain run already found. One shared buffer is enough because
    // strings do not nest and the result is copied into the block before the next one begins.
    std::string& decoded = scratch_.decoded;
    decoded.assign(data + pos_, i - pos_);
    pos_ = i;
    while (true) {
      const size_t runStart = pos_;
      while (!AtEnd() && !Special(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      decoded.append(text_, runStart, pos_ - runStart);
      if (AtEnd()) return Fail("unexpected end of text inside a string");
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        out = {block_.Chars(decoded), decoded.size()};
        return true;
      }
      if (c == '\\') {
        if (!ParseEscape(decoded)) return false;
      } else if (c < 0x20) {
        return Fail("control character in a string must be escaped");
      } else {
        const size_t length = Utf8SequenceLength(text_, pos_);
        // pos_ still stands on the bad lead byte, which is where the error is reported.
        if (length == 0) return Fail("invalid UTF-8 in a string");
        decoded.append(text_, pos_, length);
        pos_ += length;
      }
    }
  }

  // Checks the grammar first, then converts in the cheapest way that is exact: short integers
  // digit by digit, short decimals with one rounding, the rest through from_chars. Without a
  // fraction or exponent the result is an Int if it fits and a Double otherwise.
  bool ParseNumber(Json& out) {
    const size_t start = pos_;
    auto digits = [&] {
      const size_t from = pos_;
      while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    const bool minus = Peek() == '-';
    if (minus) ++pos_;
    const size_t intStart = pos_;
    const size_t intDigits = digits();
    if (intDigits == 0) return Fail("expected a digit");
    // "0" and "0.5" have a single integer digit and pass; "01" is refused at its zero.
    if (intDigits > 1 && text_[intStart] == '0') {
      pos_ = intStart;
      return Fail("numbers must not have leading zeros");
    }
    bool integral = true;
    int64_t exponent = 0;
    size_t expDigits = 0;
    size_t fractionStart = pos_;
    size_t fractionDigits = 0;
    if (Peek() == '.') {
      integral = false;
      ++pos_;
      fractionStart = pos_;
      fractionDigits = digits();
      if (fractionDigits == 0) return Fail("expected a digit after the decimal point");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++pos_;
      bool negative = false;
      // Steps over either sign, and only '-' makes the exponent negative.
      if (Peek() == '+' || Peek() == '-') negative = text_[pos_++] == '-';
      const size_t expStart = pos_;
      expDigits = digits();
      if (expDigits == 0) return Fail("expected a digit in the exponent");
      // Only the rough size matters (to tell overflow from underflow), so cap the digits.
      for (size_t i = expStart; i < pos_ && i < expStart + 6; ++i) exponent = exponent * 10 + (text_[i] - '0');
      if (negative) exponent = -exponent;
    }
    // Up to 18 digits always fit an int64: no need for the general conversion.
    if (integral && intDigits <= 18) {
      int64_t value = 0;
      for (size_t i = intStart; i < pos_; ++i) value = value * 10 + (text_[i] - '0');
      out.type_ = Json::Type::Int;
      out.int_ = minus ? -value : value;
      return true;
    }
    // A short decimal is an exact integer times an exact power of ten, so one correctly
    // rounded multiplication or division gives the nearest double.
    if (!integral && intDigits + fractionDigits <= 15 && expDigits <= 2) {
      static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
      // The fraction's digits are read as part of the whole number and taken off the exponent:
      // 1.25 is 125 with scale -2, so 125 / 100.
      const int64_t scale = exponent - static_cast<int64_t>(fractionDigits);
      // Fifteen digits stay below 2^53, and 10^22 is the largest power of ten that a double holds
      // exactly. Outside these bounds the operands would already be rounded.
      if (scale >= -22 && scale <= 22) {
        int64_t whole = 0;
        for (size_t i = intStart; i < intStart + intDigits; ++i) whole = whole * 10 + (text_[i] - '0');
        for (size_t i = fractionStart; i < fractionStart + fractionDigits; ++i) whole = whole * 10 + (text_[i] - '0');
        double value = static_cast<double>(whole);
        value = scale < 0 ? value / kPowers[-scale] : value * kPowers[scale];
        out.type_ = Json::Type::Double;
        out.double_ = minus ? -value : value;
        return true;
      }
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    // Integers of 19 digits or more. 9223372036854775807 still fits; one more is out of range and
    // falls through to become a Double.
    if (integral) {
      int64_t value;
      const auto [ptr, ec] = std::from_chars(first, last, value);
      if (ec == std::errc() && ptr == last) {
        out.type_ = Json::Type::Int;
        out.int_ = value;
        return true;
      }
    }
    double value;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars reports overflow and underflow with the same code, so the size has to be judged
    // from the text. For 1e400 the magnitude is 401, an error; for 1e-400 it is -399, which
    // becomes zero.
    if (ec == std::errc::result_out_of_range) {
      // Tell huge from tiny by the decimal magnitude of the first significant digit.
      int64_t magnitude = exponent;
      size_t leadingZeros = 0;
      while (leadingZeros < intDigits && text_[intStart + leadingZeros] == '0') ++leadingZeros;
      if (leadingZeros < intDigits) {
        magnitude += static_cast<int64_t>(intDigits - leadingZeros);
      } else {
        size_t z = 0;
        while (z < fractionDigits && text_[fractionStart + z] == '0') ++z;
        // Zeros after the point push the first significant digit down: 0.001e400 gives 400 - 2 =
        // 398, still too large.
        magnitude -= static_cast<int64_t>(z);
      }
      if (magnitude > 0) {
        pos_ = start;
        return Fail("number is too large");
      }
      out.type_ = Json::Type::Double;
      // Too small for a double: rounded to zero with the sign kept.
      out.double_ = minus ? -0.0 : 0.0;
      return true;
    }
    if (ec != std::errc() || ptr != last) {
      pos_ = start;
      return Fail("invalid number");
    }
    out.type_ = Json::Type::Double;
    out.double_ = value;
    return true;
  }

  std::string_view text_;
  JsonBlock& block_;
  Scratch& scratch_;
  // Byte offset of the next unread character; after a failure it is the place that Describe
  // reports.
  size_t pos_ = 0;
  std::string message_;
};

namespace {

void DumpString(std::string_view s, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t i = 0;
  while (i < s.size()) {
    // Plain characters are gathered into runs and appended together; only the character that ends
    // a run is looked at singly.
    const size_t runStart = i;
    while (i < s.size()) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++i;
    }
    out.append(s, runStart, i - runStart);
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; ++i; continue;
      case '\\': out += "\\\\"; ++i; continue;
      case '\b': out += "\\b"; ++i; continue;
      case '\f': out += "\\f"; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      default: break;
    }
    if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
      continue;
    }
    // Strings built in code may hold broken UTF-8; write U+FFFD so the file stays readable.
    const size_t length = Utf8SequenceLength(s, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so text that follows a broken sequence is still read from the
      // next byte.
      ++i;
    } else {
      out.append(s, i, length);
      i += length;
    }
  }
  out += '"';
}

void DumpDouble(double d, std::string& out) {
  if (!std::isfinite(d)) {
    out += "null";  // JSON has no spelling for NaN or infinity
    return;
  }
  char buffer[32];
  // This form of to_chars writes the shortest text that reads back as the same double, which fits
  // easily in the buffer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  out += text;
  // Keep whole doubles reading back as doubles.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// With an indent of 2, level 3 gets six spaces. An indent of 0 still breaks lines but adds no
// spaces.
void Newline(std::string& out, int indent, int level) {
  out += '\n';
  out.append(static_cast<size_t>(indent) * static_cast<size_t>(level), ' ');
}

// A negative indent writes everything on one line. Members come out in stored order, and since `v`
// is const, writing does not convert a document to its editable form.
void DumpValue(const Json& v, std::string& out, int indent, int level) {
  switch (v.type()) {
    case Json::Type::Null: out += "null"; return;
    case Json::Type::Bool: out += v.AsBool() ? "true" : "false"; return;
    case Json::Type::Int: {
      char buffer[24];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, v.AsInt64());
      out.append(buffer, result.ptr);
      return;
    }
    case Json::Type::Double: DumpDouble(v.AsDouble(), out); return;
    case Json::Type::String: DumpString(v.AsString(), out); return;
    case Json::Type::Array: {
      const auto& elements = v.Elements();
      if (elements.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) out += ',';
        if (indent >= 0) Newline(out, indent, level + 1);
        DumpValue(elements[i], out, indent, level + 1);
      }
      if (indent >= 0) Newline(out, indent, level);
      out += ']';
      return;
    }
    case Json::Type::Object: {
      const auto& members = v.Items();
      if (members.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        if (indent >= 0) Newline(out, indent, level + 1);
        DumpString(members[i].first, out);
        out += indent >= 0 ? ": " : ":";
        DumpValue(members[i].second, out, indent, level + 1);
      }
      if (indent >= 0) Newline(out, indent, level);
      out += '}';
      return;
    }
  }
}

}  // namespace

// ---- Json ----

Json::Json(std::string_view value) : type_(Type::String), size_(CheckedSize(value.size())) { chars_ = NewChars(value); }

// Copies deeply: the new value shares no memory with the old one.
Json::Json(const Json& other) : Json(JsonBlock::CopyOf(other)) {}

Json& Json::operator=(const Json& other) {
  if (this != &other) {
    Json copy(other);  // `other` may live inside this value
    *this = std::move(copy);
  }
  return *this;
}

Json& Json::operator=(Json&& other) noexcept {
  if (this != &other) {
    Json taken(std::move(other));  // `other` may live inside this value
    // Ends the old value, which frees what it owned, then builds the new one in the same place.
    // The value was moved out first because this may free `other`.
    this->~Json();
    new (this) Json(std::move(taken));
  }
  return *this;
}

// Must not run on an in-block value: its pointers lead into a chunk and cannot be deleted one by
// one.
void Json::Release() {
  if (form_ == Form::Document) {
    JsonBlock::Free(document_);
    return;
  }
  switch (type_) {
    case Type::String: delete[] chars_; break;
    case Type::Array: delete array_; break;
    case Type::Object: delete object_; break;
    default: break;
  }
}

// Gives the node that edits must act on. The first call on a document rebuilds the whole tree, in
// time that grows with its size, and later calls reuse the result. In-block nodes below the root
// that were reached earlier stay readable until the document goes, but do not show later edits.
Json& Json::EditableSelf() {
  if (form_ != Form::Document) return *this;
  Json& root = document_->root;
  if (root.form_ == Form::InBlock) root = JsonBlock::Editable(root);
  return root;
}

// An empty array holds a null pointer and allocates nothing; ArrayRef creates the vector when it
// is first needed.
Json Json::Array() {
  Json j;
  j.type_ = Type::Array;
  j.array_ = nullptr;
  return j;
}

Json Json::Array(std::initializer_list<Json> elements) {
  Json j = Array();
  if (elements.size()) j.array_ = new std::vector<Json>(elements);
  return j;
}

Json Json::Object() {
  Json j;
  j.type_ = Type::Object;
  j.object_ = nullptr;
  return j;
}

Json Json::Object(std::initializer_list<Member> members) {
  Json j = Object();
  // Goes through Set, so for a repeated key the last value wins, in the place of the first.
  for (const Member& m : members) j.Set(m.first, m.second);
  return j;
}

// On failure returns nothing and, if `error` is given, fills it with the line, column and reason;
// on success `error` is left untouched.
std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
  // A document mostly takes about twice its text; the block grows when it takes more.
  JsonBlock block(std::min<size_t>(text.size() * 2, 60 * 1024));
  return JsonParser(text, block).Run(error);
}

std::string Json::Dump(int indent) const {
  std::string out;
  DumpValue(*this, out, indent, 0);
  return out;
}

// Does not convert: the number 1 gives the fallback, not true.
bool Json::AsBool(bool fallback) const {
  const Json& v = Self();
  return v.type_ == Type::Bool ? v.bool_ : fallback;
}

int64_t Json::AsInt64(int64_t fallback) const {
  const Json& v = Self();
  if (v.type_ == Type::Int) return v.int_;
  int64_t converted;
  // A double counts only when it is whole and in range: 3.0 gives 3, while 3.5 gives the fallback.
  if (v.type_ == Type::Double && DoubleToInt64(v.double_, converted)) return converted;
  return fallback;
}

int Json::AsInt(int fallback) const {
  const Json& v = Self();
  int64_t value;
  if (v.type_ == Type::Int) {
    value = v.int_;
  } else if (v.type_ != Type::Double || !DoubleToInt64(v.double_, value)) {
    return fallback;
  }
  // Out-of-range values give the fallback instead of wrapping: with a 32-bit int, 3000000000 does
  // not turn negative.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(value);
}

double Json::AsDouble(double fallback) const {
  const Json& v = Self();
  if (v.type_ == Type::Double) return v.double_;
  // Integers beyond 2^53 may be rounded to the nearest double.
  if (v.type_ == Type::Int) return static_cast<double>(v.int_);
  return fallback;
}

float Json::AsFloat(float fallback) const {
  if (!IsNumber()) return fallback;
  const double d = AsDouble();
  // A finite number beyond float's range, such as 1e39, gives the fallback. Infinity and NaN built
  // in code pass through.
  if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return fallback;
  return static_cast<float>(d);
}

// Returns a view of the value's own characters, valid only while the value lives unchanged. Other
// types give empty text.
Json::Text Json::AsString() const {
  const Json& v = Self();
  return v.type_ == Type::String ? Text(v.chars_, v.size_) : Text();
}

std::string Json::AsString(std::string_view fallback) const {
  return std::string(IsString() ? AsString() : fallback);
}

const Json* Json::Find(std::string_view key) const {
  const Json& v = Self();
  if (v.type_ != Type::Object) return nullptr;
  const Member* m = nullptr;
  if (v.form_ == Form::InBlock) {
    // The table size is worked out just as when the object was built; a different result would
    // read past the table or miss keys.
    const size_t table = v.size_ >= kIndexFrom ? TableSize(v.size_) : 0;
    m = LookUp(v.members_, v.size_, reinterpret_cast<const uint32_t*>(v.members_ + v.size_), table, key);
  } else if (v.object_) {
    m = v.object_->Find(key);
  }
  return m ? &m->second : nullptr;
}

// Converts a document to its editable form even when the caller only reads, since the pointer
// allows writing. Look up through a const reference to avoid that cost.
Json* Json::Find(std::string_view key) {
  if (!IsObject()) return nullptr;
  Json& v = EditableSelf();
  Member* m = v.object_ ? v.object_->Find(key) : nullptr;
  return m ? &m->second : nullptr;
}

const Json& Json::Get(std::string_view key) const {
  const Json* found = Find(key);
  return found ? *found : NullValue();
}

Json::ObjectStore& Json::Store() {
  Json& v = EditableSelf();
  // A value of another type is replaced by an empty object, and what it held is lost.
  if (v.type_ != Type::Object) v = Object();
  if (!v.object_) v.object_ = new ObjectStore();
  return *v.object_;
}

std::vector<Json>& Json::ArrayRef() {
  Json& v = EditableSelf();
  // As in Store, a value that is not an array is discarded and starts again as an empty one.
  if (v.type_ != Type::Array) v = Array();
  if (!v.array_) v.array_ = new std::vector<Json>();
  return *v.array_;
}

// A missing key is added with a null value. The reference holds only until members are next added
// or removed.
Json& Json::operator[](std::string_view key) {
  ObjectStore& store = Store();
  if (Member* m = store.Find(key)) return m->second;
  return store.Append(key, Json());
}

Json& Json::Set(std::string_view key, Json value) {
  ObjectStore& store = Store();
  // An existing member keeps its place in the order; only its value changes.
  if (Member* m = store.Find(key)) {
    m->second = std::move(value);
    return m->second;
  }
  return store.Append(key, std::move(value));
}

bool Json::Remove(std::string_view key) {
  if (!IsObject()) return false;
  Json& v = EditableSelf();
  return v.object_ && v.object_->Remove(key);
}

Json& Json::operator[](size_t index) {
  std::vector<Json>& elements = ArrayRef();
  // Writing past the end fills the gap with nulls: index 5 on an array of two makes it six long.
  if (index >= elements.size()) elements.resize(index + 1);
  return elements[index];
}

const Json& Json::operator[](size_t index) const {
  const auto elements = Elements();
  return index < elements.size() ? elements[index] : NullValue();
}

Json& Json::Push(Json value) { return ArrayRef().emplace_back(std::move(value)); }

bool Json::RemoveAt(size_t index) {
  // Checked before ArrayRef, so a call that removes nothing neither converts a document nor
  // replaces a value of another type.
  if (!IsArray() || index >= Size()) return false;
  std::vector<Json>& elements = ArrayRef();
  elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

size_t Json::Size() const {
  const Json& v = Self();
  // Strings and scalars have size 0, not their length.
  if (v.type_ != Type::Array && v.type_ != Type::Object) return 0;
  if (v.form_ == Form::InBlock) return v.size_;
  if (v.type_ == Type::Array) return v.array_ ? v.array_->size() : 0;
  return v.object_ ? v.object_->members().size() : 0;
}

std::span<const Json::Member> Json::Items() const {
  const Json& v = Self();
  if (v.type_ != Type::Object) return {};
  if (v.form_ == Form::InBlock) return {v.members_, v.size_};
  return v.object_ ? v.object_->members() : std::span<const Member>();
}

std::span<const Json> Json::Elements() const {
  const Json& v = Self();
  if (v.type_ != Type::Array) return {};
  if (v.form_ == Form::InBlock) return {v.elements_, v.size_};
  return v.array_ ? std::span<const Json>(*v.array_) : std::span<const Json>();
}

std::span<Json> Json::Elements() {
  // A value of another type gives an empty span and stays as it is, whereas ArrayRef would replace
  // it.
  if (!IsArray()) return {};
  Json& v = EditableSelf();
  return v.array_ ? std::span<Json>(*v.array_) : std::span<Json>();
}

// Int and Double compare by value, so 1 equals 1.0. Doubles follow the usual floating-point rules,
// so NaN is not equal to itself.
bool operator==(const Json& a, const Json& b) {
  if (a.IsNumber() && b.IsNumber()) {
    if (a.IsInt() && b.IsInt()) return a.AsInt64() == b.AsInt64();
    if (a.IsDouble() && b.IsDouble()) return a.AsDouble() == b.AsDouble();
    const Json& i = a.IsInt() ? a : b;
    const Json& d = a.IsInt() ? b : a;
    int64_t converted;
    // Compared as integers because the other way would round: 9007199254740993 turned into a
    // double would wrongly match 9007199254740992.0.
    return DoubleToInt64(d.AsDouble(), converted) && converted == i.AsInt64();
  }
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::Type::Null: return true;
    case Json::Type::Bool: return a.AsBool() == b.AsBool();
    case Json::Type::String: return a.AsString() == b.AsString();
    case Json::Type::Array: {
      const auto x = a.Elements();
      const auto y = b.Elements();
      return std::equal(x.begin(), x.end(), y.begin(), y.end());
    }
    case Json::Type::Object: {
      // Member order does not matter. With equal sizes and unique keys on both sides, finding each
      // of a's members in b is enough.
      if (a.Size() != b.Size()) return false;
      for (const auto& [key, value] : a.Items()) {
        const Json* other = b.Find(key);
        if (!other || !(*other == value)) return false;
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace Engine
