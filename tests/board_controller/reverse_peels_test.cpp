#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/reverse_peels.h"

namespace BoardControllerTest {
namespace {

using Sticker::ReversePeels;
using Sticker::SpawnMode;

// One step of a played sequence: a flight begins ('b'), a peel is made at once ('c' clears the
// flights), or a peel is counted ('n', whose outcome is checked).
struct PeelStep {
  char op;
  bool refill = false;
  bool win = false;
  bool turnPage = false;
};

struct PeelCase {
  std::string name;
  SpawnMode mode;
  int stickers;
  std::vector<PeelStep> steps;
};

TEST(ReversePeelsTest, CountsEveryPeelAndRefillsAfterTheLastInFlight) {
  const PeelCase cases[] = {
      {"one peel refills at once", SpawnMode::Immediate, 3, {{'b'}, {'n', true}}},
      // Two quick peels: the first one's arrival leaves the row alone, the second refills.
      {"two quick peels refill once", SpawnMode::Immediate, 4, {{'b'}, {'b'}, {'n', false}, {'n', true}}},
      {"three in flight refill on the third", SpawnMode::Immediate, 5,
       {{'b'}, {'b'}, {'b'}, {'n', false}, {'n', false}, {'n', true}}},
      // A peel that flew while another was made at once: nothing is left waiting.
      {"a peel made at once clears the flights", SpawnMode::Immediate, 4, {{'b'}, {'b'}, {'c'}, {'n', true}}},
      // Counted without any flight begun (a level opened part peeled): the row refills.
      {"a count with nothing in flight refills", SpawnMode::Immediate, 3, {{'n', true}}},
      {"the last count wins", SpawnMode::Immediate, 2, {{'b'}, {'n', true}, {'b'}, {'n', true, true}}},
      {"the last two in flight win on the second", SpawnMode::Immediate, 2, {{'b'}, {'b'}, {'n'}, {'n', true, true}}},
      // Page by page the tray never refills; each count may turn the page but the winning one.
      {"page by page turns the page", SpawnMode::Normal, 3, {{'b'}, {'b'}, {'n', false, false, true}, {'n', false, false, true}}},
      {"page by page the last count wins without a turn", SpawnMode::Normal, 2,
       {{'b'}, {'n', false, false, true}, {'b'}, {'n', false, true, false}}},
  };
  for (const PeelCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReversePeels peels(c.stickers, c.mode);
    int counted = 0;
    for (size_t k = 0; k < c.steps.size(); ++k) {
      const PeelStep& step = c.steps[k];
      if (step.op == 'b') {
        peels.BeginFlight();
      } else if (step.op == 'c') {
        peels.ClearFlights();
      } else {
        const ReversePeels::Counted out = peels.Count();
        ++counted;
        EXPECT_EQ(out.refill, step.refill) << "step " << k;
        EXPECT_EQ(out.win, step.win) << "step " << k;
        EXPECT_EQ(out.turnPage, step.turnPage) << "step " << k;
      }
    }
    EXPECT_EQ(peels.CountedCount(), counted) << "every peel is counted";
    EXPECT_EQ(peels.InFlight(), 0) << "every flight that began has ended";
  }
}

// A level opened with some stickers already peeled wins on the count that completes it.
TEST(ReversePeelsTest, ResumedCountCarriesOnToTheWin) {
  ReversePeels peels(3, SpawnMode::Immediate);
  peels.SetCounted(2);
  peels.BeginFlight();
  EXPECT_TRUE(peels.Count().win);
  EXPECT_EQ(peels.CountedCount(), 3);
}

}  // namespace
}  // namespace BoardControllerTest
