#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace Engine {

// The one-line picture of the game that scripts print with {"op":"state"}. Each part of the
// game fills the fields it owns; a field nobody fills reads null.
class StateReport {
 public:
  using Provider = std::function<void(Json& state)>;
  static StateReport& Get();

  // Fields always present, in this order, so lines are easy to diff.
  void DeclareFields(std::vector<std::string> names);
  // Runs until the returned id is removed (or for the process's life). `owns` names the
  // fields the provider fills, so that a reader asking for others may skip it; a provider
  // that names none always runs.
  int AddProvider(Provider provider, std::vector<std::string> owns = {});
  void RemoveProvider(int id);
  Json Build() const;
  // The same line, but providers that named their fields and own none of `wanted` are
  // skipped: a script waiting for a field every frame does not pay for the costly ones.
  Json Build(const std::vector<std::string>& wanted) const;
  void Clear();

 private:
  struct Entry {
    int id;
    Provider provider;
    std::vector<std::string> owns;
  };
  std::vector<std::string> fields_;
  std::vector<Entry> providers_;
  int nextId_ = 1;
};

}  // namespace Engine
