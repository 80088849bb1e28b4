#pragma once
#include "board/ports/result_screen.h"

namespace Sticker {

// Builds the game screen's result screen for a won level and shows it after the finale.
class ResultPresenter final : public ResultScreen {
 public:
  void Prepare(const LevelMode& mode, int64_t level, int nextLevelNumber, std::function<void()> onNext) override;
  void Present(bool isNewLevelAvailable, const std::optional<LevelMetadata>& metadata, bool isDaily) override;
};

}  // namespace Sticker
