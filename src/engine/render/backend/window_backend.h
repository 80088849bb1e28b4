#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class DrawTarget;
class SdlDrawTarget;

struct WindowOptions {
  std::string title = "Sticker Book";
  int width = 720;
  int height = 1280;
  bool resizable = true;
  bool vsync = true;
};

// The game's window: an SDL window with an accelerated renderer, or SDL's software one
// where no accelerated renderer exists. Masks here clip by the mask's screen rectangle
// rather than its alpha, which would need a read-back from the GPU every frame.
class WindowBackend {
 public:
  // Null (and `error` set) when no window can be made.
  static std::unique_ptr<WindowBackend> Create(const WindowOptions& options, std::string* error);
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  DrawTarget& target();
  // Drawable size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  bool accelerated() const { return accelerated_; }
  // Picks up a resize of the window and passes it on as the screen size; true if it changed.
  bool SyncSize();
  // Draws every camera and overlay, then shows the frame.
  void RenderFrame();
  void Present();
  void SetTitle(const std::string& title);
  // For routing window events: the SDL window id and the SDL_Window*.
  uint32_t windowId() const;
  void* nativeWindow() const { return window_; }

 private:
  WindowBackend() = default;
  void* window_ = nullptr;
  void* renderer_ = nullptr;
  std::unique_ptr<SdlDrawTarget> target_;
  int width_ = 0;
  int height_ = 0;
  bool accelerated_ = false;
};

}  // namespace Engine
