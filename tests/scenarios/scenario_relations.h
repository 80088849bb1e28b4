#pragma once
#include <functional>
#include <string>
#include <vector>

#include "scenario_outcome.h"

namespace Scenarios {

// What a few scenarios check that their file cannot say without becoming a program: how one
// state line relates to another (a pan stopping where the last one did, a bonus adding one to
// the hints and compasses together) and what must not be on disk. Each is keyed by its file's
// name and runs, with GoogleTest's checks, on an outcome that already matched the file.
class ScenarioRelations {
 public:
  using Check = std::function<void(const ScenarioOutcome&)>;

  // The scenario's relations, or null when its file says everything it checks.
  static const Check* For(const std::string& scenario);
  static std::vector<std::string> Names();
};

}  // namespace Scenarios
