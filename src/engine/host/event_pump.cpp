/*
 * Drains SDL's event queue once per call and sorts it two ways: pointer and wheel events are fed
 * to Input in drawable pixels, while quit and pause changes are gathered into the returned result.
 * paused_ and mouseDown_ carry over between polls.
 */
#include "engine/host/event_pump.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace Engine {

namespace {
// Touch pointers are numbered after the mouse's pointer 0.
int TouchId(SDL_FingerID id) { return 1 + static_cast<int>(id & 0xffff); }
}  // namespace

PumpResult EventPump::Poll() {
  PumpResult result;
  int w = 0, h = 0;
  SDL_Window* window = SDL_GetWindowFromID(windowId_);
  if (window) SDL_GetWindowSize(window, &w, &h);
  auto setPaused = [&](bool paused) {
    // Repeated notices are swallowed. If the app pauses and resumes within one poll, pauseChanged
    // is true and paused holds the final false.
    if (paused == paused_) return;
    paused_ = paused;
    result.pauseChanged = true;
    result.paused = paused;
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: result.quit = true; break;
      case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != windowId_) break;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) setPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) setPaused(false);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) result.quit = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; the finger cases already feed
        // them, so they would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        Input::FeedPointerDown(0, {e.button.x * scaleX_, e.button.y * scaleY_});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::FeedPointerMove(0, {e.motion.x * scaleX_, e.motion.y * scaleY_});
        break;
      case SDL_MOUSEBUTTONUP:
        // Without a press seen here there is nothing to release.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        Input::FeedPointerUp(0, {e.button.x * scaleX_, e.button.y * scaleY_});
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        Input::FeedWheel(e.wheel.preciseY, {mx * scaleX_, my * scaleY_});
        break;
      }
      case SDL_FINGERDOWN:
        // Finger coordinates are fractions of the window: 0.5 across an 800-point window at scale
        // 2 is pixel 800.
        Input::FeedPointerDown(TouchId(e.tfinger.fingerId), {e.tfinger.x * w * scaleX_, e.tfinger.y * h * scaleY_});
        break;
      case SDL_FINGERMOTION:
        Input::FeedPointerMove(TouchId(e.tfinger.fingerId), {e.tfinger.x * w * scaleX_, e.tfinger.y * h * scaleY_});
        break;
      case SDL_FINGERUP:
        Input::FeedPointerUp(TouchId(e.tfinger.fingerId), {e.tfinger.x * w * scaleX_, e.tfinger.y * h * scaleY_});
        break;
      default: break;
    }
  }
  return result;
}

}  // namespace Engine
