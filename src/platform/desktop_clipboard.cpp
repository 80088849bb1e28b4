/*
 * Copies text to and from SDL's clipboard.
 */
#include "platform/desktop_clipboard.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace Platform {

bool DesktopClipboard::SetText(std::string_view text) {
  // The copy supplies the terminating NUL that a string_view may lack.
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    Engine::Log::Warning(std::string("clipboard: could not copy: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string DesktopClipboard::GetText() const {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string result(text);
  // SDL's buffer belongs to the caller and must be released with SDL_free.
  SDL_free(text);
  return result;
}

}  // namespace Platform
