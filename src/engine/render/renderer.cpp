/*
 * Tracks the live renderers in one process-wide list and picks the material each one draws with.
 * The constructor records the renderer's slot in that list, and the destructor uses the slot to
 * leave without a search. Creation numbers come from one counter that sorting groups and sprite
 * masks also draw from.
 */
#include "engine/render/renderer.h"

#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"

namespace Engine {

namespace {
std::vector<Renderer*>& Registry() {
  // Never freed: components destroyed during exit still unregister here.
  static auto* all = new std::vector<Renderer*>();
  return *all;
}
}  // namespace

uint64_t Renderer::NextCreationOrder() {
  static uint64_t next = 1;
  return next++;
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

Renderer::Renderer() : creationOrder_(NextCreationOrder()) {
  auto& all = Registry();
  registryIndex_ = all.size();
  all.push_back(this);
}

Renderer::~Renderer() {
  auto& all = Registry();
  // The last entry fills the gap: of three renderers, destroying slot 0 moves slot 2 there and
  // updates its index.
  Renderer* last = all.back();
  all[registryIndex_] = last;
  last->registryIndex_ = registryIndex_;
  all.pop_back();
}

int Renderer::sortingLayerIndex() const { return SortingLayers::SortIndexOf(sortingLayerName_); }

Material* Renderer::material() {
  if (!ownMaterial_) ownMaterial_ = sharedMaterial_ ? sharedMaterial_->Clone() : std::make_unique<Material>();
  return ownMaterial_.get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  ownMaterial_.reset();
}

const Material* Renderer::activeMaterial() const {
  return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.get();
}

}  // namespace Engine
