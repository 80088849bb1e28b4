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
  // Runs until the returned id is removed (or for the process's life).
  int AddProvider(Provider provider);
  void RemoveProvider(int id);
  Json Build() const;
  void Clear();

 private:
  std::vector<std::string> fields_;
  std::vector<std::pair<int, Provider>> providers_;
  int nextId_ = 1;
};

}  // namespace Engine
