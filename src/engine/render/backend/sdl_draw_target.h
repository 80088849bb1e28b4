#pragma once
#include <memory>

#include "engine/render/draw_target.h"

namespace Engine {

// A DrawTarget over an SDL_Renderer. Every draw is one SDL_RenderGeometry call; textures
// are uploaded from their pixels on first use and again when their version changes, and
// dropped once the texture is gone. Clear fills the clip rectangle when one is set.
// With exact layers, masks render through off-screen layers read back to the CPU (right
// for any renderer, quick for software ones); without, PushLayer answers false and masks
// fall back to clipping by their screen rectangle.
//
// Between BeginFrame and EndFrame, draws that repeat the last frame's from its start are
// not drawn again: the picture they made was kept when the frames first differed, and is
// copied back in their place, so a frame costs only the draws from its first change on.
// Clears and draws are compared whole (texture and its version, vertices, clip, blend);
// reading pixels or opening a layer ends the comparison for the rest of the frame.
class SdlDrawTarget : public DrawTarget {
 public:
  // `sdlRenderer` is an SDL_Renderer* that must outlive this target.
  SdlDrawTarget(void* sdlRenderer, bool exactLayers);
  ~SdlDrawTarget() override;
  SdlDrawTarget(const SdlDrawTarget&) = delete;
  SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

  int width() const override;
  int height() const override;
  void Clear(Color color) override;
  void DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices, std::span<const int> indices,
                    BlendMode blend = BlendMode::Alpha) override;
  void SetClip(std::optional<RectInt> clip) override;
  std::optional<RectInt> clip() const override;
  bool PushLayer() override;
  void PopLayer(std::span<const uint8_t> coverage, bool invert) override;
  std::vector<uint8_t> PopLayerAlpha() override;
  std::shared_ptr<Texture> ReadPixels(std::optional<RectInt> rect = {}) override;

  // Draws into `box` of the renderer's output only, as if it were the whole target: sizes,
  // clips, clears and reads are all within the box. None: the whole output.
  void SetViewport(std::optional<RectInt> box);
  std::optional<RectInt> viewport() const;

  bool exactLayers() const;
  void SetExactLayers(bool exact);
  // Hands queued drawing to the renderer's output.
  void Flush();
  void BeginFrame();
  void EndFrame();
  // How many clears and draws of the last frame went to the renderer (a kept picture
  // copied back counts as one).
  size_t drawnLastFrame() const;
  // Frees uploads whose texture has been destroyed.
  void CollectTextures();
  size_t uploadedTextureCount() const;
  void* nativeRenderer() const;

 protected:
  SdlDrawTarget();
  void Attach(void* sdlRenderer, bool exactLayers);
  // Frees every SDL object this target made; call before destroying the renderer.
  void Detach();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
