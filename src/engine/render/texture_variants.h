#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/render/texture.h"

namespace Engine {

// Recoloured copies of textures for the material effects SDL cannot do while drawing. Each
// copy is kept per (texture id, kind) and rebuilt when the source's version moves on.
class TextureVariants {
 public:
  enum class Kind { Gray, White };

  // Luminance in the colour channels, alpha kept.
  const Texture* Gray(const Texture& source) { return Get(source, Kind::Gray); }
  // White where the source has coverage, alpha kept: a silhouette for flashes.
  const Texture* White(const Texture& source) { return Get(source, Kind::White); }
  const Texture* Get(const Texture& source, Kind kind);
  // Drops copies whose source texture is gone.
  void Collect();
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const void> source;
    uint64_t version = 0;
    std::unique_ptr<Texture> texture;
  };
  std::map<std::pair<uint64_t, int>, Entry> entries_;
};

}  // namespace Engine
