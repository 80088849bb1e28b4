/*
 * Taps a toggle and checks that its value, its check image and its change events agree, and that a
 * silent change updates the image without an event.
 */
#include <vector>

#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

class ToggleTest : public Fixture {};

TEST_F(ToggleTest, ClickFlipsItAndShowsTheCheckOnlyWhenOn) {
  Canvas* canvas = MakeCanvas();
  Image* box = MakeImageAt("box", canvas->transform(), {200, 400}, {60, 60});
  Image* check = MakeImageAt("check", box->transform(), {30, 30}, {40, 40});
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->SetGraphic(check);
  std::vector<bool> seen;
  toggle->onValueChanged.Subscribe(toggle, [&](bool on) { seen.push_back(on); });

  Tap({200, 400});  // lands on the check, which passes the click up to the toggle
  // The toggle starts on, so the first click turns it off.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  // The box spans x 170..230 and the check 180..220, so this tap misses the check.
  Tap({175, 400});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));

  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->enabled());
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace UITest
