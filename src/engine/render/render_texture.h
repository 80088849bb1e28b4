#pragma once
#include "engine/render/texture.h"

namespace Engine {

// A texture cameras can draw into (Camera::SetTargetTexture or RenderPipeline::RenderToTexture);
// its pixels hold the last picture drawn and can be read back or drawn like any texture.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height) : Texture(width, height) {}
};

}  // namespace Engine
