/*
 * Opens a window, picks a renderer for it and runs each frame through one fixed sequence. Create
 * starts SDL video, chooses where the window goes, then tries a hardware renderer and after it a
 * software one; the destructor undoes this in reverse. SyncSize turns the renderer's output size
 * into the box the game draws in, and gives that box to the draw target and the render pipeline.
 * RenderFrame calls it first, so a resize takes effect before the bars and cameras are drawn.
 */
#include "engine/render/backend/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/backend/letterbox.h"
#include "engine/render/backend/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

// The window manager's frame (title bar and borders) a first window leaves room for: a
// new window cannot know its frame before it is shown.
constexpr int kFrameGuess = 48;
// How much of a remembered window's top edge must be on a display to be dragged back.
constexpr int kGrip = 100;

SDL_Window* Native(void* window) { return static_cast<SDL_Window*>(window); }

// Clamps before scaling, so out-of-range channels cannot wrap, and adds a half so the cast rounds
// to nearest: 0.5 gives 127.5 + 0.5, stored as 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

RectInt UsableBounds(int display) {
  SDL_Rect r{};
  // The second query runs only if the first fails: the area free of taskbars is preferred, then
  // the whole display, then a fixed size when SDL reports neither.
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0) return {0, 0, 1280, 720};
  return {r.x, r.y, r.w, r.h};
}

// A remembered window goes back where it was when some display still shows it.
bool RememberedFits(const RectInt& window) {
  // SDL returns a negative count on failure; the loop then never runs and the remembered place is
  // rejected.
  const int displays = SDL_GetNumVideoDisplays();
  for (int d = 0; d < displays; ++d)
    if (Letterbox::StillFits(window, UsableBounds(d), kGrip)) return true;
  return false;
}

}  // namespace

