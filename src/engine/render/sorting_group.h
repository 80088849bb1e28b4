#pragma once
#include <string>

#include "engine/core/component.h"

namespace Engine {

// Makes the renderers on this object and below sort as one unit at the group's layer and
// order; inside the group they sort among themselves by their own. Groups nest.
class SortingGroup : public Component {
 public:
  SortingGroup();
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingLayerIndex() const;
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  uint64_t creationOrder() const { return creationOrder_; }

  // The nearest enabled group on `component`'s object or above it.
  static SortingGroup* Enclosing(const Component& component);
  // The nearest enabled group strictly above this group's object.
  SortingGroup* parentGroup() const;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  uint64_t creationOrder_;
};

}  // namespace Engine
