#pragma once
#include <cstdint>

#include "progression/menu/book_ui.h"

namespace Sticker::UI {

// A premium book: bought once with keys, after a confirmation.
class BookUIPremium : public BookUI {
 public:
  bool isComingSoon = false;
  const Sticker::LevelMode& LevelMode() const override;
  bool IsLockedByProgress() const override;
  void UpdateUI() override;
  void ButtonSelect_OnClick() override;
  // Spends the price when the player has it and opens the book; otherwise leaves it locked.
  // True when the book was bought.
  bool Unlock();
};

// A VIP book: opened by watching ads, minRvCount of them; every watched ad counts at once.
class BookUIVip : public BookUI {
 public:
  int32_t minRvCount = 1;
  const Sticker::LevelMode& LevelMode() const override;
  bool IsLockedByProgress() const override;
  void UpdateUI() override;
  void ButtonSelect_OnClick() override;
  // One more watched ad for this book, saved straight away.
  void OnAdWatched();
};

// A hard book: opens ten at a time as the player wins main levels.
class BookUIHardMode : public BookUI {
 public:
  const Sticker::LevelMode& LevelMode() const override;
  bool IsLockedByProgress() const override;
  void UpdateUI() override;
};

// A collection book: earned by completing its set of collectibles.
class BookUICollection : public BookUI {
 public:
  const Sticker::LevelMode& LevelMode() const override;
  bool IsLockedByProgress() const override;
  void UpdateUI() override;
};

// A daily book: one more opens every day.
class BookUIDaily : public BookUI {
 public:
  int64_t elapsedDays = 0;
  const Sticker::LevelMode& LevelMode() const override;
  bool IsLockedByProgress() const override;
};

}  // namespace Sticker::UI
