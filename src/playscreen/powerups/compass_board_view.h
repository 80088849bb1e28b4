#pragma once
#include "board/ports/compass_view.h"

namespace Sticker {

// The board's view of the compass arrow (the scene's CompassController).
class CompassBoardView final : public CompassView {
 public:
  void Ensure(Engine::Transform* parent) override;
  void FollowSticker(Items::StickerSlot* sticker) override;
  void DisableCompass() override;
  void Pause() override;
  void Unpause() override;
  bool IsPaused() const override;
};

}  // namespace Sticker
