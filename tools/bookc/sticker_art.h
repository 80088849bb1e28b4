#pragma once
#include <optional>
#include <vector>

#include "geometry.h"
#include "image.h"
#include "slot_look.h"
#include "svg_drawing.h"

namespace Bookc {

// An image with the picture pixel its top-left corner lies on.
struct PlacedImage {
  Image image;
  int x = 0, y = 0;
};

// Every look of one sticker and its collider, all anchored on the centre of the sticker's
// bounds in the picture: that point becomes the slot object's position and every sprite's
// pivot, so slot, piece and final look line up.
struct StickerArt {
  Point anchor;  // picture pixels
  PlacedImage color, slot, tray;
  SlotNumber number;  // where the slot's number lies, in picture pixels
  std::optional<PlacedImage> final;
  std::vector<Polygon> collider;  // world units around the anchor, y up
};

// Draws sticker-N (and final-N) once each and derives the rest from those pixels. Throws
// BookError when the group draws nothing.
StickerArt MakeStickerArt(const SvgDrawing& drawing, int number, bool withFinal, double pixelsPerUnit);

// Draws the slot of sticker `number` again with its number clear of the stickers drawn above
// it (their colour looks, placed on the same picture), when any of them covers part of it.
void KeepNumberInView(StickerArt& art, int number, const std::vector<const PlacedImage*>& above);

}  // namespace Bookc
