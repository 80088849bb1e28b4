#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/json.h"

namespace Scenarios {

// One scenario file: the launches of the game it makes, each with its script, its command
// line and what the launch must show. The format is described in this folder's README.md.
// Loading refuses any key it does not know, so a misspelt expectation fails instead of
// silently checking nothing.
class Scenario {
 public:
  // A colour range one pixel of a screenshot must fall in, channels 0 to 1.
  struct Probe {
    int x = 0, y = 0;
    std::array<double, 3> min{}, max{};
  };
  struct Screenshot {
    std::string file;  // inside the launch's --out folder
    std::optional<std::pair<int, int>> size;
    std::vector<Probe> pixels;
  };
  // `text` appears on stderr `count` times, or at least once when no count is given.
  struct StderrText {
    std::string text;
    std::optional<int> count;
  };
  // One byte of a data file turned into another before the launch, as a bad disk would.
  struct Damage {
    std::string file;  // inside the data folder
    int byte = 0;
  };
  struct Launch {
    std::vector<Damage> damage;
    std::vector<std::string> folders;  // made in the data folder before the launch
    std::vector<std::string> args;
    std::optional<Engine::Json> settings;
    std::optional<Engine::Json> seedStore;  // plain keys and values put in the save before the launch
    std::string script;  // the text of the script file
    int status = 0;
    std::vector<Engine::Json> states;  // one partial match per state line, in order
    std::vector<StderrText> stderrTexts;
    std::vector<Screenshot> screenshots;
    std::vector<std::string> dataFiles;
    std::optional<Engine::Json> store;  // the fields --dump-store must show after the launch
  };

  static std::optional<Scenario> Load(const std::filesystem::path& file, std::string* why);
  static std::optional<Scenario> Parse(const std::string& name, const std::string& text, std::string* why);

  const std::string& name() const { return name_; }  // the file name without ".json"
  bool needsContent() const { return needsContent_; }
  const std::vector<Launch>& launches() const { return launches_; }

 private:
  std::string name_;
  bool needsContent_ = true;
  std::vector<Launch> launches_;
};

}  // namespace Scenarios
