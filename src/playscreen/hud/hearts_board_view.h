#pragma once
#include "board/ports/lives_view.h"

namespace Sticker {

// The HUD's hearts as the level drives them; the last heart's shake ends the level as lost.
class HeartsBoardView final : public LivesView {
 public:
  void Reset(bool shown) override;
  int Count() const override;
  void LoseLife() override;
  void RestoreLife() override;
};

}  // namespace Sticker
