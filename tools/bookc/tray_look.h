#pragma once
#include "image.h"

namespace Bookc {

// The sticker as it lies in the tray and hangs under the finger: the coloured sticker on a
// white border, like a peeled sticker, with a soft drop shadow.
struct TrayLook {
  Image image;
  int margin = 0;  // `color` sits this many pixels in from the left and top
};

TrayLook MakeTrayLook(const Image& color);

}  // namespace Bookc
