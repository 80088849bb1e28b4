#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_target.h"

namespace Engine {

class SdlDrawTarget;
class Texture;

struct WindowOptions {
  std::string title = "Sticker Book";
  // The game's shape: every window shows it boxed at this aspect.
  int aspectWidth = 540;
  int aspectHeight = 1170;
  // The window's size in screen points; none: as tall as the display's usable area allows.
  std::optional<int> width;
  std::optional<int> height;
  // Where the window was last time (points); used when it still fits on a display.
  std::optional<RectInt> remembered;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  // What the bars beside or above and below the game show.
  Color barColor{0.93f, 0.91f, 0.87f, 1};
};

// The game's window: an SDL window with an accelerated renderer, or SDL's software one
// where no accelerated renderer exists. The game draws into a box of its own aspect in the
// middle of the window, in drawable pixels (more than points on a high-density screen);
// the rest is bars. Masks here clip by the mask's screen rectangle rather than its alpha,
// which would need a read-back from the GPU every frame.
class WindowBackend {
 public:
  // Whether a display can show a window; when not, `why` says what was found. SDL's
  // invisible drivers (dummy, offscreen) do not count: a window nobody sees is no window.
  static bool DisplayAvailable(std::string* why);
  // Null (and `error` set) when no window can be made.
  static std::unique_ptr<WindowBackend> Create(const WindowOptions& options, std::string* error);
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  DrawTarget& target();
  // The game's box in drawable pixels, within the window's drawable area.
  RectInt box() const { return box_; }
  int width() const { return box_.width; }
  int height() const { return box_.height; }
  // Drawable pixels per window point (2 on a doubled screen).
  Vector2 pixelScale() const { return pixelScale_; }
  bool accelerated() const { return accelerated_; }
  // Picks up a resize of the window and passes the box on as the screen size; true if the
  // box changed.
  bool SyncSize();
  // Draws the bars, then every camera and overlay into the box, then shows the frame.
  void RenderFrame();
  void Present();
  void SetTitle(const std::string& title);
  // The window's icon, from a square picture.
  void SetIcon(const Texture& picture);
  void ToggleFullscreen();
  bool fullscreen() const;
  // The window's place and size in points when not fullscreen, for next time.
  RectInt windowedPlacement() const;
  // Frames a second the window's display shows; 60 when it does not say.
  int refreshRate() const;
  // Whether showing a frame waits for the display, so the loop needs no cap of its own.
  bool vsyncHonoured() const { return vsync_; }
  // For routing window events: the SDL window id and the SDL_Window*.
  uint32_t windowId() const;
  void* nativeWindow() const { return window_; }

 private:
  WindowBackend() = default;
  void RememberWindowed();

  void* window_ = nullptr;
  void* renderer_ = nullptr;
  std::unique_ptr<SdlDrawTarget> target_;
  int aspectWidth_ = 540;
  int aspectHeight_ = 1170;
  Color barColor_;
  RectInt box_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  Vector2 pixelScale_{1, 1};
  RectInt windowed_;
  bool accelerated_ = false;
  bool vsync_ = false;
};

}  // namespace Engine
