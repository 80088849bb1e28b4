#pragma once
#include <string>

namespace Sticker {

// The rules of one comic-strip panel: it opens once the level has `unlockAt` placements and
// is complete when every one of its own slots is filled.
class ComicStripProgress {
 public:
  ComicStripProgress(int unlockAt, int slotCount) : unlockAt_(unlockAt), slotCount_(slotCount) {}

  int UnlockAt() const { return unlockAt_; }
  int SlotCount() const { return slotCount_; }
  int FilledCount() const { return filled_; }
  bool IsUnlocked() const { return isUnlocked_; }
  bool IsComplete() const { return slotCount_ > 0 && filled_ >= slotCount_; }

  // "n/unlockAt" under the lock, n the level's placements.
  std::string ProgressText(int placed) const;
  // How far the lock's bar is filled, 0 to 1; a panel open from the start shows it full.
  float BarValue(int placed) const;
  // Opens the panel once `placed` reaches its count; an open panel stays open. True when
  // this call opened it.
  bool Unlock(int placed);
  // One more of its slots filled; true when that completes the panel. Never past complete,
  // so a filled slot counted twice cannot complete it twice.
  bool Fill();
  // A finished level's panel: every slot filled.
  void FillAll() { filled_ = slotCount_; }

 private:
  int unlockAt_;
  int slotCount_;
  int filled_ = 0;
  bool isUnlocked_ = false;
};

}  // namespace Sticker
