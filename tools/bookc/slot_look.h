#pragma once
#include "image.h"

namespace Bookc {

// The font size (pixels) below which a number stops being readable: a slot's number never
// drops below it on the page unless the shape has no room (it may then cover the rim), and
// the content checks hold the number to it on the phone's screen too.
inline constexpr double kLegibleNumberSize = 14;

// Where a slot's number was drawn, in the look's pixels: the font size and the box its
// digits' ink fills.
struct SlotNumber {
  double fontSize = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct SlotLook {
  Image image;
  SlotNumber number;  // all zero when the silhouette is empty
};

// The slot as the player first sees it: the sticker's silhouette in white with a light grey
// rim and the sticker's number in bold dark grey, as large as the shape allows and never
// spilling out of it. Same size as `color`, which supplies the silhouette. `covered`, when
// given (the same size), is what other stickers' slots draw over this one: the number keeps
// to the part of the shape they leave open, when they leave any.
SlotLook MakeSlotLook(const Image& color, int number, const Plane* covered = nullptr);

}  // namespace Bookc
