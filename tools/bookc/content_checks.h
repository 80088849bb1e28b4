#pragma once
#include <string>
#include <vector>

#include "book_plan.h"
#include "book_source.h"
#include "phone_view.h"
#include "sticker_art.h"

namespace Bookc {

// What the compiler checks a book against before it ships, as the game would show it on a
// portrait phone: every slot's number readable and clear of the others, every sticker large
// enough to aim at on the page and to recognise in its tray tile, and the page whole on the
// screen at the level's start and after the win.
class ContentChecks {
 public:
  // The stickers are checked on the smaller screen, where they show smallest; the page's fit
  // on both.
  static constexpr PhoneScreen kSmallPhone{540, 1170};
  static constexpr PhoneScreen kLargePhone{1080, 2400};
  // Pixels of the small phone. A sticker on the page at the level's start whose longer side
  // is shorter than this is a speck under the fingertip carrying it there (the hand-drawn
  // books' smallest are well above it); a sticker whose shorter side the tray tile
  // shrinks below the other is a sliver on its card.
  static constexpr double kLeastAim = 24;
  static constexpr double kLeastInTray = 10;

  struct Page {
    double width = 0, height = 0;  // picture pixels
  };

  ContentChecks(const BookSource& source, const BookPlan& plan, const std::vector<Page>& pages,
                const std::vector<StickerArt>& art);

  // The faults that refuse the book, each naming its sticker.
  std::vector<std::string> Refusals() const;
  // A page that does not show whole on a phone at the level's start, between the counter's
  // bar and the tray.
  std::vector<std::string> Warnings() const;

 private:
  PhoneView StartView(PhoneScreen screen) const;
  // The sticker's shorter side on the small phone as its tray tile shows it.
  static double ShortSideInTray(const StickerArt& art);

  const BookSource& source_;
  const BookPlan& plan_;
  const std::vector<Page>& pages_;
  const std::vector<StickerArt>& art_;
};

}  // namespace Bookc
