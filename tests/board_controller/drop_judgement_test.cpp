/*
 * Checks the near and correct verdicts of DropJudgement against a table of drops. Each row starts
 * from the same correct drop, applies its change through a function pointer and compares both
 * verdicts with the flags it carries. As a row alters at most one field, a failing row points at
 * the condition that field feeds.
 */
#include <gtest/gtest.h>

#include "board/model/drop_judgement.h"

namespace BoardControllerTest {
namespace {

using Sticker::DropJudgement;
using Sticker::SnapMode;

// A drop that is correct in both modes; each case changes what it names.
DropJudgement Good(SnapMode mode) {
  DropJudgement d;
  d.snapMode = mode;
  // 0.2 lies under the minimum of 1, so the drop is near in distance mode; isSnapped covers
  // collision mode.
  d.distance = 0.2f;
  d.minimumSnapDistance = 1;
  d.isSnapped = true;
  d.slotTopY = 0;
  d.trayTopY = -5;
  return d;
}

struct DropCase {
  const char* name;
  SnapMode mode;
  // A plain function pointer, so the lambdas in the table can't capture anything.
  void (*change)(DropJudgement&);
  bool near;
  bool correct;
};

class DropRule : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropRule, DecidesNearAndCorrect) {
  const DropCase& c = GetParam();
  DropJudgement d = Good(c.mode);
  c.change(d);
  EXPECT_EQ(d.IsNear(), c.near);
  EXPECT_EQ(d.IsCorrect(), c.correct);
}

// Both limits are strict: distance 1 against minimum 1 isn't near, and a slot top of -5 level with
// the tray top of -5 is near but not correct. Row names become test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropRule,
    ::testing::Values(
        DropCase{"DistanceBelowMinimum", SnapMode::Distance, [](DropJudgement&) {}, true, true},
        DropCase{"DistanceExactlyAtMinimum", SnapMode::Distance, [](DropJudgement& d) { d.distance = 1; }, false,
                 false},
        DropCase{"DistanceIgnoresTheSnapFlag", SnapMode::Distance, [](DropJudgement& d) { d.isSnapped = false; },
                 true, true},
        DropCase{"CollisionNeedsTheSnapFlag", SnapMode::Collision, [](DropJudgement& d) { d.isSnapped = false; },
                 false, false},
        DropCase{"CollisionIgnoresTheDistance", SnapMode::Collision, [](DropJudgement& d) { d.distance = 50; }, true,
                 true},
        DropCase{"SlotTopBelowTrayTop", SnapMode::Collision, [](DropJudgement& d) { d.slotTopY = -6; }, true, false},
        DropCase{"SlotTopLevelWithTrayTop", SnapMode::Distance, [](DropJudgement& d) { d.slotTopY = -5; }, true,
                 false},
        DropCase{"ProbeOverTheTray", SnapMode::Collision, [](DropJudgement& d) { d.probeOverTray = true; }, true,
                 false},
        DropCase{"NestedSlotWhileItsBookIsClosed", SnapMode::Distance,
                 [](DropJudgement& d) { d.slotOnClosedNestedBook = true; }, false, false},
        DropCase{"SlotOnAnotherBookThanTheOpenOne", SnapMode::Collision,
                 [](DropJudgement& d) { d.slotOnOtherBookThanOpen = true; }, false, false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BoardControllerTest
