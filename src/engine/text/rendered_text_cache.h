#pragma once
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/rendered_text.h"
#include "engine/text/text_style.h"

namespace Engine {

// Recently rendered text by (text, style, box); the least recently used result goes first.
class RenderedTextCache {
 public:
  explicit RenderedTextCache(size_t capacity = 32) : capacity_(capacity) {}

  static std::string Key(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);
  std::optional<RenderedText> Find(const std::string& key);
  void Store(const std::string& key, const RenderedText& result);
  void Clear();
  size_t size() const { return entries_.size(); }

 private:
  using Entry = std::pair<std::string, RenderedText>;
  size_t capacity_;
  std::list<Entry> order_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
};

}  // namespace Engine
