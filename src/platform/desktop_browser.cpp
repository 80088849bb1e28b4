/*
 * Hands an already checked link to SDL and logs SDL's reason when that fails.
 */
#include "platform/desktop_browser.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace Platform {

bool DesktopBrowser::Launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Engine::Log::Warning(std::string("browser: could not open a link: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace Platform
