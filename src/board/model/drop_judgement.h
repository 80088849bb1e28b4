#pragma once
#include "board/model/snap_mode.h"

namespace Sticker {

// What decides whether a released sticker lands on its slot.
struct DropJudgement {
  SnapMode snapMode = SnapMode::Collision;
  // Distance mode: how far the piece is from its slot in the picture's plane.
  float distance = 0;
  float minimumSnapDistance = 0;
  // Collision mode: the piece overlaps the slot's outline.
  bool isSnapped = false;
  // A nested book is open and the slot lies on another book.
  bool slotOnOtherBookThanOpen = false;
  // The slot lies on a nested book that is not open, so it cannot be seen.
  bool slotOnClosedNestedBook = false;
  // World y of the slot's top edge and of the tray panel's top edge.
  float slotTopY = 0;
  float trayTopY = 0;
  // The point just above the piece is over the tray.
  bool probeOverTray = false;

  // The piece is near its slot by the snap mode's rule.
  bool IsNear() const;
  bool IsCorrect() const;
};

}  // namespace Sticker
