/*
 * Opens fonts through SDL_ttf on demand and keeps recent ones in a map, beside a list of keys in
 * order of use. Both hold the same keys between calls, and each map entry points at its list node.
 */
#include "engine/text/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace Engine {

FontCache::FontCache(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

FontCache::~FontCache() = default;

void FontCache::Clear() {
  fonts_.clear();
  ages_.clear();
}

std::shared_ptr<TTF_Font> FontCache::Get(const FontKey& key, std::string* error) {
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    // splice relinks the node without invalidating iterators, so the stored age stays usable.
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return it->second.font;
  }
  if (!library_) {
    if (TTF_Init() != 0) {
      if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
      return nullptr;
    }
    static int token;
    // The token just gives the pointer a non-null address, so library_ tests true; the deleter
    // does the real work.
    library_ = std::shared_ptr<void>(&token, [](void*) { TTF_Quit(); });
  }
  TTF_Font* raw = TTF_OpenFont(key.path.c_str(), std::max(key.pixelSize, 1));
  if (!raw) {
    if (error) *error = "cannot open font file \"" + key.path + "\": " + TTF_GetError();
    return nullptr;
  }
  if (key.emboldened) TTF_SetFontStyle(raw, TTF_STYLE_BOLD);
  if (key.outline > 0) TTF_SetFontOutline(raw, key.outline);
  std::shared_ptr<TTF_Font> font(raw, [library = library_](TTF_Font* f) { TTF_CloseFont(f); });
  // Eviction waits until the new font has opened, so a failed open costs no cached font.
  if (fonts_.size() >= capacity_) {
    fonts_.erase(ages_.back());
    ages_.pop_back();
  }
  ages_.push_front(key);
  fonts_.emplace(key, Entry{font, ages_.begin()});
  return font;
}

}  // namespace Engine
