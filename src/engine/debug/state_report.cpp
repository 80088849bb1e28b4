/*
 * Builds a JSON snapshot by setting the declared fields to null and then letting the registered
 * providers, in the order they were added, write into it.
 */
#include "engine/debug/state_report.h"

#include <algorithm>

namespace Engine {

StateReport& StateReport::Get() {
  static StateReport report;
  return report;
}

void StateReport::DeclareFields(std::vector<std::string> names) { fields_ = std::move(names); }

int StateReport::AddProvider(Provider provider, std::vector<std::string> owns) {
  int id = nextId_++;
  providers_.push_back({id, std::move(provider), std::move(owns)});
  return id;
}

void StateReport::RemoveProvider(int id) {
  // An id that is not registered removes nothing.
  providers_.erase(std::remove_if(providers_.begin(), providers_.end(), [&](const Entry& p) { return p.id == id; }),
                   providers_.end());
}

Json StateReport::Build() const {
  Json state = Json::Object();
  for (const auto& f : fields_) state.Set(f, Json());
  for (const Entry& p : providers_) p.provider(state);
  return state;
}

Json StateReport::Build(const std::vector<std::string>& wanted) const {
  Json state = Json::Object();
  for (const auto& f : fields_) state.Set(f, Json());
  for (const Entry& p : providers_) {
    // When only "b" is wanted, a provider owning "a" and "b" runs, while one owning just "a" is
    // skipped and "a" stays null.
    const bool needed = p.owns.empty() || std::any_of(p.owns.begin(), p.owns.end(), [&](const std::string& f) {
                          return std::find(wanted.begin(), wanted.end(), f) != wanted.end();
                        });
    if (needed) p.provider(state);
  }
  return state;
}

// nextId_ is kept, so an id from before the clear cannot remove a provider added after it.
void StateReport::Clear() {
  providers_.clear();
  fields_.clear();
}

}  // namespace Engine
