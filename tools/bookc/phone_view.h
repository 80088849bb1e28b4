#pragma once

namespace Bookc {

// A phone's screen in pixels.
struct PhoneScreen {
  int width = 0, height = 0;
};

// How the game frames a page on a phone's screen, worked out from the game's own camera
// limits and HUD layout (a screen with no notch and no banner): at the level's start, with
// the counter's bar above and the tray below, and in the win's finishing view, with the HUD
// gone. Page sizes are picture pixels; the camera's numbers are world units.
class PhoneView {
 public:
  // The sidecar's camera: where the level starts and at what size (0: the game's default).
  struct StartCamera {
    double x = 0, y = 0, orthoSize = 0;
  };

  static PhoneView AtStart(double pageWidth, double pageHeight, PhoneScreen screen, StartCamera camera);
  static PhoneView AtFinish(double pageWidth, double pageHeight, PhoneScreen screen);

  double orthoSize() const { return orthoSize_; }
  // Screen pixels per picture pixel.
  double scale() const { return scale_; }
  // Picture pixels of the page out of the open part of the view (between the bars), across
  // and down; nothing when the page shows whole.
  double hiddenAcross() const { return hiddenAcross_; }
  double hiddenDown() const { return hiddenDown_; }
  // Whole to within a pixel.
  bool ShowsWhole() const { return hiddenAcross_ < 1 && hiddenDown_ < 1; }

 private:
  PhoneView(double pageWidth, double pageHeight, PhoneScreen screen, bool hud, StartCamera camera);

  double orthoSize_ = 0, scale_ = 0, hiddenAcross_ = 0, hiddenDown_ = 0;
};

}  // namespace Bookc
