#pragma once

namespace Larrow {
class Stage;
}

namespace Sticker {

// When a loaded level's pictures are decoded. What the first frame draws (every picture an
// active renderer shows: the backgrounds and the slots' plain looks; the main book's
// coloured backgrounds; the outlines of the first stickers the tray offers) is decoded before
// the level is shown, on this thread and the background queue at once. Every other sticker
// picture follows on the queue, in the order the tray offers them, and one the queue has not
// reached when it is first drawn is decoded then.
class LevelPictures {
 public:
  // Stickers the tray shows first.
  static constexpr int kFirstOffered = 3;

  static void Decode(const Larrow::Stage& stage);
};

}  // namespace Sticker
