#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/texture_variants.h"

namespace Engine {

class Camera;
class DrawTarget;
class Renderer;
class RenderTexture;
class SoftwareTarget;
class Texture;

// Draws the world. One per process; tests call Reset(). It draws only when asked: the
// window draws once a frame, headless runs only when a picture is wanted.
//
// Each enabled camera draws in order of depth. A camera with a target texture draws into
// it; the others draw into the target given to Render. A camera draws every enabled renderer
// whose object's layer is in its culling mask, sorted by sorting group, then sorting layer,
// then order, then distance (farther first), then creation order. Screen-space overlays
// (the UI's canvases) follow after all cameras.
class RenderPipeline {
 public:
  static RenderPipeline& Instance();
  static void Reset();
  ~RenderPipeline();

  // Draws one frame into `target`, which is the screen: its size becomes the screen size.
  void Render(DrawTarget& target);
  // Draws just this camera, at its pixel rect within `target`.
  void RenderCamera(DrawTarget& target, const Camera& camera);
  // Draws the camera into the texture (whatever the camera's own target is).
  void RenderToTexture(const Camera& camera, RenderTexture& texture);
  // A copy of a render texture's current picture.
  std::shared_ptr<Texture> ReadPixels(const RenderTexture& texture) const;
  // A copy of what a target shows, or null when it cannot be read back.
  std::shared_ptr<Texture> ReadPixels(DrawTarget& target) const;

  // Drawn after all cameras, lowest sortOrder first (ties in the order added), until the
  // subscription is dropped.
  [[nodiscard]] Subscription AddOverlay(int sortOrder, std::function<void(DrawTarget&)> draw);
  // Drawn by `camera` in among its renderers as if it were a renderer at this sorting layer
  // index and order, in front of renderers it ties with. A null camera stands for
  // whichever camera is Camera::main() at the time.
  [[nodiscard]] Subscription AddCameraPass(const Camera* camera, int sortingLayerIndex, int sortingOrder,
                                           std::function<void(DrawTarget&, const Camera&)> draw);

  // The size cameras without a target texture convert screen points with.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // The renderers `camera` draws, in drawing order.
  std::vector<const Renderer*> DrawOrder(const Camera& camera) const;
  // How many times Render has run.
  uint64_t renderCount() const { return renderCount_; }
  TextureVariants& variants() { return variants_; }

 private:
  RenderPipeline();
  struct Overlay {
    uint64_t id;
    int sortOrder;
    std::shared_ptr<std::function<void(DrawTarget&)>> draw;
  };
  struct CameraPass {
    uint64_t id;
    const Camera* camera;
    int layer;
    int order;
    uint64_t sequence;
    std::shared_ptr<std::function<void(DrawTarget&, const Camera&)>> draw;
  };
  struct Hooks {
    std::vector<Overlay> overlays;
    std::vector<CameraPass> passes;
    uint64_t nextId = 1;
  };
  struct Leaf;
  std::vector<Leaf> Sorted(const Camera& camera) const;

  std::shared_ptr<Hooks> hooks_ = std::make_shared<Hooks>();
  TextureVariants variants_;
  std::map<std::pair<int, int>, std::unique_ptr<SoftwareTarget>> textureTargets_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  uint64_t renderCount_ = 0;
};

}  // namespace Engine
