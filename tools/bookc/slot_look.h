#pragma once
#include "image.h"

namespace Bookc {

// The slot as the player first sees it: the sticker's silhouette in white with a light grey
// rim and the sticker's number in bold dark grey, as large as the shape allows and never
// spilling out of it. Same size as `color`, which supplies the silhouette.
Image MakeSlotLook(const Image& color, int number);

}  // namespace Bookc
