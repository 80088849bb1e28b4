/*
 * Draws a frame: cameras with a target texture first, then screen cameras by depth, then overlays.
 * For each camera, Sorted builds a tree of sorting groups, renderers and camera passes and
 * flattens it into a list from back to front, which RenderCamera walks, sending masked renderers
 * through the mask compositor in runs. The clip is shared state on the target, so it is set again
 * after code that may have changed it. Overlays and passes live in hooks_, which their
 * subscriptions refer to weakly.
 */
#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/backend/software_target.h"
#include "engine/render/camera.h"
#include "engine/render/draw_target.h"
#include "engine/render/mask_compositor.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"

namespace Engine {

namespace {
std::unique_ptr<RenderPipeline>& Slot() {
  static std::unique_ptr<RenderPipeline> pipeline;
  return pipeline;
}

bool InLoadedScene(const GameObject* go) { return go->scene() && go->scene()->isLoaded(); }

// A NaN would compare as neither nearer nor farther than anything, which breaks the consistent
// ordering std::sort needs.
float SafeDistance(float d) { return std::isnan(d) ? 0.0f : d; }

// Rounds the edges, not the size, so neighbours still meet: spans 0 to 10.5 and 10.5 to 20 become
// 0 to 11 and 11 to 20.
RectInt Round(Rect r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Keeps a handful of off-screen targets for render textures of different sizes.
constexpr size_t kMaxTextureTargets = 4;
}  // namespace

// A drawable has either renderer or pass set. Both null marks a group node or the root in Sorted.
struct RenderPipeline::Leaf {
  const Renderer* renderer = nullptr;
  const SortingGroup* group = nullptr;
  // Shared, so the function stays alive while it runs even if it removes its own registration.
  std::shared_ptr<std::function<void(DrawTarget&, const Camera&)>> pass;
};

RenderPipeline& RenderPipeline::Instance() {
  auto& p = Slot();
  if (!p) p.reset(new RenderPipeline());
  return *p;
}

// Destroys the old pipeline with its overlays and passes, so references taken from Instance()
// earlier are no longer valid.
void RenderPipeline::Reset() { Slot().reset(new RenderPipeline()); }

RenderPipeline::RenderPipeline() = default;
RenderPipeline::~RenderPipeline() = default;

// Render calls this with its target's size, which replaces a size set by hand.
void RenderPipeline::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(width, 0);
  screenHeight_ = std::max(height, 0);
}

Subscription RenderPipeline::AddOverlay(int sortOrder, std::function<void(DrawTarget&)> draw) {
  uint64_t id = hooks_->nextId++;
  hooks_->overlays.push_back({id, sortOrder, std::make_shared<std::function<void(DrawTarget&)>>(std::move(draw))});
  // A weak pointer lets a subscription outlive the pipeline, for instance after Reset; removal
  // then does nothing.
  std::weak_ptr<Hooks> weak = hooks_;
  return Subscription([weak, id] {
    if (auto h = weak.lock())
      std::erase_if(h->overlays, [id](const Overlay& o) { return o.id == id; });
  });
}

Subscription RenderPipeline::AddCameraPass(const Camera* camera, int sortingLayerIndex, int sortingOrder,
                                           std::function<void(DrawTarget&, const Camera&)> draw) {
  uint64_t id = hooks_->nextId++;
  hooks_->passes.push_back({id, camera, sortingLayerIndex, sortingOrder, Renderer::NextCreationOrder(),
                            std::make_shared<std::function<void(DrawTarget&, const Camera&)>>(std::move(draw))});
  std::weak_ptr<Hooks> weak = hooks_;
  return Subscription([weak, id] {
    if (auto h = weak.lock())
      std::erase_if(h->passes, [id](const CameraPass& p) { return p.id == id; });
  });
}

// Siblings are compared just with each other, so a group's contents stay together. A renderer of
// order 0 inside a group of order 5 draws after an outside renderer of order 3 on the same layer,
// because the group's 5 is what counts there.
std::vector<RenderPipeline::Leaf> RenderPipeline::Sorted(const Camera& camera) const {
  struct Node {
    int layer = 0;
    int order = 0;
    float distance = 0;
    uint64_t sequence = 0;
    Leaf leaf;
    std::vector<size_t> children;
  };
  // Node 0 is the root, the parent of whatever has no group. Links are indices because push_back
  // may move the nodes.
  std::vector<Node> nodes(1);
  std::unordered_map<const SortingGroup*, size_t> groupNodes;
  auto attach = [&](size_t parent, Node node) {
    nodes.push_back(std::move(node));
    nodes[parent].children.push_back(nodes.size() - 1);
    return nodes.size() - 1;
  };
  std::function<size_t(const SortingGroup*)> nodeFor = [&](const SortingGroup* g) -> size_t {
    if (!g) return 0;
    if (auto it = groupNodes.find(g); it != groupNodes.end()) return it->second;
    // Parents are added first by recursion, and groupNodes makes sure a group gets one node
    // however many renderers it holds.
    size_t parent = nodeFor(g->parentGroup());
    Node n;
    n.layer = g->sortingLayerIndex();
    n.order = g->sortingOrder();
    n.distance = SafeDistance(camera.DistanceTo(g->transform()->position()));
    n.sequence = g->creationOrder();
    return groupNodes[g] = attach(parent, std::move(n));
  };

  for (const Renderer* r : Renderer::All()) {
    if (!r->isActiveAndEnabled() || r->IsDestroyRequested() || !r->HasContent()) continue;
    const GameObject* go = r->gameObject();
    if (!camera.Sees(go->layer()) || !InLoadedScene(go)) continue;
    const SortingGroup* group = SortingGroup::Enclosing(*r);
    Node n;
    n.layer = r->sortingLayerIndex();
    n.order = r->sortingOrder();
    n.distance = SafeDistance(camera.DistanceTo(r->transform()->position()));
    n.sequence = r->creationOrder();
    n.leaf.renderer = r;
    n.leaf.group = group;
    attach(nodeFor(group), std::move(n));
  }
  const Camera* mainCamera = Camera::main();
  for (const CameraPass& p : hooks_->passes) {
    // A pass registered with a null camera runs for the main camera alone.
    if (p.camera != &camera && (p.camera || mainCamera != &camera)) continue;
    Node n;
    n.layer = p.layer;
    n.order = p.order;
    // Greater distances draw first, so this puts a pass after the renderers that share its layer
    // and order at the top level.
    n.distance = -FLT_MAX;
    n.sequence = p.sequence;
    n.leaf.pass = p.draw;
    attach(0, std::move(n));
  }

  auto before = [&](size_t a, size_t b) {
    const Node &x = nodes[a], &y = nodes[b];
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.order != y.order) return x.order < y.order;
    if (x.distance != y.distance) return x.distance > y.distance;
    // std::sort does not keep the order of equals, so the sequence settles ties and stops them
    // from swapping between frames.
    return x.sequence < y.sequence;
  };
  std::vector<Leaf> out;
  // Walks depth first, putting a group's sorted contents where the group itself would stand.
  std::function<void(size_t)> flatten = [&](size_t i) {
    auto children = nodes[i].children;
    std::sort(children.begin(), children.end(), before);
    for (size_t c : children) {
      if (nodes[c].leaf.renderer || nodes[c].leaf.pass) out.push_back(nodes[c].leaf);
      else flatten(c);
    }
  };
  flatten(0);
  return out;
}

