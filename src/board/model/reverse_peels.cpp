/*
 * Counts arrived peels and reports what each sets off, tracking flights only in Immediate mode.
 */
#include "board/model/reverse_peels.h"

namespace Sticker {

void ReversePeels::BeginFlight() {
  if (spawnMode_ == SpawnMode::Immediate) ++inFlight_;
}

void ReversePeels::ClearFlights() {
  if (spawnMode_ == SpawnMode::Immediate) inFlight_ = 0;
}

ReversePeels::Counted ReversePeels::Count() {
  Counted out;
  ++counted_;
  if (spawnMode_ == SpawnMode::Immediate) {
    // Only the last peel in flight refills.
    if (inFlight_ <= 1) {
      out.refill = true;
      inFlight_ = 0;
    } else {
      // With three in flight, two arrivals lower this to 1 and the third refills.
      --inFlight_;
    }
  }
  out.win = counted_ >= stickerCount_;
  out.turnPage = !out.win && spawnMode_ == SpawnMode::Normal;
  return out;
}

}  // namespace Sticker
