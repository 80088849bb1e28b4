#include "engine/render/backend/headless_backend.h"

#include <algorithm>

#include "engine/render/backend/software_target.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/texture.h"

namespace Engine {

HeadlessBackend::HeadlessBackend(int width, int height) : width_(0), height_(0) { Resize(width, height); }

HeadlessBackend::~HeadlessBackend() = default;

DrawTarget& HeadlessBackend::target() { return *target_; }

void HeadlessBackend::Resize(int width, int height) {
  // Sizes below 1 become 1, so Resize(0, -5) gives a 1 by 1 frame.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // The old target and its picture are freed here, so a reference taken earlier from target() must
  // not be used after a resize.
  target_ = std::make_unique<SoftwareTarget>(width_, height_);
  RenderPipeline::Instance().SetScreenSize(width_, height_);
}

// Drops the uploads of textures gone since, as the window does each frame: a run that takes a
// picture every frame would otherwise keep every texture it ever drew.
void HeadlessBackend::Render() {
  target_->BeginFrame();
  RenderPipeline::Instance().Render(*target_);
  target_->EndFrame();
  target_->CollectTextures();
}

std::shared_ptr<Texture> HeadlessBackend::Capture() { return target_->Capture(); }

bool HeadlessBackend::SavePNG(const std::filesystem::path& path, std::string* error) {
  auto frame = Capture();
  if (!frame) {
    if (error) *error = "no frame to save";
    return false;
  }
  frame->MakeOpaque();
  return frame->SavePNG(path, error);
}

}  // namespace Engine