// Uses the same sort as drawing, with the camera passes left out.
std::vector<const Renderer*> RenderPipeline::DrawOrder(const Camera& camera) const {
  std::vector<const Renderer*> out;
  for (const Leaf& l : Sorted(camera))
    if (l.renderer) out.push_back(l.renderer);
  return out;
}

void RenderPipeline::RenderCamera(DrawTarget& target, const Camera& camera) {
  int w = target.width(), h = target.height();
  std::optional<RectInt> previous = target.clip();
  // A clip already on the target limits the camera too, and is put back at the end.
  RectInt area = RectInt::Intersect(previous.value_or(RectInt{0, 0, w, h}), Round(camera.pixelRectFor(w, h)));
  target.SetClip(area);
  if (camera.clearFlags() == CameraClearFlags::SolidColor) target.Clear(camera.backgroundColor());

  RenderContext context{target, camera.worldToScreenMatrix(w, h), variants_};
  MaskCompositor masks(context, camera, area);
  std::vector<Leaf> leaves = Sorted(camera);
  for (size_t i = 0; i < leaves.size();) {
    const Leaf& leaf = leaves[i];
    if (leaf.pass) {
      (*leaf.pass)(target, camera);
      // The pass may have moved the clip.
      target.SetClip(area);
      ++i;
      continue;
    }
    SpriteMaskInteraction interaction = leaf.renderer->maskInteraction();
    if (interaction == SpriteMaskInteraction::None) {
      leaf.renderer->Draw(context);
      ++i;
      continue;
    }
    // Neighbours shaped the same way share one layer.
    MaskCompositor::MaskSet set = masks.MasksFor(*leaf.renderer, leaf.group);
    // A run ends at a pass or at a renderer with another interaction or mask set. If A and B
    // match, C is unmasked and D matches A, then A and B share a layer and D gets its own, since
    // drawing D early would break the order.
    size_t end = i + 1;
    while (end < leaves.size() && leaves[end].renderer && leaves[end].renderer->maskInteraction() == interaction &&
           masks.MasksFor(*leaves[end].renderer, leaves[end].group) == set)
      ++end;
    masks.Draw(interaction, set, [&] {
      for (size_t k = i; k < end; ++k) leaves[k].renderer->Draw(context);
    });
    i = end;
  }
  target.SetClip(previous);
}

