#pragma once

namespace Orvo {

// Parts of the screens a build may switch off (for store captures and developer builds);
// every screen reads them when it is built.
struct DisplaySwitches {
  bool togglePlacedUI = true;
  bool hideButtonHome = false;
  bool hideButtonFreePrize = false;
  bool hidePowerUps = false;
  bool hidePanelKeys = false;
  bool hideButtonDownload = false;
  bool hideResultUIBoard = false;
  // No ad breaks in a level.
  bool hideAdbreak = false;
  // Seconds before a reward popup offers "No thanks".
  float noThanksDelay = 1.5f;
};

}  // namespace Orvo
