// The free prize's rules without a scene: which tiers a counter reaches, how many gifts wait,
// which tier a claim takes, what a late claim may still claim, and how the countdown reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rewards/free_prize/free_prize_countdown.h"
#include "rewards/free_prize/free_prize_progress.h"

namespace {

using Sticker::FreePrizeClaim;
using Sticker::FreePrizeCountdown;
using Sticker::FreePrizeProgress;
using Sticker::PrizeTier;

// One row of the claim table. The stored flags go in first, then the counters in order, and only
// the end state is compared. Both bool vectors need three entries, because the test body indexes 0
// to 2 with no size check.
struct TierCase {
  const char* name;
  std::vector<bool> claimedBefore;  // stored claim flags, tiers 1 to 3
  std::vector<int> counters;        // counter values seen, in order
  std::vector<bool> reached;
  int claimCount;
  // Checked even when no gift waits. The rows expect the lowest unclaimed tier whether or not it
  // is reached (tier 1 claimed at 40 gives TIER_2), and TIER_1 once all three are claimed. So this
  // value alone does not say that a claim is possible; CanClaim does.
  PrizeTier claimTier;
};

class ClaimTiers : public ::testing::TestWithParam<TierCase> {};

TEST_P(ClaimTiers, FollowTheCounterAndTheStoredClaims) {
  const TierCase& c = GetParam();
  FreePrizeProgress progress;
  // The cast relies on the enum running 0, 1, 2 from TIER_1.
  for (int i = 0; i < 3; ++i) progress.SetClaimed(static_cast<PrizeTier>(i), c.claimedBefore[i]);
  // One progress object sees the whole sequence, so a row can show that a falling counter takes
  // nothing back: 30, 31, 45, 30 still leaves one gift.
  for (int n : c.counters) progress.CheckTiers(n);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(progress.IsReached(static_cast<PrizeTier>(i)), c.reached[i]) << "tier " << i + 1;
  // The count is the reached tiers less the claimed ones: a counter of 100 with tier 1 claimed
  // gives 3 - 1 = 2.
  EXPECT_EQ(progress.ClaimCount(), c.claimCount);
  EXPECT_EQ(progress.CanClaim(), c.claimCount > 0);
  EXPECT_EQ(progress.GetClaimTier(), c.claimTier);
}

// The thresholds are inclusive: 29 reaches nothing, 30 reaches tier 1, 60 adds tier 2 and 100 has
// all three. Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ClaimTiers,
    ::testing::Values(
        TierCase{"below_30_nothing", {false, false, false}, {0, 29}, {false, false, false}, 0, PrizeTier::TIER_1},
        TierCase{"exactly_30_one_gift", {false, false, false}, {30}, {true, false, false}, 1, PrizeTier::TIER_1},
        TierCase{"a_tier_counts_once", {false, false, false}, {30, 31, 45, 30}, {true, false, false}, 1,
                 PrizeTier::TIER_1},
        TierCase{"59_to_60_adds_tier_2", {false, false, false}, {45, 59, 60}, {true, true, false}, 2, PrizeTier::TIER_1},
        TierCase{"jump_to_60_marks_both", {false, false, false}, {60}, {true, true, false}, 2, PrizeTier::TIER_1},
        TierCase{"100_with_tier_1_claimed", {true, false, false}, {100}, {true, true, true}, 2, PrizeTier::TIER_2},
        TierCase{"tier_2_claimed_takes_tier_3", {true, true, false}, {100}, {true, true, true}, 1, PrizeTier::TIER_3},
        TierCase{"all_claimed_none_waits", {true, true, true}, {100}, {true, true, true}, 0, PrizeTier::TIER_1},
        TierCase{"tier_1_claimed_below_60", {true, false, false}, {40}, {true, false, false}, 0, PrizeTier::TIER_2},
        TierCase{"far_past_100_still_three", {false, false, false}, {5000}, {true, true, true}, 3,
                 PrizeTier::TIER_1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClaimOrder, ThreeClaimsTakeTiersOneTwoThreeAndThenNothing) {
  FreePrizeProgress progress;
  progress.CheckTiers(100);
  std::vector<PrizeTier> taken;
  for (int i = 0; i < 3; ++i) {
    // Captured afresh on each pass, because a claim names the tier that was next at the moment of
    // capture.
    const FreePrizeClaim claim = progress.CaptureClaim();
    ASSERT_TRUE(progress.Claim(claim)) << "claim " << i + 1;
    taken.push_back(claim.tier);
  }
  EXPECT_EQ(taken, (std::vector<PrizeTier>{PrizeTier::TIER_1, PrizeTier::TIER_2, PrizeTier::TIER_3}));
  EXPECT_EQ(progress.ClaimCount(), 0);
  // With nothing open CaptureClaim still returns a claim, and it is Claim that refuses it.
  EXPECT_FALSE(progress.Claim(progress.CaptureClaim())) << "a fourth claim finds nothing open";
  EXPECT_EQ(progress.ClaimCount(), 0);
}

// A claim is captured at the press; by the time its ad is watched the tier may be taken or the
// cycle over, and then nothing more is claimed (the count never drops for it).
TEST(CapturedClaim, ClaimsOnlyAReachedUnclaimedTierOfItsOwnCycle) {
  FreePrizeProgress twice;
  twice.CheckTiers(30);
  const FreePrizeClaim first = twice.CaptureClaim();
  // Both claims are captured before either is used, so they name the same tier and cycle.
  const FreePrizeClaim again = twice.CaptureClaim();
  EXPECT_TRUE(twice.Claim(first));
  EXPECT_FALSE(twice.Claim(again)) << "the same tier twice";
  EXPECT_EQ(twice.ClaimCount(), 0);

  FreePrizeProgress reset;
  reset.CheckTiers(30);
  const FreePrizeClaim old = reset.CaptureClaim();
  reset.Reset();
  // Tier 1 is reached and unclaimed again, so only the cycle stored in the old claim can tell it
  // from a valid one.
  reset.CheckTiers(30);
  EXPECT_FALSE(reset.Claim(old)) << "a claim of the cycle before";
  EXPECT_EQ(reset.ClaimCount(), 1) << "the new cycle's gift still waits";
  EXPECT_FALSE(reset.IsClaimed(PrizeTier::TIER_1));

  FreePrizeProgress unreached;
  // Built by hand with the current cycle, so the unreached tier is the only ground for refusal.
  EXPECT_FALSE(unreached.Claim({PrizeTier::TIER_2, unreached.Cycle()}));
  EXPECT_FALSE(unreached.IsClaimed(PrizeTier::TIER_2));
}

TEST(Reset, ForgetsReachedAndClaimedSoTheCounterCountsAgain) {
  FreePrizeProgress progress;
  progress.CheckTiers(100);
  ASSERT_TRUE(progress.Claim(progress.CaptureClaim()));
  progress.Reset();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(progress.IsReached(static_cast<PrizeTier>(i)));
    EXPECT_FALSE(progress.IsClaimed(static_cast<PrizeTier>(i)));
  }
  EXPECT_EQ(progress.ClaimCount(), 0);
  // One gift, not three: the tiers reached at 100 do not come back with the new count.
  progress.CheckTiers(30);
  EXPECT_EQ(progress.ClaimCount(), 1);
}

struct FormatCase {
  float seconds;
  const char* text;
};

TEST(CountdownText, ReadsHoursMinutesAndWholeSeconds) {
  // Fractions are cut, not rounded: 3661.5 is 3600 + 60 + 1.5 and reads 01:01:01. A full day reads
  // 24:00:00, but anything far above it reads 23:59:59. Negative values and NaN read as zero.
  const FormatCase cases[] = {{86400, "24:00:00"},  {86399.9f, "23:59:59"}, {3661.5f, "01:01:01"},
                              {59.99f, "00:00:59"}, {0, "00:00:00"},        {-5, "00:00:00"},
                              {1e9f, "23:59:59"},   {NAN, "00:00:00"}};
  for (const FormatCase& c : cases) EXPECT_EQ(FreePrizeCountdown::Formatted(c.seconds), c.text) << c.seconds;
}

struct LoadCase {
  const char* name;
  float stored;
  int64_t writtenAt;
  int64_t now;
  float expected;
};

TEST(CountdownLoad, SubtractsTheTimeAwayAndStaysWithinADay) {
  // The expected value is stored - (now - writtenAt), held between 0 and 86400. An hour away gives
  // 7200 - 3600 = 3600, and 600 - 3600 falls below zero and gives 0. A clock set back a day makes
  // the time away negative, so 3600 + 86400 is cut to 86400.
  const LoadCase cases[] = {
      {"an_hour_away", 7200, 1000, 4600, 3600},
      {"closed_with_10_minutes_left_back_an_hour_later", 600, 1000, 4600, 0},
      {"clock_set_back_a_day", 3600, 100000, 100000 - 86400, 86400},
      {"clock_set_back_a_little", 86400, 5000, 4990, 86400},
      {"stored_value_beyond_a_day", 500000, 10, 10, 86400},
      {"no_time_passed", 1234.5f, 77, 77, 1234.5f},
      {"stored_value_not_a_number", NAN, 10, 10, 0},
  };
  for (const LoadCase& c : cases) {
    const float loaded = FreePrizeCountdown::Loaded(c.stored, c.writtenAt, c.now);
    EXPECT_FLOAT_EQ(loaded, c.expected) << c.name;
    // A NaN result would fail here too, since comparisons with NaN are false.
    EXPECT_GE(loaded, 0) << c.name;
    EXPECT_LE(loaded, FreePrizeCountdown::CycleSeconds) << c.name;
  }
}

}  // namespace
