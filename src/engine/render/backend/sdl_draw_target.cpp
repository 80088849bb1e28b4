#include "engine/render/backend/sdl_draw_target.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {
// Clamps, then rounds to the nearest step: 0.5 gives 128 and 1.0 gives 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case BlendMode::Alpha: break;
  }
  return SDL_BLENDMODE_BLEND;
}

// The SDL copy of one Texture, with the version and size it was made from. The source token shows
// when that Texture has been freed without keeping it alive.
struct Upload {
  SDL_Texture* texture = nullptr;
  uint64_t version = 0;
  int width = 0, height = 0;
  std::weak_ptr<const void> source;
};

struct Layer {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

// A clear or a draw as the renderer was given it, kept to compare with the next frame's
// and to be drawn late when the frames part.
struct Command {
  bool clear = false;
  SDL_Color color{};
  std::optional<RectInt> clip;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Texture* texture = nullptr;
  uint64_t textureId = 0;
  uint64_t textureVersion = 0;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  bool operator==(const Command& o) const {
    auto sameColor = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return clear == o.clear && sameColor(color, o.color) && clip == o.clip && blend == o.blend &&
           texture == o.texture && textureId == o.textureId && textureVersion == o.textureVersion &&
           scale == o.scale && vertices.size() == o.vertices.size() && indices == o.indices &&
           (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
  }
};

// The picture after the first `at` commands of a frame.
struct Kept {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  std::optional<size_t> at;
};
}  // namespace

struct SdlDrawTarget::Impl {
  SDL_Renderer* renderer = nullptr;
  bool exact = false;
  std::optional<RectInt> clip;
  std::optional<RectInt> viewport;
  std::unordered_map<uint64_t, Upload> uploads;
  std::vector<Layer> layers;  // the open layers, innermost last
  std::vector<Layer> spareLayers;
  Layer composite;            // streaming texture that carries a finished layer back
  std::vector<uint32_t> readback;

  // Frame reuse: `now` is this frame's commands, `last` the previous frame's.
  bool inFrame = false;
  // Every command so far repeats `last` and none has been drawn: the kept picture stands for them.
  bool skipping = false;
  // This frame has parted from the last one (or read pixels, or opened a layer).
  bool parted = false;
  std::vector<Command> now, last;
  Kept kept;
  size_t drawn = 0, drawnLast = 0;

  void OutputSize(int& w, int& h) const {
    w = h = 0;
    // An open layer is a texture of the box's size already.
    if (viewport && layers.empty()) {
      w = viewport->width;
      h = viewport->height;
      return;
    }
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  }

  void ApplyViewport() {
    if (!viewport) {
      SDL_RenderSetViewport(renderer, nullptr);
      return;
    }
    SDL_Rect r{viewport->x, viewport->y, viewport->width, viewport->height};
    SDL_RenderSetViewport(renderer, &r);
  }

