/*
 * Checks how key presses are written as text and how fed key events become per-frame state.
 * Feeding only queues an event, and stepping World turns it into presses, which last one frame,
 * and held keys, which last until their release. A press and release between two frames must still
 * be seen for one frame.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "engine/input/keyboard.h"

using namespace Engine;

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetAll(); }
  void TearDown() override { Engine::ResetAll(); }
  void Step() { World::Get().Step(1.0f / 60); }
};

TEST(KeyPressTest, NamesReadBackAndModifiersComeFirst) {
  // A name without a press must be refused: wrong case, missing key, modifier after the key,
  // repeated or unknown modifier, empty text. The flags after the key are Ctrl, Alt and Shift, in
  // that order.
  struct Case {
    const char* name;
    std::optional<KeyPress> press;
  } cases[] = {
      {"Escape", KeyPress{Key::Escape}},
      {"Ctrl+Q", KeyPress{Key::Q, true}},
      {"Alt+Enter", KeyPress{Key::Enter, false, true}},
      {"Ctrl+Alt+Shift+Minus", KeyPress{Key::Minus, true, true, true}},
      {"Plus", KeyPress{Key::Plus}},
      {"escape", std::nullopt},
      {"Ctrl+", std::nullopt},
      {"Q+Ctrl", std::nullopt},
      {"Ctrl+Ctrl+Q", std::nullopt},
      {"Super+Q", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyPress::Parse(c.name), c.press);
    if (c.press) EXPECT_EQ(c.press->Name(), c.name);
  }
}

TEST_F(KeyboardTest, APressAndReleaseBetweenFramesIsPressedAndHeldForOneFrame) {
  Keyboard::FeedDown({Key::Left});
  Keyboard::FeedUp(Key::Left);
  // Queued events already count as busy, before any frame has taken them in.
  EXPECT_TRUE(Keyboard::Busy());
  Step();
  EXPECT_TRUE(Keyboard::WasPressed(Key::Left));
  EXPECT_TRUE(Keyboard::IsHeld(Key::Left));
  Step();
  EXPECT_FALSE(Keyboard::WasPressed(Key::Left));
  EXPECT_FALSE(Keyboard::IsHeld(Key::Left));
  EXPECT_FALSE(Keyboard::Busy());
}

TEST_F(KeyboardTest, ModifiersTellPressesApartAndRepeatsArriveAsPresses) {
  Keyboard::FeedDown({Key::Q, true});
  Step();
  EXPECT_TRUE(Keyboard::WasPressed(Key::Q, true));
  EXPECT_FALSE(Keyboard::WasPressed(Key::Q)) << "Ctrl+Q is not a Q";
  Keyboard::FeedDown({Key::Plus});
  Keyboard::FeedDown({Key::Plus});
  Keyboard::FeedDown({Key::Unknown});
  Step();
  // Three were fed, but the unknown key is dropped.
  EXPECT_EQ(Keyboard::presses().size(), 2u);
  // Unlike WasPressed, this finds the key without naming the Ctrl it was pressed with.
  EXPECT_TRUE(Keyboard::IsHeld(Key::Q)) << "held until released";
  Keyboard::FeedUp(Key::Q);
  Step();
  Step();
  EXPECT_FALSE(Keyboard::IsHeld(Key::Q));
  EXPECT_TRUE(Keyboard::IsHeld(Key::Plus));
}

}  // namespace
