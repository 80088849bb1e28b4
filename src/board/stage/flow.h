#pragma once
#include "engine/core/component.h"

namespace Larrow {

class Item;

// Optional observer of a stage's life; every notification does nothing unless overridden.
class Flow : public Engine::Component {
 public:
  virtual void OnInitialized() {}
  virtual void OnReady() {}
  virtual void OnDeserialized() {}
  virtual void OnRetry() {}
  virtual void OnItemSpawned(Item* item) { (void)item; }
};

}  // namespace Larrow
