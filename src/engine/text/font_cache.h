#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/text/font_key.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Opened fonts by (file, size, outline, bold), least recently used dropped past `capacity`.
// Fonts are handed out shared, so dropping one never pulls it from under a caller.
class FontCache {
 public:
  explicit FontCache(size_t capacity = 48);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null with a reason in `error` when the file cannot be opened as a font.
  std::shared_ptr<TTF_Font> Get(const FontKey& key, std::string* error);
  void Clear();
  size_t size() const { return fonts_.size(); }

 private:
  struct Entry {
    std::shared_ptr<TTF_Font> font;
    std::list<FontKey>::iterator age;
  };
  size_t capacity_;
  std::map<FontKey, Entry> fonts_;
  std::list<FontKey> ages_;  // most recent first
  // Holds SDL_ttf open; every font keeps a share, so the library outlives its last font.
  std::shared_ptr<void> library_;
};

}  // namespace Engine