  void ApplyClip() {
    if (!clip) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return;
    }
    SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer, &r);
  }
  // SDL treats an empty clip rectangle as no clip at all; here it means draw nothing.
  bool ClippedAway() const { return clip && clip->empty(); }

  bool NeedsUpload(const Texture& t) const {
    auto it = uploads.find(t.id());
    return it == uploads.end() || !it->second.texture || it->second.version != t.version() ||
           it->second.width != t.width() || it->second.height != t.height();
  }

  SDL_Texture* UploadOf(const Texture& t) {
    if (t.width() == 0 || t.height() == 0) return nullptr;
    Upload& u = uploads[t.id()];
    // Nothing is uploaded on a match, but the scale mode is still set, so a changed smooth flag
    // takes effect without new pixels.
    if (u.texture && u.version == t.version() && u.width == t.width() && u.height == t.height()) {
      SDL_SetTextureScaleMode(u.texture, t.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      return u.texture;
    }
    // A new SDL texture is made only for a first use or a new size; a new version alone refills
    // the existing one.
    if (!u.texture || u.width != t.width() || u.height != t.height()) {
      if (u.texture) SDL_DestroyTexture(u.texture);
      u.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
      if (!u.texture) {
        Log::Error(std::string("cannot create texture: ") + SDL_GetError());
        // Removes the entry the lookup above may have just added. The reference u is dead after
        // this.
        uploads.erase(t.id());
        return nullptr;
      }
      u.width = t.width();
      u.height = t.height();
    }
    // The last argument is the length of a row in bytes, at four per pixel: 400 for a texture 100
    // wide.
    SDL_UpdateTexture(u.texture, nullptr, t.pixels().data(), t.width() * 4);
    SDL_SetTextureScaleMode(u.texture, t.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    u.version = t.version();
    u.source = t.LifeToken();
    return u.texture;
  }

  Layer TakeLayer(int w, int h) {
    for (size_t i = 0; i < spareLayers.size(); ++i)
      if (spareLayers[i].width == w && spareLayers[i].height == h) {
        Layer l = spareLayers[i];
        spareLayers.erase(spareLayers.begin() + static_cast<long>(i));
        return l;
      }
    // No spare fits, so a new one is made. Its texture may be null, which PushLayer checks.
    Layer l;
    l.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    l.width = w;
    l.height = h;
    return l;
  }

  // Reads the innermost layer, closes it and returns drawing to what lies beneath.
  bool CloseLayer(int& w, int& h) {
    if (layers.empty()) return false;
    Layer top = layers.back();
    w = top.width;
    h = top.height;
    readback.assign(static_cast<size_t>(w) * h, 0);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, readback.data(), w * 4);
    layers.pop_back();
    SDL_SetRenderTarget(renderer, layers.empty() ? nullptr : layers.back().texture);
    if (layers.empty()) ApplyViewport();
    ApplyClip();
    spareLayers.push_back(top);
    return true;
  }

  void Execute(const Command& c) {
    ++drawn;
    if (c.clear) {
      FillClear(c.color, c.clip);
      return;
    }
    if (c.texture) {
      SDL_SetTextureBlendMode(c.texture, c.blend);
      SDL_SetTextureScaleMode(c.texture, c.scale);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, c.blend);
    }
    if (c.texture && CopyQuad(c)) return;
    if (SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           c.indices.data(), static_cast<int>(c.indices.size())) != 0)
      Log::Error(std::string("draw failed: ") + SDL_GetError());
  }

  // A whole texture on an upright rectangle of its own size (text, mostly), in one colour,
  // drawn as a plain copy at the nearest pixel: SDL's software geometry shifts parts of such a
  // quad at some sizes (a dialog's text at 1536x2048 came out with its halves apart).
  bool CopyQuad(const Command& c) {
    if (c.vertices.size() != 4 || c.indices.size() != 6) return false;
    int textureWidth = 0, textureHeight = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0) return false;
    const SDL_Vertex* v = c.vertices.data();
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 0; i < 4; ++i) {
      const SDL_Color& k = v[i].color;
      if (k.r != v[0].color.r || k.g != v[0].color.g || k.b != v[0].color.b || k.a != v[0].color.a) return false;
      x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
      y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    if (std::fabs(x1 - x0 - static_cast<float>(textureWidth)) > 1 ||
        std::fabs(y1 - y0 - static_cast<float>(textureHeight)) > 1)
      return false;
    // Each corner at a corner of the box, its texture coordinate the same corner of the texture.
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
      const bool right = v[i].position.x == x1, bottom = v[i].position.y == y1;
      if ((!right && v[i].position.x != x0) || (!bottom && v[i].position.y != y0)) return false;
      if (v[i].tex_coord.x != (right ? 1.0f : 0.0f) || v[i].tex_coord.y != (bottom ? 1.0f : 0.0f)) return false;
      corners |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
    }
    if (corners != 0xF) return false;
    // The two triangles must cover the box: they share one diagonal.
    std::array<int, 4> uses{};
    for (int i : c.indices) {
      if (i < 0 || i > 3) return false;
      ++uses[static_cast<size_t>(i)];
    }
    if (std::count(uses.begin(), uses.end(), 2) != 2 || std::count(uses.begin(), uses.end(), 1) != 2) return false;
    SDL_SetTextureColorMod(c.texture, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(c.texture, v[0].color.a);
    const SDL_Rect box{static_cast<int>(std::lround((x0 + x1 - static_cast<float>(textureWidth)) / 2)),
                       static_cast<int>(std::lround((y0 + y1 - static_cast<float>(textureHeight)) / 2)), textureWidth,
                       textureHeight};
    const bool ok = SDL_RenderCopy(renderer, c.texture, nullptr, &box) == 0;
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    if (!ok) Log::Error(std::string("draw failed: ") + SDL_GetError());
    return true;
  }

  void FillClear(SDL_Color color, const std::optional<RectInt>& area) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    // SDL clears the whole output whatever the viewport; a box is filled instead.
    if (!area && !(viewport && layers.empty())) {
      SDL_RenderClear(renderer);
      return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    int w, h;
    OutputSize(w, h);
    const RectInt fill = area ? *area : RectInt{0, 0, w, h};
    SDL_Rect rect{fill.x, fill.y, fill.width, fill.height};
    SDL_RenderFillRect(renderer, &rect);
  }

  // Draws the commands skipped so far, each under its own clip.
  void DrawSkipped() {
    for (const Command& c : now) {
      clip = c.clip;
      ApplyClip();
      Execute(c);
    }
  }

  // Keeps the picture drawn so far as the one after `at` commands; on failure none is kept.
  void Keep(size_t at) {
    kept.at.reset();
    if (!layers.empty()) return;
    int w, h;
    OutputSize(w, h);
    if (w <= 0 || h <= 0) return;
    if (!kept.texture || kept.width != w || kept.height != h) {
      if (kept.texture) SDL_DestroyTexture(kept.texture);
      kept = {};
      kept.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
      if (!kept.texture) return;
      kept.width = w;
      kept.height = h;
      SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_NONE);
    }
    readback.resize(static_cast<size_t>(w) * h);
    SDL_Rect area{viewport ? viewport->x : 0, viewport ? viewport->y : 0, w, h};
    SDL_RenderSetClipRect(renderer, nullptr);
    const bool read = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ABGR8888, readback.data(), w * 4) == 0;
    ApplyClip();
    if (read && SDL_UpdateTexture(kept.texture, nullptr, readback.data(), w * 4) == 0) kept.at = at;
  }

  void Restore() {
    ++drawn;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Rect whole{0, 0, kept.width, kept.height};
    SDL_RenderCopy(renderer, kept.texture, nullptr, &whole);
    ApplyClip();
  }

  // Brings the output up to date before something that is not a kept command: the kept
  // picture when it stands exactly for the commands so far, else those commands drawn.
  void Catch() {
    if (!skipping) return;
    skipping = false;
    const std::optional<RectInt> current = clip;
    if (now.size() == kept.at) {
      Restore();
      return;
    }
    DrawSkipped();
    clip = current;
    ApplyClip();
  }

  // The frame parts from the last one before command `at`: the picture there is kept
  // for the next frame, unless the kept one already is that picture.
  void Part(size_t at) {
    if (parted) return;
    parted = true;
    if (at == 0) kept.at.reset();
    else if (kept.at != at) Keep(at);
  }

  // Whether `c`, the next command, repeats the last frame's command in its place.
  bool Repeats(const Command& c) const { return now.size() < last.size() && last[now.size()] == c; }

  void Submit(Command c) {
    if (!inFrame) {
      // Drawn outside a frame: the next frame's start is no longer the kept one's.
      kept.at.reset();
      Execute(c);
      return;
    }
    if (skipping) {
      if (now.size() != kept.at && Repeats(c)) {
        now.push_back(std::move(c));
        return;
      }
      Catch();
    }
    if (!Repeats(c)) Part(now.size());
    Execute(c);
    now.push_back(std::move(c));
  }

  // Reading pixels or opening a layer: drawing must be up to date and comparing stops.
  void Interrupt(bool changesOutput) {
    if (!inFrame) {
      if (changesOutput) kept.at.reset();
      return;
    }
    Catch();
    Part(now.size());
  }

  void FreeAll() {
    for (auto& [id, u] : uploads)
      if (u.texture) SDL_DestroyTexture(u.texture);
    uploads.clear();
    if (renderer && !layers.empty()) SDL_SetRenderTarget(renderer, nullptr);
    for (auto& l : layers) SDL_DestroyTexture(l.texture);
    for (auto& l : spareLayers) SDL_DestroyTexture(l.texture);
    layers.clear();
    spareLayers.clear();
    if (composite.texture) SDL_DestroyTexture(composite.texture);
    composite = {};
    if (kept.texture) SDL_DestroyTexture(kept.texture);
    kept = {};
    now.clear();
    last.clear();
  }
};

