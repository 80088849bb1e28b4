/*
 * Keeps two maps filled by registration, full name to factory and C++ type to name, so a component
 * can be created from a string and the string recovered from an instance.
 */
#include "engine/core/component_registry.h"

namespace Engine {

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

Component* ComponentRegistry::Create(std::string_view fullName, GameObject* target) const {
  auto it = factories_.find(fullName);
  return it == factories_.end() ? nullptr : it->second(target);
}

std::string_view ComponentRegistry::NameOf(const Component& component) const {
  // Looks up the object's concrete type, so a derived class needs its own registration.
  auto it = names_.find(std::type_index(typeid(component)));
  return it == names_.end() ? std::string_view{} : std::string_view(it->second);
}

bool ComponentRegistry::Has(std::string_view fullName) const { return factories_.find(fullName) != factories_.end(); }

void ComponentRegistry::Clear() {
  factories_.clear();
  names_.clear();
}

}  // namespace Engine
