#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace Sticker {

class LevelMode;
struct LevelMetadata;

// The screen a won level ends on.
class ResultScreen {
 public:
  // Builds the screen once per level, before the win is recorded: it tells a replay from a
  // first win by the scores as they were. `onNext` runs when the player asks for the next level.
  virtual void Prepare(const LevelMode& mode, int64_t level, int nextLevelNumber, std::function<void()> onNext) = 0;
  // Shows it once the finale has played, with the picture's thumbnail and title when the
  // level has a descriptor.
  virtual void Present(bool isNewLevelAvailable, const std::optional<LevelMetadata>& metadata, bool isDaily) = 0;

 protected:
  ~ResultScreen() = default;
};

}  // namespace Sticker
