/*
 * Derives gray or white copies of a texture pixel by pixel and keeps them for reuse. Get returns
 * the stored copy while version and size match, and otherwise recolours the whole image. The cache
 * owns the returned texture, so a size change, Collect or Clear can end its life.
 */
#include "engine/render/texture_variants.h"

#include "engine/render/texture.h"

namespace Engine {

namespace {
uint32_t Recolour(uint32_t p, TextureVariants::Kind kind) {
  uint32_t alpha = p & 0xFF000000u;
  if (kind == TextureVariants::Kind::White) return alpha | 0x00FFFFFFu;
  uint32_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
  // The weights sum to 1000 and the 500 rounds to nearest: pure red gives (255 * 299 + 500) / 1000
  // = 76.
  uint32_t l = (r * 299 + g * 587 + b * 114 + 500) / 1000;
  return alpha | l | l << 8 | l << 16;
}
}  // namespace

const Texture* TextureVariants::Get(const Texture& source, Kind kind) {
  Entry& e = entries_[{source.id(), static_cast<int>(kind)}];
  if (e.texture && e.version == source.version() && e.texture->width() == source.width() &&
      e.texture->height() == source.height())
    return e.texture.get();
  // At an unchanged size the texture object is reused, so its id stays and mutablePixels raises
  // its version.
  if (!e.texture || e.texture->width() != source.width() || e.texture->height() != source.height())
    e.texture = std::make_unique<Texture>(source.width(), source.height());
  const auto& in = source.pixels();
  auto& out = e.texture->mutablePixels();
  for (size_t i = 0; i < in.size(); ++i) out[i] = Recolour(in[i], kind);
  e.texture->smooth = source.smooth;
  e.source = source.LifeToken();
  e.version = source.version();
  return e.texture.get();
}

void TextureVariants::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.source.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace Engine
