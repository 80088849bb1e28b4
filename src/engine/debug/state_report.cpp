/*
 * Builds the state line by setting the declared fields to null, then letting providers overwrite
 * them in the order they were added, so the last writer of a field wins.
 */
#include "engine/debug/state_report.h"

#include <algorithm>

namespace Engine {

StateReport& StateReport::Get() {
  static StateReport report;
  return report;
}

void StateReport::DeclareFields(std::vector<std::string> names) { fields_ = std::move(names); }

int StateReport::AddProvider(Provider provider) {
  int id = nextId_++;
  providers_.emplace_back(id, std::move(provider));
  return id;
}

void StateReport::RemoveProvider(int id) {
  providers_.erase(std::remove_if(providers_.begin(), providers_.end(), [&](const auto& p) { return p.first == id; }),
                   providers_.end());
}

Json StateReport::Build() const {
  Json state = Json::Object();
  for (const auto& f : fields_) state.Set(f, Json());
  for (const auto& p : providers_) p.second(state);
  return state;
}

// nextId_ is kept, so an id from before Clear cannot remove a newer provider.
void StateReport::Clear() {
  providers_.clear();
  fields_.clear();
}

}  // namespace Engine