SdlDrawTarget::SdlDrawTarget() : impl_(std::make_unique<Impl>()) {}

SdlDrawTarget::SdlDrawTarget(void* sdlRenderer, bool exactLayers) : SdlDrawTarget() {
  Attach(sdlRenderer, exactLayers);
}

SdlDrawTarget::~SdlDrawTarget() { Detach(); }

// Only stores the pointer. Textures made for an earlier renderer are freed by Detach, which
// therefore has to come before a switch.
void SdlDrawTarget::Attach(void* sdlRenderer, bool exactLayers) {
  impl_->renderer = static_cast<SDL_Renderer*>(sdlRenderer);
  impl_->exact = exactLayers;
}

// The textures belong to the renderer, so this must run, directly or through the destructor, while
// the renderer still exists.
void SdlDrawTarget::Detach() {
  impl_->FreeAll();
  impl_->renderer = nullptr;
}

void* SdlDrawTarget::nativeRenderer() const { return impl_->renderer; }
bool SdlDrawTarget::exactLayers() const { return impl_->exact; }
void SdlDrawTarget::SetExactLayers(bool exact) { impl_->exact = exact; }

int SdlDrawTarget::width() const {
  int w, h;
  impl_->OutputSize(w, h);
  return w;
}

int SdlDrawTarget::height() const {
  int w, h;
  impl_->OutputSize(w, h);
  return h;
}

