#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class Texture;

// Named parameters for how a renderer draws. There are no shaders behind SDL's renderer, so
// the draw code interprets this fixed set with texture variants and extra passes:
//   "_Color"        colour, default white: multiplies the renderer's tint.
//   "_Alpha"        float, default 1: multiplies the final opacity.
//   "_MainTex"      texture: used when the renderer itself has no texture.
//   "_RevealTex"    texture laid out like the main one (same size, same sprite rects).
//   "_Reveal"       float 0..1, default 0: fades from the main picture to _RevealTex (the page
//                   going from outline to colour); drawn as _RevealTex over the main picture
//                   at that opacity, so it is an exact blend wherever the main one is opaque.
//   "_GrayAmount"   float 0..1, default 0: desaturates (1 is fully grey).
//   "_FlashOpacity" float 0..1, default 0: blends towards a white silhouette of the shape
//                   (1 is pure white); the tint's colour does not apply to the white.
// Other names are stored and read back but draw nothing.
class Material : public Object {
 public:
  explicit Material(std::string name = "Sprite");
  // A new material with the same name and parameters.
  std::unique_ptr<Material> Clone() const;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  void SetFloat(std::string_view name, float value);
  // The stored value, else the built-in default, else 0.
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  // The stored value, else white.
  Color GetColor(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  // True for the built-in names above and for anything set on this material.
  bool HasProperty(std::string_view name) const;
  // Bumped on every change.
  uint64_t version() const { return version_; }

  static bool IsBuiltIn(std::string_view name);

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  uint64_t version_ = 0;
};

}  // namespace Engine
