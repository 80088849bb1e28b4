/*
 * Turns a material's parameters into draw calls on the target. ReadLook gathers them into a Look
 * with clamped effect strengths, then Draw picks the route: one pass with computed colours when
 * there is no texture, else a stack of passes whose opacities add up to the blend. The order
 * matters, since each pass paints over the one before: picture, revealed picture, grey copies,
 * white silhouette.
 */
#include "engine/render/material_passes.h"

#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/render/texture_variants.h"

namespace Engine {

namespace {
float Luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

struct Look {
  Color tint = Color::white();
  float alpha = 1;
  float gray = 0;
  float flash = 0;
  float reveal = 0;
  const Texture* revealTexture = nullptr;
};

// May fill in the caller's null texture from the material. The raw pointers are owned by the
// material, so it must keep those textures until drawing ends.
Look ReadLook(const Material* m, const Texture*& texture) {
  Look look;
  if (!m) return look;
  look.tint = m->GetColor("_Color");
  look.alpha = m->GetFloat("_Alpha");
  look.gray = Mathf::Clamp01(m->GetFloat("_GrayAmount"));
  look.flash = Mathf::Clamp01(m->GetFloat("_FlashOpacity"));
  look.reveal = Mathf::Clamp01(m->GetFloat("_Reveal"));
  if (!texture) texture = m->GetTexture("_MainTex").get();
  if (look.reveal > 0) look.revealTexture = m->GetTexture("_RevealTex").get();
  // Without both pictures there is nothing to fade between, so the reveal is dropped.
  if (!look.revealTexture || !texture) look.reveal = 0;
  return look;
}
}  // namespace

void MaterialPasses::Draw(DrawTarget& target, const Texture* texture, std::span<const Vertex2D> vertices,
                          std::span<const int> indices, const Material* material, TextureVariants& variants) {
  if (vertices.empty() || indices.empty()) return;
  Look look = ReadLook(material, texture);
  std::vector<Vertex2D> work(vertices.begin(), vertices.end());

  if (!texture) {
    // Flat colours take every effect exactly in one pass.
    for (size_t i = 0; i < work.size(); ++i) {
      Color c = vertices[i].color * look.tint;
      float l = Luminance(c);
      c = Color::Lerp(c, Color(l, l, l, c.a), look.gray);
      c = Color::Lerp(c, Color(1, 1, 1, c.a), look.flash);
      c.a *= look.alpha;
      work[i].color = c;
    }
    target.DrawGeometry(nullptr, work, indices);
    return;
  }

  auto pass = [&](const Texture* tex, float opacity, bool white) {
    for (size_t i = 0; i < work.size(); ++i) {
      // Starts from the caller's vertices, not from work, so tint and alpha don't build up from
      // pass to pass.
      Color c = vertices[i].color * look.tint;
      if (white) c = Color(1, 1, 1, c.a);
      c.a *= look.alpha * opacity;
      work[i].color = c;
    }
    target.DrawGeometry(tex, work, indices);
  };

  const Texture* silhouetteOf = look.reveal >= 1 ? look.revealTexture : texture;
  // Full white would hide the other passes, so they are skipped.
  if (look.flash >= 1) {
    pass(variants.White(*silhouetteOf), 1, true);
    return;
  }
  bool fullGray = look.gray >= 1;
  if (look.reveal < 1) pass(fullGray ? variants.Gray(*texture) : texture, 1, false);
  if (look.reveal > 0)
    pass(fullGray ? variants.Gray(*look.revealTexture) : look.revealTexture, look.reveal, false);
  // Grey copies go over the coloured ones at the grey strength. With gray 0.5 and reveal 0.4 the
  // passes are main at 1, reveal at 0.4, grey main at 0.5 and grey reveal at 0.2.
  if (look.gray > 0 && !fullGray) {
    if (look.reveal < 1) pass(variants.Gray(*texture), look.gray, false);
    if (look.reveal > 0) pass(variants.Gray(*look.revealTexture), look.gray * look.reveal, false);
  }
  if (look.flash > 0) pass(variants.White(*silhouetteOf), look.flash, true);
}

}  // namespace Engine
