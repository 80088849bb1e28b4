/*
 * Caches rendered text under a byte string built from the text, style and box. order_ owns the
 * results in order of use and entries_ points into it, so both must change together. A key built
 * once serves Find and, after a miss, Store.
 */
#include "engine/text/rendered_text_cache.h"

#include <cstring>

namespace Engine {

namespace {

// Copies raw bytes, so T must be trivially copyable and have no padding, whose bytes could differ
// between equal values.
template <typename T>
void Put(std::string& out, const T& v) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  out.append(bytes, sizeof(T));
}

void PutColor(std::string& out, const Color& c) {
  Put(out, c.r);
  Put(out, c.g);
  Put(out, c.b);
  Put(out, c.a);
}

}  // namespace

std::string RenderedTextCache::Key(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) {
  std::string key;
  key.reserve(text.size() + 96);
  Put(key, boxWidth);
  Put(key, boxHeight);
  Put(key, style.fontSize);
  PutColor(key, style.color);
  Put(key, static_cast<int>(style.alignH));
  Put(key, static_cast<int>(style.alignV));
  Put(key, style.wrap);
  Put(key, style.bold);
  Put(key, style.lineSpacing);
  Put(key, style.autoSize);
  Put(key, style.minSize);
  PutColor(key, style.outlineColor);
  Put(key, style.outlineWidth);
  // The one part of variable length goes last; with fixed-width fields before it, different inputs
  // cannot run together into the same key.
  key += text;
  return key;
}

std::optional<RenderedText> RenderedTextCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  order_.splice(order_.begin(), order_, it->second);
  return it->second->second;
}

void RenderedTextCache::Store(const std::string& key, const RenderedText& result) {
  // At capacity 0 the eviction below would call back() on an empty list.
  if (capacity_ == 0) return;
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second->second = result;
    order_.splice(order_.begin(), order_, it->second);
    return;
  }
  if (entries_.size() >= capacity_) {
    // The map entry goes first, because its key is read from the node that pop_back destroys.
    entries_.erase(order_.back().first);
    order_.pop_back();
  }
  order_.emplace_front(key, result);
  entries_.emplace(key, order_.begin());
}

void RenderedTextCache::Clear() {
  entries_.clear();
  order_.clear();
}

}  // namespace Engine
