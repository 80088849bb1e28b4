/*
 * Turns queued SDL events into keyboard and pointer input, and into flags the caller acts on:
 * quit, pause, redraw and fullscreen. Poll drains the whole queue in one call, feeding input as it
 * goes and gathering the flags in its result. The pause, hidden and mouse-button states persist
 * between calls, so a change is recognised even when its two halves arrive in different polls.
 */
#include "engine/host/event_pump.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/keyboard.h"

namespace Engine {

namespace {
// Touch pointers are numbered after the mouse's pointer 0.
int TouchId(SDL_FingerID id) { return 1 + static_cast<int>(id & 0xffff); }

// Keys that mean the same to the game share one value, such as Android's back button and
// Backspace. Unlisted codes become Unknown.
Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_F11: return Key::F11;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    // '+' shares its key with '=' on most layouts.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_q: return Key::Q;
    default: return Key::Unknown;
  }
}
}  // namespace

// Passing null leaves the event in the queue, so the next Poll still receives it.
void EventPump::WaitForEvents(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

PumpResult EventPump::Poll() {
  PumpResult result;
  int w = 0, h = 0;
  SDL_Window* window = SDL_GetWindowFromID(windowId_);
  // The size scales finger positions below. Without a window it stays 0 by 0.
  if (window) SDL_GetWindowSize(window, &w, &h);
  auto setPaused = [&](bool paused) {
    // Minimizing may raise both a minimized and a hidden event; only the first one changes the
    // state and gets reported.
    if (paused == paused_) return;
    paused_ = paused;
    result.pauseChanged = true;
    result.paused = paused;
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Set for every event taken from the queue, including those ignored below.
    result.activity = true;
    switch (e.type) {
      case SDL_QUIT: result.quit = true; break;
      case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
      case SDL_WINDOWEVENT:
        // Events of other windows must not pause, redraw or quit this one.
        if (e.window.windowID != windowId_) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            setPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            hidden_ = false;
            setPaused(false);
            result.exposed = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: result.exposed = true; break;
          case SDL_WINDOWEVENT_CLOSE: result.quit = true; break;
          default: break;
        }
        break;
      case SDL_KEYDOWN: {
        const SDL_Keymod mods = static_cast<SDL_Keymod>(e.key.keysym.mod);
        const Key key = KeyOf(e.key.keysym.sym);
        const bool alt = (mods & KMOD_ALT) != 0;
        // Fullscreen is the window's business; the game never sees those keys.
        if (key == Key::F11 || (key == Key::Enter && alt)) {
          // Holding the key sends repeats, which would otherwise request the toggle again and
          // again.
          if (!e.key.repeat) result.toggleFullscreen = true;
          break;
        }
        if (key != Key::Unknown) Keyboard::FeedDown({key, (mods & KMOD_CTRL) != 0, alt, (mods & KMOD_SHIFT) != 0});
        break;
      }
      case SDL_KEYUP: Keyboard::FeedUp(KeyOf(e.key.keysym.sym)); break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events under this id. The finger cases already
        // handle them, so accepting both would feed one touch as two pointers.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        Input::FeedPointerDown(0, Map(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::FeedPointerMove(0, Map(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only if its press was fed as pointer 0, so each up follows a down.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        Input::FeedPointerUp(0, Map(e.button.x, e.button.y));
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        // preciseY keeps the fractional steps of smooth wheels and touchpads. The cursor position
        // is asked for separately.
        Input::FeedWheel(e.wheel.preciseY, Map(mx, my));
        break;
      }
      case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window: x 0.25 in a window 800 wide
        // becomes 200 before mapping.
        Input::FeedPointerDown(TouchId(e.tfinger.fingerId), Map(e.tfinger.x * w, e.tfinger.y * h));
        break;
      case SDL_FINGERMOTION:
        Input::FeedPointerMove(TouchId(e.tfinger.fingerId), Map(e.tfinger.x * w, e.tfinger.y * h));
        break;
      case SDL_FINGERUP:
        Input::FeedPointerUp(TouchId(e.tfinger.fingerId), Map(e.tfinger.x * w, e.tfinger.y * h));
        break;
      default: break;
    }
  }
  return result;
}

}  // namespace Engine
