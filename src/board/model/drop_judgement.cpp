#include "board/model/drop_judgement.h"

namespace Sticker {

bool DropJudgement::IsNear() const {
  if (slotOnOtherBookThanOpen || slotOnClosedNestedBook) return false;
  return snapMode == SnapMode::Distance ? distance < minimumSnapDistance : isSnapped;
}

bool DropJudgement::IsCorrect() const {
  // A slot hidden behind the tray, or a release over the tray itself, never takes the sticker.
  return IsNear() && slotTopY > trayTopY && !probeOverTray;
}

}  // namespace Sticker
