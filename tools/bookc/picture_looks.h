#pragma once
#include "image.h"

namespace Bookc {

// The uncoloured picture: every colour blended `amount` of the way towards white.
Image WashOut(const Image& picture, float amount);
// The picture scaled down (never up) so its longer side is `longSide` pixels.
Image Thumbnail(const Image& picture, int longSide);

}  // namespace Bookc
