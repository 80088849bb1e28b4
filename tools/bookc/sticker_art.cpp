/*
 * Turns the sticker-N group of a drawing into its colour image and builds the slot, tray and
 * collider from those pixels. RenderGroup measures, draws and trims a group; MakeStickerArt then
 * places the derived looks by the colour image's corner, so they share the picture's pixel
 * coordinates. KeepNumberInView works on finished art, since it reads the colour image and
 * replaces the slot and its number.
 */
#include "sticker_art.h"

#include <algorithm>
#include <string>
#include <utility>

#include "book_error.h"
#include "collider_shape.h"
#include "slot_look.h"
#include "tray_look.h"

namespace Bookc {
namespace {

// Transparent pixels kept around a sticker so filtering at its edge has room.
constexpr int kPadding = 4;

PlacedImage RenderGroup(const SvgDrawing& drawing, const std::string& id, int number) {
  const PixelRect ink = drawing.InkBounds(id);
  if (ink.empty()) throw BookError("sticker " + std::to_string(number) + ": group '" + id + "' draws nothing");
  const PixelRect area{ink.x0 - kPadding, ink.y0 - kPadding, ink.x1 + kPadding, ink.y1 + kPadding};
  Image image = drawing.Render(id, area);
  const PixelRect opaque = image.OpaqueBounds();
  // Ink bounds can be non-empty while the drawn pixels are all transparent, so emptiness is
  // checked again here.
  if (opaque.empty()) throw BookError("sticker " + std::to_string(number) + ": group '" + id + "' draws nothing");
  // Trim to what was really drawn (librsvg's ink box is generous with stroke joins).
  const PixelRect trim{opaque.x0 - kPadding, opaque.y0 - kPadding, opaque.x1 + kPadding, opaque.y1 + kPadding};
  // Both offsets add up: ink from x 100 is drawn from 96, and if the first opaque column is 6, the
  // trim starts at 2 and the image lands at 98.
  return {image.Crop(trim), area.x0 + trim.x0, area.y0 + trim.y0};
}

void SetSlot(StickerArt& art, SlotLook slot) {
  art.slot = {std::move(slot.image), art.color.x, art.color.y};
  art.number = slot.number;
  art.number.x0 += art.color.x;
  art.number.x1 += art.color.x;
  art.number.y0 += art.color.y;
  art.number.y1 += art.color.y;
}

}  // namespace

StickerArt MakeStickerArt(const SvgDrawing& drawing, int number, bool withFinal, double pixelsPerUnit) {
  StickerArt art;
  art.color = RenderGroup(drawing, "sticker-" + std::to_string(number), number);
  const Image& color = art.color.image;
  const PixelRect opaque = color.OpaqueBounds();
  // The centre in the image's own pixels, as the collider trace takes it; the anchor is the same
  // point in the picture.
  const Point local{(opaque.x0 + opaque.x1) / 2.0, (opaque.y0 + opaque.y1) / 2.0};
  art.anchor = {art.color.x + local.x, art.color.y + local.y};
  SetSlot(art, MakeSlotLook(color, number));
  TrayLook tray = MakeTrayLook(color);
  art.tray = {std::move(tray.image), art.color.x - tray.margin, art.color.y - tray.margin};
  if (withFinal) art.final = RenderGroup(drawing, "final-" + std::to_string(number), number);
  art.collider = TraceColliderPaths(color.AlphaPlane(), local, pixelsPerUnit);
  if (art.collider.empty()) throw BookError("sticker " + std::to_string(number) + " is too thin to trace a collider");
  return art;
}

void KeepNumberInView(StickerArt& art, int number, const std::vector<const PlacedImage*>& above) {
  const PlacedImage& own = art.color;
  Plane covered(own.image.width, own.image.height);
  bool any = false;
  for (const PlacedImage* other : above)
    for (int y = 0; y < other->image.height; ++y)
      for (int x = 0; x < other->image.width; ++x) {
        // From the other image's pixel to the picture, then into this sticker's image: 50 + 10 -
        // 40 gives column 20.
        const int cx = other->x + x - own.x, cy = other->y + y - own.y;
        if (cx < 0 || cy < 0 || cx >= covered.width || cy >= covered.height) continue;
        const float a = other->image.alpha(x, y);
        if (a <= 0 || own.image.alpha(cx, cy) <= 0) continue;
        // Where several stickers overlap, the most opaque one counts.
        covered.at(cx, cy) = std::max(covered.at(cx, cy), a);
        any = true;
      }
  if (any) SetSlot(art, MakeSlotLook(own.image, number, &covered));
}

}  // namespace Bookc
