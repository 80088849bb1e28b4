/*
 * Exercises the order in which a back press travels through the entries pushed on the shared
 * BackStack, how long an entry lasts, and which buttons BackStack::Click will press. Entry builds
 * a callback that writes its name into asked and returns a fixed answer, so a test can compare
 * both the result of Back and the exact callbacks that ran. The Subscription returned by Push has
 * to be held, since dropping it takes the entry off the stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/engine_reset.h"
#include "engine/ui/back_stack.h"
#include "engine/ui/button.h"

using namespace Engine;

namespace {

class BackStackTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetAll(); }
  void TearDown() override { Engine::ResetAll(); }
  BackStack& stack = BackStack::Get();
  std::vector<std::string> asked;
  std::function<bool()> Entry(std::string name, bool answers) {
    return [this, name, answers] {
      asked.push_back(name);
      return answers;
    };
  }
};

TEST_F(BackStackTest, TheNewestAnswersFirstAndPassingGoesBeneath) {
  Subscription screen = stack.Push(Entry("screen", true));
  Subscription busy = stack.Push(Entry("popup that passes", false));
  // The false answer hands the press on, so one call reaches both entries. asked is then cleared
  // to record the next press alone.
  EXPECT_TRUE(stack.Back());
  EXPECT_EQ(asked, (std::vector<std::string>{"popup that passes", "screen"}));
  asked.clear();
  Subscription top = stack.Push(Entry("popup", true));
  EXPECT_TRUE(stack.Back());
  EXPECT_EQ(asked, (std::vector<std::string>{"popup"}));
}

TEST_F(BackStackTest, AnEntryLastsAsLongAsItsSubscription) {
  Subscription screen = stack.Push(Entry("screen", false));
  {
    Subscription popup = stack.Push(Entry("popup", true));
  }
  EXPECT_FALSE(stack.Back()) << "nobody dealt with it: the game asks to quit";
  EXPECT_EQ(asked, (std::vector<std::string>{"screen"}));
  screen.Reset();
  EXPECT_EQ(stack.size(), 0u);
}

// A popup closed by the key drops its entry while it answers; the one beneath it must not
// be asked for the same press.
TEST_F(BackStackTest, APopupClosingItselfWhileAnsweringEndsThePress) {
  Subscription screen = stack.Push(Entry("screen", true));
  // Declared before the push so that the callback can capture it by reference and release its own
  // entry while it runs.
  Subscription popup;
  popup = stack.Push([this, &popup] {
    asked.push_back("popup");
    popup.Reset();
    return true;
  });
  EXPECT_TRUE(stack.Back());
  EXPECT_TRUE(stack.Back());
  EXPECT_EQ(asked, (std::vector<std::string>{"popup", "screen"}));
}

TEST_F(BackStackTest, ClickPressesOnlyAButtonThatCanBePressed) {
  auto* go = GameObject::Create("Close");
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  Subscription counted = button->onClick.Subscribe([&clicks] { ++clicks; });
  EXPECT_TRUE(BackStack::Click(button));
  button->SetInteractable(false);
  EXPECT_FALSE(BackStack::Click(button));
  button->SetInteractable(true);
  // The button is interactable again by now, so the inactive object alone makes the click fail.
  go->SetActive(false);
  EXPECT_FALSE(BackStack::Click(button));
  EXPECT_FALSE(BackStack::Click(nullptr));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
