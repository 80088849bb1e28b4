/*
 * Drives a dialog queue through Show and Press and checks which dialog is open, what waits behind
 * it and which callbacks run. Show opens a dialog at once when none is open and otherwise puts it
 * in line. A successful Press closes the open dialog, brings up the next one and then runs the
 * callback, so a callback already sees the new state. The recorded presses land in one shared
 * vector, which shows both their order and the dialog they came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs.h"

using Platform::Dialogs;

namespace {

// Collects "<dialog>:<index>:<label>" for each press, in order.
class DialogsTest : public ::testing::Test {
 protected:
  // The name is captured by value because the callback runs long after this call has returned. It
  // also captures the fixture, so it must not outlive it.
  Dialogs::Callback Record(std::string name) {
    return [this, name](int index, const std::string& label) {
      pressed.push_back(name + ":" + std::to_string(index) + ":" + label);
    };
  }
  std::string CurrentTitle() const { return dialogs.Current() ? dialogs.Current()->title : "(none)"; }

  Dialogs dialogs;
  std::vector<std::string> pressed;
};

}  // namespace

TEST_F(DialogsTest, OneOpenAtATimeInShowOrder) {
  EXPECT_EQ(dialogs.Current(), nullptr);
  EXPECT_FALSE(dialogs.Press(0));
  EXPECT_FALSE(dialogs.Press("OK"));

  dialogs.Show("No connection", "Try again later.", {"Retry", "Cancel"}, Record("net"));
  dialogs.Show("Album full", "Buy more pages?", {"Buy", "Later"}, Record("shop"));
  ASSERT_NE(dialogs.Current(), nullptr);
  EXPECT_EQ(dialogs.Current()->title, "No connection");
  EXPECT_EQ(dialogs.Current()->text, "Try again later.");
  EXPECT_EQ(dialogs.Current()->buttons, (std::vector<std::string>{"Retry", "Cancel"}));
  EXPECT_EQ(dialogs.Waiting(), 1u);

  EXPECT_FALSE(dialogs.Press("Buy"));  // belongs to the dialog that is not open yet
  // With two buttons the valid indexes are 0 and 1, so 2 and -1 probe both edges. A refused press
  // leaves the dialog open and runs no callback.
  EXPECT_FALSE(dialogs.Press(2));
  EXPECT_FALSE(dialogs.Press(-1));
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(CurrentTitle(), "No connection");

  EXPECT_TRUE(dialogs.Press("Cancel"));
  EXPECT_EQ(CurrentTitle(), "Album full");
  EXPECT_TRUE(dialogs.Press(0));
  EXPECT_EQ(CurrentTitle(), "(none)");
  EXPECT_FALSE(dialogs.IsOpen());
  EXPECT_EQ(pressed, (std::vector<std::string>{"net:1:Cancel", "shop:0:Buy"}));
}

TEST_F(DialogsTest, CallbackMayShowAnotherDialog) {
  dialogs.Show("A", "", {"Next"}, [this](int, const std::string&) {
    EXPECT_EQ(CurrentTitle(), "B") << "A is closed before its callback runs";
    // B is already open here, so C waits behind it instead of replacing it.
    dialogs.Show("C", "", {"OK"}, Record("C"));
  });
  dialogs.Show("B", "", {"OK"}, Record("B"));
  EXPECT_TRUE(dialogs.Press("Next"));
  EXPECT_EQ(CurrentTitle(), "B");
  EXPECT_TRUE(dialogs.Press("OK"));
  EXPECT_EQ(CurrentTitle(), "C");
  EXPECT_TRUE(dialogs.Press("OK"));
  EXPECT_EQ(pressed, (std::vector<std::string>{"B:0:OK", "C:0:OK"}));

  // A chain where each answer asks the next question.
  dialogs.Show("Delete save?", "", {"Yes", "No"}, [this](int index, const std::string&) {
    // Nothing else is waiting when this runs, so the second question opens immediately and is
    // current once Press returns.
    if (index == 0) dialogs.Show("Really delete?", "", {"Delete", "Keep"}, Record("confirm"));
  });
  EXPECT_TRUE(dialogs.Press("Yes"));
  EXPECT_EQ(CurrentTitle(), "Really delete?");
  EXPECT_TRUE(dialogs.Press("Keep"));
  EXPECT_EQ(pressed.back(), "confirm:1:Keep");
  EXPECT_FALSE(dialogs.IsOpen());
}

TEST_F(DialogsTest, CallbackMayPressTheNextDialog) {
  // Press is re-entered from inside itself: the outer call has already opened "second", the inner
  // one answers it, and "third" is open when both return.
  dialogs.Show("first", "", {"OK"}, [this](int, const std::string&) { EXPECT_TRUE(dialogs.Press("Skip")); });
  dialogs.Show("second", "", {"Skip"}, Record("second"));
  dialogs.Show("third", "", {"OK"}, Record("third"));
  EXPECT_TRUE(dialogs.Press(0));
  EXPECT_EQ(CurrentTitle(), "third");
  EXPECT_EQ(pressed, (std::vector<std::string>{"second:0:Skip"}));
}

TEST_F(DialogsTest, DefaultsAndDuplicates) {
  dialogs.Show("Saved", "Your page was saved.", {});  // no buttons and no callback
  ASSERT_NE(dialogs.Current(), nullptr);
  EXPECT_EQ(dialogs.Current()->buttons, std::vector<std::string>{"OK"});
  EXPECT_TRUE(dialogs.Press("OK"));

  dialogs.Show("Pick", "", {"Same", "Same"}, Record("dup"));
  // A label shared by several buttons resolves to the first of them, hence index 0.
  EXPECT_TRUE(dialogs.Press("Same"));
  EXPECT_EQ(pressed, std::vector<std::string>{"dup:0:Same"});
}
