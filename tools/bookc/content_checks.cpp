/*
 * Measures a book's stickers and first page in phone pixels and words what falls short as messages
 * for the author. StartView supplies the page's scale and hidden margins, ShortSideInTray works
 * through the tray tile's layout, and Refusals and Warnings compare the results with fixed limits.
 * Art is looked up both by sticker number less one and by position in the plan, so the two lists
 * must run in the same order, numbered from 1. The object keeps references, so what it was built
 * from must outlive it.
 */
#include "content_checks.h"

#include <algorithm>
#include <cstdio>

#include "board/model/picture_fit.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/tray/sticker_ui.h"
#include "slot_look.h"

namespace Bookc {
namespace {

using Sticker::InGameUIController;
using Sticker::UI::StickerUI;

// The sticker's colour look keeps this many transparent pixels around what it draws.
constexpr double kColourPadding = 4;

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Name(PhoneScreen screen) { return std::to_string(screen.width) + "x" + std::to_string(screen.height); }

std::string Sticker(int number) { return "sticker " + std::to_string(number); }

// Strict comparisons let boxes that merely touch pass: x 10..20 beside x 20..30 is no overlap.
bool Overlap(const SlotNumber& a, const SlotNumber& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The sticker's drawn size in picture pixels.
double DrawnWidth(const StickerArt& art) { return art.color.image.width - 2 * kColourPadding; }
double DrawnHeight(const StickerArt& art) { return art.color.image.height - 2 * kColourPadding; }

}  // namespace

ContentChecks::ContentChecks(const BookSource& source, const BookPlan& plan, const std::vector<Page>& pages,
                             const std::vector<StickerArt>& art)
    : source_(source), plan_(plan), pages_(pages), art_(art) {}

// Needs at least one page; the first is the one the level opens on.
PhoneView ContentChecks::StartView(PhoneScreen screen) const {
  return PhoneView::AtStart(pages_[0].width, pages_[0].height, screen,
                            {source_.cameraX, source_.cameraY, source_.orthoSize});
}

double ContentChecks::ShortSideInTray(const StickerArt& art) {
  const float canvasScale = static_cast<float>(kSmallPhone.width) / InGameUIController::ReferenceResolution.x;
  const float panel = InGameUIController::BoardScreenShare * static_cast<float>(kSmallPhone.height) / canvasScale;
  // The tile is a square as tall as the panel less a margin on both sides, capped at the largest
  // tile and never below zero.
  const float tile = std::max(0.0f, std::min(InGameUIController::MaxTileSize, panel - 2 * InGameUIController::TileMargin));
  const Engine::Vector2 outline{static_cast<float>(art.tray.image.width), static_cast<float>(art.tray.image.height)};
  // An empty outline would divide by zero below; 0 is under kLeastInTray, so Refusals reports the
  // sticker.
  if (outline.x <= 0 || outline.y <= 0) return 0;
  const Engine::Vector2 native = outline * (1 / StickerUI::IconPixelsPerUnitMultiplier);
  const Sticker::UI::PictureFit fit =
      Sticker::UI::PictureFit::ForTile(native, {tile, tile}, StickerUI::FittedScale, StickerUI::NativeScale);
  // Screen pixels per pixel of the tray picture, applied to the colour look's drawn size, so both
  // pictures must share one scale. An outline of 200 px shown 100 units wide at a canvas scale of
  // 0.5 gives 0.25, and a shorter side of 60 px then shows as 15 px.
  const double screenPerPixel = fit.size.x * fit.scale.x / outline.x * canvasScale;
  return std::min(DrawnWidth(art), DrawnHeight(art)) * screenPerPixel;
}

std::vector<std::string> ContentChecks::Refusals() const {
  std::vector<std::string> out;
  const PhoneView start = StartView(kSmallPhone);
  const std::string atStart = " at the level's start on a " + Name(kSmallPhone) + " screen";
  for (const StickerPlan& sticker : plan_.stickers) {
    const StickerArt& art = art_[sticker.number - 1];
    // A nested book's page is framed when it opens, not by the level's start camera.
    if (sticker.drawing == 0) {
      if (!sticker.build && art.number.fontSize * start.scale() < kLegibleNumberSize)
        out.push_back(Sticker(sticker.number) + ": its number would be " + Fixed(art.number.fontSize * start.scale()) +
                      " px" + atStart + ", below the " + Fixed(kLegibleNumberSize) +
                      " px that reads; draw the sticker larger");
      // The longer side decides: 40 picture pixels at a scale of 0.5 make 20 px, under the 24
      // asked, and the book is refused.
      const double aim = std::max(DrawnWidth(art), DrawnHeight(art)) * start.scale();
      if (aim < kLeastAim)
        out.push_back(Sticker(sticker.number) + " would be " + Fixed(aim) + " px" + atStart +
                      ", too small to aim at (at least " + Fixed(kLeastAim) + " px)");
    }
    // The tray does not depend on the page's camera, so stickers of nested drawings are measured
    // too.
    const double inTray = ShortSideInTray(art);
    if (inTray < kLeastInTray)
      out.push_back(Sticker(sticker.number) + " does not fit its tray tile: shrunk into it, its shorter side is " +
                    Fixed(inTray) + " px on a " + Name(kSmallPhone) + " screen (at least " + Fixed(kLeastInTray) +
                    " px); make it less long and thin");
  }
  for (size_t i = 0; i < plan_.stickers.size(); ++i) {
    const StickerPlan& a = plan_.stickers[i];
    if (a.build) continue;
    // Starting past i compares a pair once and never a sticker with itself.
    for (size_t j = i + 1; j < plan_.stickers.size(); ++j) {
      const StickerPlan& b = plan_.stickers[j];
      if (b.build || b.drawing != a.drawing) continue;
      if (Overlap(art_[i].number, art_[j].number))
        out.push_back("the numbers of " + Sticker(a.number) + " and " + Sticker(b.number) + " overlap");
    }
  }
  return out;
}

std::vector<std::string> ContentChecks::Warnings() const {
  // The win's finishing view shows the whole page on any screen; the start is what a page's
  // shape decides.
  const Page& page = pages_[0];
  std::string hidden;
  for (const PhoneScreen screen : {kSmallPhone, kLargePhone}) {
    const PhoneView view = StartView(screen);
    if (view.ShowsWhole()) continue;
    hidden += std::string(hidden.empty() ? "" : "; ") + "on a " + Name(screen) + " screen " +
              Fixed(view.hiddenAcross()) + " px are hidden across and " + Fixed(view.hiddenDown()) + " px down";
  }
  // Both phones share one warning; an empty text means the page showed whole on each.
  if (hidden.empty()) return {};
  return {"the page (" + Fixed(page.width) + " x " + Fixed(page.height) + ") does not show whole at the level's start: " +
          hidden};
}

}  // namespace Bookc
