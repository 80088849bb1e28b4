/*
 * Hangs a square finale picture and its controller on a nested book, and measures by stepping
 * frames how long a nested book takes to close.
 */
#include "nested_fixture.h"

#include "board/board_sprites.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace NestedTest {

Sticker::Items::CustomNestedCompleteController* NestedFixture::AddCustomFinale(Sticker::Items::Book& book) {
  auto* picture = Engine::GameObject::Create("CustomComplete", book.transform());
  auto* renderer = picture->AddComponent<Engine::SpriteRenderer>();
  renderer->SetSprite(Sticker::BoardSprites::Square());
  auto* custom = book.gameObject()->AddComponent<Sticker::Items::CustomNestedCompleteController>();
  custom->SetSpriteRenderer(renderer);
  return custom;
}

int NestedFixture::FramesUntilClosed(float limit) {
  const int most = static_cast<int>(limit / BoardControllerTest::kFrame);
  for (int f = 0; f <= most; ++f) {
    // Checked before each step, so a book that is already closed gives 0 without running a frame.
    if (!Controller()->CurrentNestedBook()) return f;
    Step();
  }
  return -1;
}

}  // namespace NestedTest
