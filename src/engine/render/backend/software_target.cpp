/*
 * Draws into a memory surface through SDL's software renderer and copies the finished pixels out
 * as textures. The constructor builds the surface, then a renderer over it, and attaches that to
 * the base class, which does the drawing; the destructor takes them down in reverse. Capture makes
 * a texture of the surface's size and leaves the copying to CopyTo.
 */
#include "engine/render/backend/software_target.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace Engine {

SoftwareTarget::SoftwareTarget(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                        SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    Log::Error(std::string("cannot create surface: ") + SDL_GetError());
    return;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("cannot create software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return;
  }
  // Set only once both objects exist, so after either failure valid() is false and CopyTo and
  // Capture give up early.
  surface_ = surface;
  Attach(renderer, true);
}

SoftwareTarget::~SoftwareTarget() {
  auto* renderer = static_cast<SDL_Renderer*>(nativeRenderer());
  Detach();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
}

void SoftwareTarget::CopyTo(Texture& texture) {
  auto* s = static_cast<SDL_Surface*>(surface_);
  if (!s || texture.width() != s->w || texture.height() != s->h) return;
  // SDL may still hold queued draw calls; without this the copy could miss the latest ones.
  Flush();
  SDL_LockSurface(s);
  auto& px = texture.mutablePixels();
  // Copied row by row because the surface's pitch is in bytes and may be wider than w * 4.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * s->w, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
}

std::shared_ptr<Texture> SoftwareTarget::Capture() {
  auto* s = static_cast<SDL_Surface*>(surface_);
  if (!s) return nullptr;
  auto out = std::make_shared<Texture>(s->w, s->h);
  CopyTo(*out);
  return out;
}

}  // namespace Engine
