#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

class Component;
class GameObject;

// Full type names ("Sticker.Items.StickerSlot") for components that content files name.
class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject*)>;
  static ComponentRegistry& Get();

  template <class T>
  void Register(const std::string& fullName);
  Component* Create(std::string_view fullName, GameObject* target) const;
  // Empty when the type was never registered.
  std::string_view NameOf(const Component& component) const;
  bool Has(std::string_view fullName) const;
  // Forgets every registered type, as in a fresh process; the game registers its own again.
  void Clear();

 private:
  // std::less<> allows lookup by string_view without building a string.
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::type_index, std::string> names_;
};

}  // namespace Engine

#include "engine/core/game_object.h"

// Defined after game_object.h because the factory needs the complete GameObject. Registering a
// name again replaces its factory; a type registered under two names can be created by both, but
// NameOf gives the later one.
template <class T>
void Engine::ComponentRegistry::Register(const std::string& fullName) {
  factories_[fullName] = [](GameObject* go) -> Component* { return go->AddComponent<T>(); };
  names_[std::type_index(typeid(T))] = fullName;
}
