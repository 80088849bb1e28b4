// Every scenario file in this folder, run through the built game: each file is one test case
// named after it, and each difference names the file and the expectation in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenario.h"
#include "scenario_comparer.h"
#include "scenario_relations.h"
#include "scenario_runner.h"

namespace {

using namespace Scenarios;

// The build lists the files, one path a line, so a new file needs no edit anywhere.
std::vector<std::filesystem::path> ListedFiles() {
  std::vector<std::filesystem::path> out;
  std::ifstream in(STICKER_SCENARIO_LIST);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.emplace_back(line);
  return out;
}

// Test names may hold letters, digits and underscores only.
std::string TestName(const std::filesystem::path& file) {
  std::string name = file.stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

class ScenarioFile : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ScenarioFile, PlaysAsItSays) {
  std::string why;
  auto scenario = Scenario::Load(GetParam(), &why);
  ASSERT_TRUE(scenario) << why;
  if (scenario->needsContent() && !ScenarioRunner::ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  ScenarioRunner runner(scenario->name());
  const ScenarioOutcome outcome = runner.Run(*scenario);
  const std::vector<std::string> differences = ScenarioComparer::Compare(*scenario, outcome);
  for (const auto& d : differences) ADD_FAILURE() << d;
  // The relations read the state lines the file has already counted.
  if (const auto* relations = ScenarioRelations::For(scenario->name()); relations && differences.empty()) {
    SCOPED_TRACE(scenario->name() + ".json");
    (*relations)(outcome);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ScenarioFile, ::testing::ValuesIn(ListedFiles()),
                         [](const auto& info) { return TestName(info.param); });

// A renamed file must not lose the checks kept for it in C++.
TEST(ScenarioRelationsTest, EachBelongsToAListedFile) {
  const auto files = ListedFiles();
  for (const auto& name : ScenarioRelations::Names())
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.stem() == name; }))
        << name << ".json is not in this folder";
}

}  // namespace
