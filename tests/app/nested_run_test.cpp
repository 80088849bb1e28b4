// A nested book played through the headless runner: the city bus's door opens the inside of
// the bus, whose stickers must all be placed before the book is won.
#include <string>

#include "game_run.h"

namespace {

using NestedRun = GameRun;

// The bus has 17 stickers of its own; sticker 11 (the door) opens the inside, which holds 4.
std::string Drags(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},)";
  return out;
}

TEST_F(NestedRun, TheDoorOpensTheInsideWhichMustBeFinishedToWin) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  Result r = Run(R"([{"op":"wait","s":0.5},)" + Drags(17) +
                     R"({"op":"state"},{"op":"tap_slot","sticker":11},{"op":"wait","s":0.5},{"op":"state"},
                        {"op":"screenshot","file":"inside.png"},)" +
                     Drags(4) + R"({"op":"state"},{"op":"wait","s":4},{"op":"state"}])",
                 "--level main:3");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 4u);
  const auto& mainDone = r.states[0];
  EXPECT_EQ(mainDone.GetInt("placed"), 17) << mainDone.Dump();
  EXPECT_EQ(mainDone.GetInt("total"), 21);
  EXPECT_TRUE(mainDone.Get("nested").IsNull());
  EXPECT_FALSE(mainDone.GetBool("won")) << "the inside of the bus is still empty";

  const auto& open = r.states[1];
  EXPECT_EQ(open.GetInt("nested"), 11) << open.Dump();

  const auto& filled = r.states[2];
  EXPECT_EQ(filled.GetInt("placed"), 21) << filled.Dump();
  EXPECT_EQ(filled.GetInt("nested"), 11) << "the book stays open for its finale";

  const auto& closed = r.states[3];
  EXPECT_TRUE(closed.Get("nested").IsNull()) << closed.Dump();
  EXPECT_TRUE(closed.GetBool("won"));
}

}  // namespace