void RenderPipeline::RenderToTexture(const Camera& camera, RenderTexture& texture) {
  if (texture.width() == 0 || texture.height() == 0) return;
  std::pair<int, int> key{texture.width(), texture.height()};
  // Taken out while in use, so a pass that renders another texture gets its own target.
  std::unique_ptr<SoftwareTarget> target = std::move(textureTargets_[key]);
  textureTargets_.erase(key);
  if (!target) target = std::make_unique<SoftwareTarget>(texture.width(), texture.height());
  // The texture keeps its old contents when no usable target can be made.
  if (!target->valid()) return;
  // A pooled target may still carry state from its last use.
  target->SetClip(std::nullopt);
  target->Clear(Color::clear());
  if (camera.clearFlags() == CameraClearFlags::Nothing) {
    // Draw over what the texture held before.
    const Vertex2D quad[4] = {{{0, 0}, Color::white(), {0, 0}},
                              {{static_cast<float>(texture.width()), 0}, Color::white(), {1, 0}},
                              {{0, static_cast<float>(texture.height())}, Color::white(), {0, 1}},
                              {{static_cast<float>(texture.width()), static_cast<float>(texture.height())},
                               Color::white(),
                               {1, 1}}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    target->DrawGeometry(&texture, quad, indices);
  }
  RenderCamera(*target, camera);
  target->CopyTo(texture);
  target->CollectTextures();
  // Drops the whole pool once it holds four, so a fifth size starts it afresh. A nested render of
  // the same size may have stored its own target meanwhile, which this one replaces.
  if (textureTargets_.size() >= kMaxTextureTargets) textureTargets_.clear();
  textureTargets_[key] = std::move(target);
}

std::shared_ptr<Texture> RenderPipeline::ReadPixels(const RenderTexture& texture) const {
  // The cast picks Texture's copy constructor, so the result is a plain texture, not another
  // render texture.
  return std::make_shared<Texture>(static_cast<const Texture&>(texture));
}

std::shared_ptr<Texture> RenderPipeline::ReadPixels(DrawTarget& target) const { return target.ReadPixels(); }

void RenderPipeline::Render(DrawTarget& target) {
  ++renderCount_;
  SetScreenSize(target.width(), target.height());
  variants_.Collect();
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  // These come first whatever their depth, so screen cameras can show textures rendered in this
  // same frame.
  for (Camera* c : cameras)
    if (c->targetTexture()) RenderToTexture(*c, *c->targetTexture());

  // RenderCamera intersects with the current clip, so one left by the caller would cut the
  // cameras' areas.
  target.SetClip(std::nullopt);
  target.Clear(Color::black());
  for (Camera* c : cameras)
    if (!c->targetTexture()) RenderCamera(target, *c);

  // Works on a copy because an overlay may add or remove overlays while drawing. One added now
  // waits for the next Render.
  std::vector<Overlay> overlays = hooks_->overlays;
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const Overlay& a, const Overlay& b) { return a.sortOrder < b.sortOrder; });
  for (const Overlay& o : overlays) {
    // An earlier overlay may have removed this one.
    if (std::none_of(hooks_->overlays.begin(), hooks_->overlays.end(), [&](const Overlay& l) { return l.id == o.id; }))
      continue;
    target.SetClip(std::nullopt);
    (*o.draw)(target);
  }
  target.SetClip(std::nullopt);
}

}  // namespace Engine
