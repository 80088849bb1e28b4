#pragma once
#include <memory>

#include "engine/render/backend/sdl_draw_target.h"

namespace Engine {

class Texture;

// An SDL software renderer drawing into an RGBA surface of its own: no window or video
// subsystem needed. Masks are exact here.
class SoftwareTarget : public SdlDrawTarget {
 public:
  SoftwareTarget(int width, int height);
  ~SoftwareTarget() override;
  bool valid() const { return surface_ != nullptr; }
  // The picture drawn so far.
  std::shared_ptr<Texture> Capture();
  // Copies the picture into a texture of the same size (bumping its version).
  void CopyTo(Texture& texture);

 private:
  void* surface_ = nullptr;
};

}  // namespace Engine