void SdlDrawTarget::Clear(Color c) {
  if (!impl_->renderer || impl_->ClippedAway()) return;
  Command command;
  command.clear = true;
  command.color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  command.clip = impl_->clip;
  impl_->Submit(std::move(command));
}

void SdlDrawTarget::DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices,
                                 std::span<const int> indices, BlendMode blend) {
  if (!impl_->renderer || vertices.empty() || indices.size() < 3 || impl_->ClippedAway()) return;
  Command command;
  command.clip = impl_->clip;
  command.blend = ToSdl(blend);
  if (texture) {
    // A skipped draw may still need this texture's upload as it was.
    if (impl_->skipping && impl_->NeedsUpload(*texture)) impl_->Catch();
    command.texture = impl_->UploadOf(*texture);
    if (!command.texture) return;
    command.textureId = texture->id();
    command.textureVersion = texture->version();
    command.scale = texture->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  }
  command.vertices.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex2D& v = vertices[i];
    SDL_Vertex& out = command.vertices[i];
    out.position = {v.position.x, v.position.y};
    out.color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
    out.tex_coord = {v.uv.x, v.uv.y};
  }
  command.indices.assign(indices.begin(), indices.begin() + static_cast<long>(indices.size() / 3 * 3));
  impl_->Submit(std::move(command));
}

void SdlDrawTarget::SetClip(std::optional<RectInt> clip) {
  impl_->clip = clip;
  if (impl_->renderer) impl_->ApplyClip();
}

std::optional<RectInt> SdlDrawTarget::clip() const { return impl_->clip; }

void SdlDrawTarget::SetViewport(std::optional<RectInt> box) {
  impl_->viewport = box;
  if (impl_->renderer && impl_->layers.empty()) {
    impl_->ApplyViewport();
    impl_->ApplyClip();
  }
}

std::optional<RectInt> SdlDrawTarget::viewport() const { return impl_->viewport; }

bool SdlDrawTarget::PushLayer() {
  SDL_Renderer* r = impl_->renderer;
  if (!r || !impl_->exact) return false;
  impl_->Interrupt(true);
  int w, h;
  impl_->OutputSize(w, h);
  if (w <= 0 || h <= 0) return false;
  Layer layer = impl_->TakeLayer(w, h);
  if (!layer.texture || SDL_SetRenderTarget(r, layer.texture) != 0) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    return false;
  }
  impl_->layers.push_back(layer);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  impl_->ApplyClip();
  return true;
}

std::vector<uint8_t> SdlDrawTarget::PopLayerAlpha() {
  impl_->Interrupt(true);
  int w, h;
  if (!impl_->CloseLayer(w, h)) return {};
  std::vector<uint8_t> alpha(impl_->readback.size());
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<uint8_t>(impl_->readback[i] >> 24);
  return alpha;
}

