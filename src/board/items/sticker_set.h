#pragma once
#include <memory>
#include <vector>

#include "board/items/animator_controller.h"

namespace Engine {
class GameObject;
class PolygonCollider2D;
class Sprite;
}  // namespace Engine

namespace Sticker::UI {
class CustomStickerUI;
}

namespace Sticker::Items {

class Book;
class StickerSlot;

// One sticker of a book: its slot on the picture, its looks and what placing it does.
struct StickerSet {
  StickerSlot* stickerSlot = nullptr;
  // The slot's outline; only enabled while its sticker is dragged in the collision snap mode.
  Engine::PolygonCollider2D* collider = nullptr;
  std::shared_ptr<Engine::Sprite> white;    // the slot's plain look
  std::shared_ptr<Engine::Sprite> outline;  // in the tray and while dragged
  std::shared_ptr<Engine::Sprite> color;    // once placed
  UI::CustomStickerUI* customStickerUI = nullptr;
  std::shared_ptr<const AnimatorController> animatorController;
  Engine::GameObject* customRig = nullptr;
  std::vector<StickerSlot*> stickersToReveal;  // hidden until this sticker is placed
  Book* nestedBook = nullptr;                  // the book this sticker opens
  bool isBuildSticker = false;                 // placed by the level itself, never by the player
  std::shared_ptr<Engine::Sprite> final;       // the look once its nested book is complete
};

}  // namespace Sticker::Items
