#pragma once
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "scenario.h"
#include "scenario_outcome.h"

namespace Scenarios {

// Compares what the game did with what a scenario file expects. Each difference is one
// message naming the file and the path of the expectation in it, e.g.
// `hud.json: launches[0].states[1].hud.placed: expected "1", got "0"`.
class ScenarioComparer {
 public:
  static std::vector<std::string> Compare(const Scenario& scenario, const ScenarioOutcome& outcome);

  // Whether a text may stand for an expected object or array: the store keeps some values as
  // JSON text, a state line never does.
  enum class JsonText { Literal, Parsed };

  // A partial match: an expected object needs only its own members (a null one matches a
  // missing member too), an array needs as many elements each matching, and a number matches
  // the same value written either way. With JsonText::Parsed an expected object or array also
  // matches a text holding JSON that parses to a match. Appends one message per difference,
  // under `path`.
  static void Match(const Engine::Json& expected, const Engine::Json& actual, const std::string& path,
                    std::vector<std::string>& out, JsonText text = JsonText::Literal);
};

}  // namespace Scenarios