bool WindowBackend::DisplayAvailable(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool visible = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
  // The driver's name is copied into the message here, before the subsystem that owns it is shut
  // down.
  if (!visible && why) *why = std::string("the video driver '") + (driver ? driver : "") + "' shows nothing";
  // SDL counts subsystem starts, so this balances only the start above and leaves video running
  // for anyone else who started it.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return visible;
}

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options, std::string* error) {
  // Call this before any clean-up: SDL keeps one current error, which later SDL calls may replace.
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start video");
  const RectInt usable = UsableBounds(0);
  RectInt place;
  bool centred = false;
  // A remembered place wins over a requested size, and a requested size counts only when both
  // width and height are given.
  if (options.remembered && RememberedFits(*options.remembered)) {
    place = *options.remembered;
  } else if (options.width && options.height) {
    place = {0, 0, *options.width, *options.height};
    centred = true;
  } else {
    place = Letterbox::FirstWindow(usable, options.aspectWidth, options.aspectHeight, kFrameGuess);
  }
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                 (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A window manager puts a new window's frame where it was asked to, so a place is the
  // frame's corner and the inside's size.
  const int x = centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.x;
  const int y = centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.y;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, place.width, place.height, flags);
  if (!window) {
    auto r = fail("cannot create window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return r;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
  bool accelerated = renderer != nullptr;
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    auto r = fail("cannot create renderer");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return r;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::unique_ptr<WindowBackend> backend(new WindowBackend());
  backend->window_ = window;
  backend->renderer_ = renderer;
  backend->accelerated_ = accelerated;
  // Asking for vsync does not guarantee it, so the renderer's own report decides. The software
  // fallback is created without the flag and counts as not waiting.
  backend->vsync_ = accelerated && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  backend->aspectWidth_ = options.aspectWidth;
  backend->aspectHeight_ = options.aspectHeight;
  backend->barColor_ = options.barColor;
  // Seeds the windowed placement, because RememberWindowed records nothing while the window starts
  // out fullscreen.
  backend->windowed_ = place;
  backend->target_ = std::make_unique<SdlDrawTarget>(renderer, false);
  // Needs the window, renderer, target and aspect set above. The stored drawable size is still
  // zero, so this first call works out the box before any frame is drawn.
  backend->SyncSize();
  return backend;
}

WindowBackend::~WindowBackend() {
  // The target frees its SDL objects through the renderer, so it must go first, then the renderer,
  // then the window it draws to.
  target_.reset();
  if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
  if (window_) SDL_DestroyWindow(Native(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DrawTarget& WindowBackend::target() { return *target_; }

void WindowBackend::RememberWindowed() {
  const Uint32 flags = SDL_GetWindowFlags(Native(window_));
  // In these states the position and size are not the ones to restore, so the last ordinary
  // placement is kept.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
    return;
  RectInt r;
  SDL_GetWindowPosition(Native(window_), &r.x, &r.y);
  SDL_GetWindowSize(Native(window_), &r.width, &r.height);
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(Native(window_), &top, &left, nullptr, nullptr) == 0) {
    // SDL reports the inside's corner, while Create expects the frame's. With a left border of 8
    // and a top of 30, an inside at (108, 130) is stored as (100, 100). Without this the window
    // would creep at each restart.
    r.x -= left;
    r.y -= top;
  }
  if (!r.empty()) windowed_ = r;
}

bool WindowBackend::SyncSize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(renderer_), &w, &h);
  SDL_GetWindowSize(Native(window_), &pw, &ph);
  // An output 1080 pixels wide over a window of 540 points gives 2. A zero window size gives 1
  // rather than a division by zero.
  pixelScale_ = {pw > 0 ? static_cast<float>(w) / pw : 1.0f, ph > 0 ? static_cast<float>(h) / ph : 1.0f};
  // Comes before the early return so that moving the window without resizing it is still recorded.
  RememberWindowed();
  if (w == drawableWidth_ && h == drawableHeight_) return false;
  drawableWidth_ = w;
  drawableHeight_ = h;
  const RectInt box = Letterbox::Fit(w, h, aspectWidth_, aspectHeight_);
  const bool changed = box != box_;
  box_ = box;
  target_->SetViewport(box_);
  if (changed) RenderPipeline::Instance().SetScreenSize(box_.width, box_.height);
  return changed;
}

void WindowBackend::RenderFrame() {
  SyncSize();
  auto* renderer = static_cast<SDL_Renderer*>(renderer_);
  if (box_.width < drawableWidth_ || box_.height < drawableHeight_) {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, Byte(barColor_.r), Byte(barColor_.g), Byte(barColor_.b), 255);
    SDL_RenderClear(renderer);
    // The bar clear changed the renderer's viewport and clip directly, so the target has to put
    // its box back before the cameras draw.
    target_->SetViewport(box_);
  }
  // On the GPU every draw is cheap and reading the picture back is not.
  if (!accelerated_) target_->BeginFrame();
  RenderPipeline::Instance().Render(*target_);
  if (!accelerated_) target_->EndFrame();
  target_->CollectTextures();
  Present();
}

void WindowBackend::Present() { SDL_RenderPresent(static_cast<SDL_Renderer*>(renderer_)); }

void WindowBackend::SetTitle(const std::string& title) { SDL_SetWindowTitle(Native(window_), title.c_str()); }

void WindowBackend::SetIcon(const Texture& picture) {
  if (picture.width() <= 0 || picture.height() <= 0) return;
  // The surface borrows the texture's pixels rather than copying them, so they must outlive it.
  // Rows are tightly packed at four bytes a pixel, with red in the lowest byte of each 32-bit
  // value.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels().data()),
                                                            picture.width(), picture.height(), 32,
                                                            picture.width() * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return;
  SDL_SetWindowIcon(Native(window_), surface);
  // SDL keeps its own copy of the icon, and freeing a surface made from borrowed pixels leaves
  // those pixels alone.
  SDL_FreeSurface(surface);
}

bool WindowBackend::fullscreen() const {
  return (SDL_GetWindowFlags(Native(window_)) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowBackend::ToggleFullscreen() {
  // Must happen before the switch, while the window still has its ordinary place and size.
  if (!fullscreen()) RememberWindowed();
  SDL_SetWindowFullscreen(Native(window_), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

RectInt WindowBackend::windowedPlacement() const { return windowed_; }

int WindowBackend::refreshRate() const {
  SDL_DisplayMode mode{};
  // A refresh rate of 0 means SDL does not know it, so the window's own mode, then its display's
  // current mode, must report a positive rate to be used.
  if (SDL_GetWindowDisplayMode(Native(window_), &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = SDL_GetWindowDisplayIndex(Native(window_));
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

uint32_t WindowBackend::windowId() const { return SDL_GetWindowID(Native(window_)); }

}  // namespace Engine
