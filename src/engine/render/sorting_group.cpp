/*
 * Finds the sorting group that governs an object by walking up the transform chain, starting at
 * the object itself for a component and at the parent for a group.
 */
#include "engine/render/sorting_group.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"

namespace Engine {

namespace {
SortingGroup* FirstFrom(const Transform* t) {
  // Disabled or inactive groups are passed over, so the search goes on to the ancestors and ends
  // in null past the root.
  for (; t; t = t->parent())
    for (SortingGroup* g : t->gameObject()->GetComponents<SortingGroup>())
      if (g->isActiveAndEnabled()) return g;
  return nullptr;
}
}  // namespace

SortingGroup::SortingGroup() : creationOrder_(Renderer::NextCreationOrder()) {}

int SortingGroup::sortingLayerIndex() const { return SortingLayers::SortIndexOf(sortingLayerName_); }

SortingGroup* SortingGroup::Enclosing(const Component& component) { return FirstFrom(component.transform()); }

SortingGroup* SortingGroup::parentGroup() const { return FirstFrom(transform()->parent()); }

}  // namespace Engine
