/*
 * Keeps the life count between zero and Max, refusing steps past either.
 */
#include "board/model/lives.h"

namespace Sticker {

bool Lives::Lose() {
  if (count_ == 0) return false;
  --count_;
  return true;
}

bool Lives::Restore() {
  if (count_ == Max) return false;
  ++count_;
  return true;
}

}  // namespace Sticker
