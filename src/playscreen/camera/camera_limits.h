#pragma once
#include <limits>

#include "engine/core/math.h"

namespace Sticker {

// How far the board camera may move and zoom out so that it never shows more than the
// picture (plus its side padding). The HUD bars, the banner reserve and the screen's insets
// cover part of the view; the picture may slide under them up to its edge.
struct CameraLimits {
  // What the limits depend on. Heights are world units at the camera's current size.
  struct Inputs {
    Engine::Bounds boundary;  // the picture's outline
    float paddingX = 0;       // room allowed beyond the left and right edges
    float orthoSize = 0;
    float aspect = 1;  // width / height
    float top = 0;     // bars at the top: the picture's top edge may sink below them
    float bottom = 0;  // bars and the tray at the bottom
    float banner = 0;
    float topInset = 0;
    float bottomInset = 0;
    float zoomOutMin = 0;
    // A finished picture is looked at whole: the view may grow past its sides (or its top
    // and bottom) until all of it shows, and is kept where all of it stays in view.
    bool wholePicture = false;
  };

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The allowed range of the camera's centre; open until the picture is known.
  float xMin = -kInfinity, xMax = kInfinity, yMin = -kInfinity, yMax = kInfinity;
  // The largest orthographic size; never below the inputs' zoomOutMin.
  float zoomOutMax = kInfinity;
  bool wholePicture = false;

  // The bars and insets are fixed shares of the screen, so the zoom-out limit is the size at
  // which the picture exactly fills the room they leave (or the width, when the width runs
  // out first). It does not depend on the current zoom, so zooming out never creeps.
  static CameraLimits Compute(const Inputs& in);

  // x is raised to xMin and then lowered to xMax, y likewise: when the view is larger than
  // the room (an inverted range) the upper bound wins, except for a whole picture, where any
  // centre between the bounds keeps all of the picture in view. z is kept.
  Engine::Vector3 Clamp(Engine::Vector3 position) const;
};

}  // namespace Sticker
