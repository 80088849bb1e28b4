#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "scenario.h"
#include "scenario_outcome.h"

namespace Scenarios {

// Runs the built game headless through every launch of a scenario, all sharing one data
// folder as a player's phone would, in a temporary folder that goes with the runner.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(const std::string& name);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  ScenarioOutcome Run(const Scenario& scenario);

  // The game reads its books from the build's content folder; without them only the
  // scenarios that need no book can run.
  static bool ContentBuilt();

 private:
  struct Process {
    int status = -1;
    std::vector<Engine::Json> lines;
  };
  Process RunGame(const std::vector<std::string>& args, const std::filesystem::path& stderrFile) const;
  ScenarioOutcome::Launch RunLaunch(const Scenario::Launch& launch, size_t index) const;

  std::filesystem::path folder_;
};

}  // namespace Scenarios
