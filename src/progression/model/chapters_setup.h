#pragma once

namespace Orvo {
class Chapter;
}

namespace Sticker {

class LevelMode;

// Gives every play mode its chapter at start-up, right after the secure store is opened.
// The chapters are content: each mode has one chapter named after its folder
// "StreamingAssets/Levels/<mode id>", holding as many levels as there are stage files
// "level_1.txt", "level_2.txt", ... without a gap. The daily mode's chapter repeats, as the
// daily cycle starts over; the other chapters end after their last level.
class ChaptersSetup {
 public:
  // Counts the stage files of the current content again and attaches the chapters to the
  // modes in table order.
  static void AttachAll();
  // Takes the chapters off the modes again.
  static void DetachAll();
  // Stage files of a chapter's folder from level 1 on without a gap.
  static int CountStageFiles(const Orvo::Chapter& chapter);
};

}  // namespace Sticker
