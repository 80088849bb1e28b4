#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// One part of the process-wide state: how a test moves it away from its start, and whether
// it reads as at the start of a fresh process.
struct ResetCase {
  const char* part;
  std::function<void()> dirty;
  std::function<bool()> atStart;
};

// For every part: after `reset` and `dirty` the part has moved, and after `reset` again it is
// back at its start.
inline void ExpectEachPartReset(const std::vector<ResetCase>& cases, const std::function<void()>& reset) {
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.part);
    reset();
    c.dirty();
    if (c.atStart()) {
      ADD_FAILURE() << "the case must move the part away from its start";
      continue;
    }
    reset();
    EXPECT_TRUE(c.atStart());
  }
}
