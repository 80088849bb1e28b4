#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw_target.h"
#include "platform/date_time.h"

namespace Engine {
class Texture;
}

namespace Sticker {

// The plain steps of a picture capture: the file's name, the frame's rectangle to grab and
// the quarter turn that sets a landscape picture upright.
class CapturePicture {
 public:
  static constexpr size_t MaxTitleLength = 64;
  static constexpr const char* FallbackTitle = "picture";

  // The title as it may stand in a file name: letters, digits, spaces, "_" and "-" only,
  // at most MaxTitleLength characters, FallbackTitle when nothing is left.
  static std::string SafeTitle(std::string_view title);
  // "{title}_{yyyy-MM-dd_HH-mm-ss}.png" with the safe title and the local wall-clock time.
  static std::string FileName(std::string_view title, const Platform::DateTime& local);
  // The whole pixels between two screen points, inside a frame of that size; empty when
  // they miss it.
  static Engine::RectInt GrabRect(Engine::Vector2 min, Engine::Vector2 max, int frameWidth, int frameHeight);
  // The image turned a quarter anticlockwise, undoing the board's quarter turn to the right:
  // a w x h image becomes h x w, its left column the bottom row.
  static std::shared_ptr<Engine::Texture> TurnUpright(const Engine::Texture& image);
};

}  // namespace Sticker
