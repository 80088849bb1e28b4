#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace Scenarios {

// What the game did in each launch of a scenario, as the comparer and the relations read it.
struct ScenarioOutcome {
  struct Launch {
    int status = -1;
    std::vector<Engine::Json> states;  // the stdout lines that are JSON, in order
    std::string stderrText;
    std::filesystem::path out;           // the launch's --out folder
    std::vector<std::string> dataFiles;  // the files in the data folder when the launch ended
    // --dump-store run after the launch, when the scenario checks the store.
    struct Store {
      int status = -1;
      std::vector<Engine::Json> lines;
      std::vector<std::string> changed;  // data files the dump wrote, made or removed
    };
    std::optional<Store> store;
  };

  std::filesystem::path folder;  // the scenario's own folder, holding every launch's data and out
  std::vector<Launch> launches;
};

}  // namespace Scenarios
