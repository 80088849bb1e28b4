#pragma once

namespace Engine {
class Transform;
}

namespace Sticker {

namespace Items {
class StickerSlot;
}

// The compass's arrow on the board, pointing at a slot until the compass runs out.
class CompassView {
 public:
  // Builds the arrow under `parent` when the board has none yet.
  virtual void Ensure(Engine::Transform* parent) = 0;
  virtual void FollowSticker(Items::StickerSlot* sticker) = 0;
  virtual void DisableCompass() = 0;
  virtual void Pause() = 0;
  virtual void Unpause() = 0;
  virtual bool IsPaused() const = 0;

 protected:
  ~CompassView() = default;
};

}  // namespace Sticker