void SdlDrawTarget::PopLayer(std::span<const uint8_t> coverage, bool invert) {
  impl_->Interrupt(true);
  int w, h;
  if (!impl_->CloseLayer(w, h)) return;
  auto& px = impl_->readback;
  for (size_t i = 0; i < px.size(); ++i) {
    uint32_t p = px[i];
    uint32_t a = p >> 24;
    if (a == 0) continue;
    uint32_t cover = i < coverage.size() ? coverage[i] : 0;
    if (invert) cover = 255 - cover;
    // The layer was blended over transparent black, so its colour is premultiplied.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    uint32_t r = un(p & 0xFF), g = un((p >> 8) & 0xFF), b = un((p >> 16) & 0xFF);
    uint32_t na = (a * cover + 127) / 255;
    px[i] = r | g << 8 | b << 16 | na << 24;
  }
  SDL_Renderer* rend = impl_->renderer;
  Layer& comp = impl_->composite;
  if (!comp.texture || comp.width != w || comp.height != h) {
    if (comp.texture) SDL_DestroyTexture(comp.texture);
    comp.texture = SDL_CreateTexture(rend, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    comp.width = w;
    comp.height = h;
    if (!comp.texture) return;
    SDL_SetTextureScaleMode(comp.texture, SDL_ScaleModeNearest);
  }
  SDL_UpdateTexture(comp.texture, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(comp.texture, SDL_BLENDMODE_BLEND);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  SDL_Vertex quad[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                        {{fw, 0}, {255, 255, 255, 255}, {1, 0}},
                        {{0, fh}, {255, 255, 255, 255}, {0, 1}},
                        {{fw, fh}, {255, 255, 255, 255}, {1, 1}}};
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  if (!impl_->ClippedAway()) SDL_RenderGeometry(rend, comp.texture, quad, 4, idx, 6);
}

std::shared_ptr<Texture> SdlDrawTarget::ReadPixels(std::optional<RectInt> rect) {
  SDL_Renderer* r = impl_->renderer;
  if (!r) return nullptr;
  impl_->Interrupt(false);
  int w, h;
  impl_->OutputSize(w, h);
  RectInt area = rect ? RectInt::Intersect(*rect, {0, 0, w, h}) : RectInt{0, 0, w, h};
  if (area.empty()) return nullptr;
  auto out = std::make_shared<Texture>(area.width, area.height);
  // SDL reads by the output's own pixels, whatever the viewport.
  const bool boxed = impl_->viewport && impl_->layers.empty();
  SDL_Rect sr{area.x + (boxed ? impl_->viewport->x : 0), area.y + (boxed ? impl_->viewport->y : 0), area.width,
              area.height};
  SDL_RenderSetClipRect(r, nullptr);
  int rc = SDL_RenderReadPixels(r, &sr, SDL_PIXELFORMAT_ABGR8888, out->mutablePixels().data(), area.width * 4);
  impl_->ApplyClip();
  if (rc != 0) {
    Log::Error(std::string("cannot read pixels: ") + SDL_GetError());
    return nullptr;
  }
  return out;
}

void SdlDrawTarget::Flush() {
  // SDL may hold draw calls back in a batch; this sends them on now.
  if (impl_->renderer) SDL_RenderFlush(impl_->renderer);
}

void SdlDrawTarget::BeginFrame() {
  Impl& m = *impl_;
  if (m.inFrame) EndFrame();
  m.inFrame = true;
  m.parted = false;
  m.drawn = 0;
  m.now.clear();
  int w, h;
  m.OutputSize(w, h);
  if (m.kept.width != w || m.kept.height != h) m.kept.at.reset();
  m.skipping = m.kept.at.has_value();
}

void SdlDrawTarget::EndFrame() {
  Impl& m = *impl_;
  if (!m.inFrame) return;
  m.Catch();
  // A frame that never parted from the last is kept whole.
  m.Part(m.now.size());
  m.inFrame = false;
  m.last.swap(m.now);
  m.now.clear();
  m.drawnLast = m.drawn;
}

size_t SdlDrawTarget::drawnLastFrame() const { return impl_->drawnLast; }

// Frees the uploads whose Texture no longer exists. Until this runs or the renderer is detached,
// they stay in memory.
void SdlDrawTarget::CollectTextures() {
  for (auto it = impl_->uploads.begin(); it != impl_->uploads.end();) {
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = impl_->uploads.erase(it);
    } else {
      ++it;
    }
  }
}

size_t SdlDrawTarget::uploadedTextureCount() const { return impl_->uploads.size(); }

}  // namespace Engine
