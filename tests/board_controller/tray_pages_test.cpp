/*
 * Checks the page arithmetic of the tray on plain flag lists, with pages of three stickers. One
 * table covers where a resumed level starts, the other which page follows the one just shown,
 * given the placed and the build stickers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board/model/tray_pages.h"

namespace BoardControllerTest {
namespace {

using Sticker::TrayPages;

// Turns a list of indices into one flag per sticker. An index must lie from 0 to count - 1, as
// nothing checks it here.
std::vector<bool> Filled(int count, std::vector<int> placed) {
  std::vector<bool> f(count, false);
  for (int i : placed) f[i] = true;
  return f;
}

struct ResumeCase {
  std::vector<int> placed;
  int start;
};

class TrayResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(TrayResume, StartsAtThePageOfTheFirstUnplacedSticker) {
  // With {0, 1, 2, 3} placed the first unplaced sticker is 4, and its page starts at 4 / 3 * 3 = 3
  // although 3 itself is placed.
  EXPECT_EQ(TrayPages::ResumeStart(Filled(7, GetParam().placed), 3), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrayResume,
                         ::testing::Values(ResumeCase{{}, 0}, ResumeCase{{0, 1, 2, 3}, 3}, ResumeCase{{0, 1, 2}, 3},
                                           ResumeCase{{0, 2}, 0}, ResumeCase{{0, 1, 2, 3, 4, 5}, 6},
                                           ResumeCase{{1, 2, 3, 4}, 0}));

struct PageCase {
  const char* name;
  int count;
  std::vector<int> placed;
  std::vector<int> build;
  int lastShown;
  std::optional<int> next;
};

class TrayNextPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(TrayNextPage, FindsThePageWithAStickerLeft) {
  const PageCase& c = GetParam();
  EXPECT_EQ(TrayPages::NextPageStart(c.lastShown, 3, Filled(c.count, c.placed), Filled(c.count, c.build)), c.next);
}

// In PageEndsAtABuildSticker the page from 3 is cut short by build sticker 4, so it holds only 3,
// which is placed. The search goes on at 5, and that page is kept because 6 and 7 are still
// unplaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrayNextPage,
    ::testing::Values(PageCase{"NextPageRightAfter", 7, {0, 1, 2}, {}, 2, 3},
                      PageCase{"PlacedPagesArePassedOver", 9, {0, 1, 2, 3, 4, 5}, {}, 2, 6},
                      PageCase{"PartlyPlacedPageIsKept", 9, {0, 1, 2, 4}, {}, 2, 3},
                      PageCase{"PageEndsAtABuildSticker", 8, {0, 1, 2, 3, 5}, {4}, 2, 5},
                      PageCase{"BuildStickerRightAfterThePage", 6, {0, 1, 2, 3}, {3}, 2, 4},
                      PageCase{"OnlyBuildStickersLeft", 5, {0, 1, 2, 3, 4}, {3, 4}, 2, std::nullopt},
                      PageCase{"PastTheLastSticker", 3, {0, 1, 2}, {}, 2, std::nullopt},
                      PageCase{"EverythingAfterIsPlaced", 6, {0, 1, 2, 3, 4, 5}, {}, 2, std::nullopt}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BoardControllerTest
