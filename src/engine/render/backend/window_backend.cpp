/*
 * Opens an SDL window with a renderer and drives one frame at a time through the render pipeline.
 * Create builds video, window, renderer and draw target in that order, undoing the earlier steps
 * when a later one fails, and the destructor releases them in reverse. RenderFrame first passes on
 * the current output size, then draws, frees stale uploads and presents.
 */
#include "engine/render/backend/window_backend.h"

#include <SDL.h>

#include "engine/render/backend/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"

namespace Engine {

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start video");
  Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    // The message is built before the cleanup, since further SDL calls could replace the text
    // SDL_GetError returns.
    auto r = fail("cannot create window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return r;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
  bool accelerated = renderer != nullptr;
  // Reached only when the accelerated attempt failed; accelerated was settled beforehand, so it
  // stays false for this renderer.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    auto r = fail("cannot create renderer");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return r;
  }
  std::unique_ptr<WindowBackend> backend(new WindowBackend());
  backend->window_ = window;
  backend->renderer_ = renderer;
  backend->accelerated_ = accelerated;
  backend->target_ = std::make_unique<SdlDrawTarget>(renderer, false);
  // The stored size starts at 0 by 0, so this first call sees a change and gives the pipeline its
  // screen size before any frame.
  backend->SyncSize();
  return backend;
}

WindowBackend::~WindowBackend() {
  // The target frees its SDL objects through the renderer, so it must go first.
  target_.reset();
  if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DrawTarget& WindowBackend::target() { return *target_; }

bool WindowBackend::SyncSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(renderer_), &w, &h);
  bool changed = w != width_ || h != height_;
  width_ = w;
  height_ = h;
  if (changed) RenderPipeline::Instance().SetScreenSize(w, h);
  return changed;
}

void WindowBackend::RenderFrame() {
  // Done before drawing so that cameras without a target texture map to the size the window has
  // now.
  SyncSize();
  RenderPipeline::Instance().Render(*target_);
  target_->CollectTextures();
  Present();
}

void WindowBackend::Present() { SDL_RenderPresent(static_cast<SDL_Renderer*>(renderer_)); }

void WindowBackend::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

uint32_t WindowBackend::windowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(window_)); }

}  // namespace Engine
