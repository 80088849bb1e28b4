#pragma once
#include <string>
#include <vector>

#include "../board_controller/game_fixture.h"
#include "board/items/book.h"
#include "board/items/custom_nested_complete_controller.h"
#include "board/items/sticker_slot.h"

namespace NestedTest {

using BoardControllerTest::FixtureLevel;
using BoardControllerTest::FixtureSticker;

// A main picture with triggers for each nested book id, one sticker inside each book and a
// last sticker on the main picture. Sticker indices: triggers 0..n-1, the inside stickers
// n..2n-1 in the same order, the main sticker 2n.
inline FixtureLevel WithNestedBooks(const std::vector<std::string>& ids) {
  FixtureLevel level;
  const int n = static_cast<int>(ids.size());
  for (int k = 0; k < n; ++k) {
    level.nested.push_back({ids[k], {4, 4}});
    FixtureSticker trigger = FixtureSticker::At({-2.5f + 2.0f * k, 2});
    trigger.opens = ids[k];
    level.stickers.push_back(trigger);
  }
  for (int k = 0; k < n; ++k) {
    FixtureSticker inside = FixtureSticker::At({0.5f, 0.5f});
    inside.onBook = ids[k];
    level.stickers.push_back(inside);
  }
  level.stickers.push_back(FixtureSticker::At({2, -2}));
  return level;
}

class NestedFixture : public BoardControllerTest::GameFixture {
 protected:
  // Opens the level with every trigger already placed.
  void OpenWithTriggersPlaced(const std::vector<std::string>& ids) {
    std::vector<int> triggers;
    for (int k = 0; k < static_cast<int>(ids.size()); ++k) triggers.push_back(k);
    SaveState("main", 1, triggers);
    Open(WithNestedBooks(ids));
  }
  // Opens the book of the trigger and lets its opening finish.
  void OpenAndSettle(int trigger) {
    Controller()->OpenNestedBook(trigger, {});
    StepSeconds(0.4f);
  }
  Sticker::Items::Book* BookOf(int trigger) const { return Slot(trigger)->NestedBook(); }
  // Gives a nested book a finale picture of its own.
  Sticker::Items::CustomNestedCompleteController* AddCustomFinale(Sticker::Items::Book& book);
  // Frames from now until no nested book is open; -1 when it stays open for `limit` s.
  int FramesUntilClosed(float limit);
};

}  // namespace NestedTest
