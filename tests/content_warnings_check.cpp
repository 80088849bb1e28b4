// Built into every test program: a content warning still uncollected when a test ends fails
// that test, so a fixture's content or a reader that goes wrong shows at once. A test that
// expects warnings takes them with Engine::ContentWarnings::Take() and asserts on them.
#include <gtest/gtest.h>

#include "engine/json/content_warnings.h"

namespace {

class ContentWarningsCheck : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Engine::ContentWarnings::Take(); }
  // Listeners hear a test's end in reverse order of joining, so this one, joining after the
  // result printer, still adds its failures to the test being printed.
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const std::string& warning : Engine::ContentWarnings::Take()) ADD_FAILURE() << "content warning: " << warning;
  }
};

const bool kContentWarningsCheckJoined = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ContentWarningsCheck);
  return true;
}();

}  // namespace
