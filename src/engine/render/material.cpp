/*
 * Keeps a material's floats, colours and textures in three maps keyed by name and answers reads of
 * unset names with a default. The setters look a name up without building a string and allocate
 * one just for a new entry, then bump version_, even when the stored value is the same. Nothing
 * ties a name to one kind, so one name can sit in all three maps.
 */
#include "engine/render/material.h"

#include <array>

#include "engine/render/texture.h"

namespace Engine {

namespace {
constexpr std::array<std::string_view, 7> kBuiltIn = {"_Color",      "_Alpha",      "_MainTex",    "_RevealTex",
                                                      "_Reveal",     "_GrayAmount", "_FlashOpacity"};
}  // namespace

Material::Material(std::string name) : name_(std::move(name)) {}

// The copy points at the same texture objects, and its version starts again at 0.
std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>(name_);
  copy->floats_ = floats_;
  copy->colors_ = colors_;
  copy->textures_ = textures_;
  return copy;
}

bool Material::IsBuiltIn(std::string_view name) {
  for (auto n : kBuiltIn)
    if (n == name) return true;
  return false;
}

void Material::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end()) floats_.emplace(std::string(name), value);
  else it->second = value;
  ++version_;
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  if (it != floats_.end()) return it->second;
  // Opacity is multiplied by this value, so a default of 0 would make a fresh material invisible.
  return name == "_Alpha" ? 1.0f : 0.0f;
}

void Material::SetColor(std::string_view name, Color value) {
  auto it = colors_.find(name);
  if (it == colors_.end()) colors_.emplace(std::string(name), value);
  else it->second = value;
  ++version_;
}

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it != colors_.end() ? it->second : Color::white();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  auto it = textures_.find(name);
  if (it == textures_.end()) textures_.emplace(std::string(name), std::move(texture));
  else it->second = std::move(texture);
  ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it != textures_.end() ? it->second : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
  // Counts entries, not values: a texture set to null still makes its name present.
  return IsBuiltIn(name) || floats_.count(name) || colors_.count(name) || textures_.count(name);
}

}  // namespace Engine
