/*
 * Checks the counters behind a comic strip panel, which opens at a number of placements and
 * completes when its slots are filled. The constructor takes the opening count first and the slot
 * count second. Unlock and Fill report true just on the call that opens or completes the panel.
 */
#include <gtest/gtest.h>

#include "board/model/comic_strip_progress.h"

namespace {

using Sticker::ComicStripProgress;

TEST(ComicStripProgress, LockCardShowsTheLevelsPlacementsAgainstTheCount) {
  struct Case {
    int unlockAt, placed;
    const char* text;
    float bar;
  };
  // The bar is the placements divided by the count and capped at 1, so 1 of 4 gives 0.25 and 9 of
  // 4 gives 1. A count of 0 has to give 1 although there is nothing to divide by.
  const Case cases[] = {
      {4, 0, "0/4", 0.0f},  {4, 1, "1/4", 0.25f}, {4, 4, "4/4", 1.0f},
      // Past the count the bar stays full; a panel open from the start shows it full too.
      {4, 9, "9/4", 1.0f},  {0, 0, "0/0", 1.0f},
  };
  for (const Case& c : cases) {
    const ComicStripProgress p(c.unlockAt, 3);
    EXPECT_EQ(p.ProgressText(c.placed), c.text) << c.unlockAt << " " << c.placed;
    EXPECT_FLOAT_EQ(p.BarValue(c.placed), c.bar) << c.unlockAt << " " << c.placed;
  }
}

TEST(ComicStripProgress, OpensOnceAtItsCountAndStaysOpen) {
  ComicStripProgress p(3, 2);
  EXPECT_FALSE(p.Unlock(2));
  EXPECT_FALSE(p.IsUnlocked());
  EXPECT_TRUE(p.Unlock(3));
  EXPECT_TRUE(p.IsUnlocked());
  EXPECT_FALSE(p.Unlock(4)) << "only the first test that meets the count opens it";
  EXPECT_TRUE(p.IsUnlocked());

  ComicStripProgress first(0, 2);
  EXPECT_TRUE(first.Unlock(0)) << "a count of 0 is met before any placement";
}

TEST(ComicStripProgress, CompletesOnItsLastSlotAndNeverAgain) {
  ComicStripProgress p(0, 3);
  EXPECT_FALSE(p.Fill());
  EXPECT_FALSE(p.Fill());
  EXPECT_TRUE(p.Fill());
  EXPECT_TRUE(p.IsComplete());
  EXPECT_FALSE(p.Fill()) << "a complete panel does not complete a second time";
  // The extra Fill leaves the count at the three slots and does not raise it to 4.
  EXPECT_EQ(p.FilledCount(), 3);

  ComicStripProgress empty(0, 0);
  EXPECT_FALSE(empty.IsComplete()) << "a panel without slots has nothing to complete";
  EXPECT_FALSE(empty.Fill());

  ComicStripProgress finished(2, 4);
  finished.FillAll();
  EXPECT_TRUE(finished.IsComplete());
}

}  // namespace
