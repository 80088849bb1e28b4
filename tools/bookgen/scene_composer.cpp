/*
 * Fills a page with motifs by trial and error and then draws them. `Arrange` picks motifs and asks
 * `Try` for random spots until the sticker target is met, and `Draw` paints the backdrop, the
 * bases and the stickers from the placements it returns. Both build their map with `Placement`, so
 * what was tested for room is what gets painted. `Draw` needs the same request as `Arrange`,
 * because placements name their motifs and are looked up again in its pool; a featured motif must
 * therefore be in the pool too.
 */
#include "bookgen/scene_composer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "bookgen/book_family.h"
#include "bookgen/scene_backdrop.h"

namespace BookGen {
namespace {

constexpr int kPicks = 1500;
// Kept small so that a motif that is hard to fit soon gives way to another pick.
constexpr int kSpotsPerPick = 8;
// Picks in a row that found no room: the scene is as full as it gets.
constexpr int kGiveUpAfter = 250;
constexpr int kScenes = 4;

// The map from a motif's pixels to the page: anchor onto `at`, scaled, mirrored if asked.
Affine Placement(const Motif& m, Vec2 at, double scale, bool flipped) {
  // The last map named is applied first: move the anchor to the origin, scale, then move to `at`.
  // With the anchor at (50, 100), scale 2 and `at` (400, 900), the pixel (60, 80) lands on (420,
  // 860), or on (380, 860) when flipped.
  return Affine::Translate(at.x, at.y).Then(Affine::Scale(flipped ? -scale : scale, scale)).Then(Affine::Translate(-m.anchor.x, -m.anchor.y));
}

// Two opposite corners are enough because placements only shift, scale and mirror. A map with
// rotation would need all four.
Bounds Mapped(const Affine& t, const Bounds& b) {
  Bounds out;
  out.Add(t.Apply({b.minX, b.minY}));
  out.Add(t.Apply({b.maxX, b.maxY}));
  return out;
}

struct Candidate {
  ScenePlacement placement;
  std::vector<Bounds> parts;
};

// Swaps the two placeholder colours in a motif's markup, in upper or lower case: #c0ffee for the
// main colour and #c0ffef for a darker shade of it.
std::string Recoloured(std::string markup, Color main) {
  const std::string shades[2] = {main.ToHex(), main.Darker(0.22).ToHex()};
  const char* keys[2] = {"#c0ffee", "#c0ffef"};
  // Written as i + 7 because size() - 7 would wrap round for markup shorter than a colour.
  for (size_t i = 0; i + 7 <= markup.size(); ++i) {
    for (int k = 0; k < 2; ++k) {
      bool same = true;
      for (size_t j = 0; j < 7 && same; ++j) same = std::tolower(static_cast<unsigned char>(markup[i + j])) == keys[k][j];
      if (same) markup.replace(i, 7, shades[k]);
    }
  }
  return markup;
}

// A motif at a place on its band, sized for its depth, or nothing when it cannot fit there.
bool Try(const Motif& m, const SceneBand& band, Rng& rng, double crowding, const std::vector<Bounds>& taken, Candidate& out) {
  const double pageW = BookFamily::kWidth;
  const double pageH = BookFamily::kHeight;
  const Vec2 at{rng.Uniform(40, pageW - 40), rng.Uniform(band.top, band.bottom)};
  // 0 at the back of the band and 1 at the front. A band without height counts as the front, which
  // also avoids dividing by zero.
  const double t = band.bottom > band.top ? (at.y - band.top) / (band.bottom - band.top) : 1.0;
  // On a ground band from 640 to 1095, a motif at 640 is drawn at 0.7 of its size, one halfway at
  // 0.85 and one at 1095 in full.
  const double depthScale = band.depth ? SceneComposer::kFarScale + (1 - SceneComposer::kFarScale) * t : 1.0;
  const double height = (m.minHeight + (m.maxHeight - m.minHeight) * rng.Uniform(0, crowding)) * depthScale;
  double scale = height / m.bounds.Height();
  // Never below the grab size, whatever the depth, nor so small that a slot's number stops
  // reading on a phone.
  scale = std::max({scale, (BookFamily::kMinStickerSize + 2) / m.SmallestPartSide(), m.NumberScale()});
  const bool flipped = m.flip && rng.Chance(0.5);
  const Affine map = Placement(m, at, scale, flipped);
  const Bounds page = Bounds::Of(SceneComposer::kMargin, SceneComposer::kMargin, pageW - SceneComposer::kMargin, pageH - SceneComposer::kMargin);
  std::vector<Bounds> parts;
  for (const MotifGroup& part : m.parts) {
    const Bounds ink = Mapped(map, part.ink);
    // One part over the margin rejects the whole motif, so motifs are never placed in pieces.
    if (!page.Contains(ink)) return false;
    // Both sides of the test are grown by half the gap, so boxes that just miss each other still
    // leave the full 6 pixels. Parts of the same motif are not compared and may touch.
    const Bounds spaced = ink.Grown(SceneComposer::kGap / 2);
    for (const Bounds& other : taken)
      if (spaced.Overlaps(other)) return false;
    parts.push_back(spaced);
  }
  // `out` is written only on success. The sticker number is left at 0 until `Draw` hands out the
  // real ones.
  out.placement = {m.name, band.place, at, scale, flipped, 0, static_cast<int>(m.parts.size())};
  out.parts = std::move(parts);
  return true;
}

}  // namespace

bool SceneComposer::Welcome(const Request& request, const Motif& m, const std::vector<ScenePlacement>& placed) {
  // Only outdoor scenes have a light of their own to match.
  if (request.theme->outdoor && !m.ShowsIn(LightName(request.light))) return false;
  return !m.once || std::none_of(placed.begin(), placed.end(), [&](const ScenePlacement& p) { return p.motif == m.name; });
}

std::string_view SceneComposer::LightName(SceneLight light) {
  switch (light) {
    case SceneLight::Day: return "day";
    case SceneLight::Dawn: return "dawn";
    case SceneLight::Dusk: return "dusk";
    case SceneLight::Night: return "night";
  }
  return "day";
}

const Motif* SceneComposer::Find(const Request& request, const std::string& name) {
  for (const Motif* m : request.pool)
    if (m->name == name) return m;
  return nullptr;
}

std::vector<ScenePlacement> SceneComposer::Arrange(const Request& request, Rng& rng) {
  // Crowded scenes take their motifs from the small end of their size range.
  const double crowding = std::clamp(1.25 - request.target / 50.0, 0.2, 1.0);
  std::vector<ScenePlacement> best;
  // Below any real count, so the first attempt is kept even when it is empty.
  int bestCount = -1;
  for (int attempt = 0; attempt < kScenes && bestCount != request.target; ++attempt) {
    std::vector<ScenePlacement> placed;
    std::vector<Bounds> taken;
    int count = 0;
    // Tries to add one motif and updates `placed`, `taken` and `count` together. It gives up at
    // once when the theme has no band for the motif's place.
    const auto add = [&](const Motif& m, int tries) {
      const SceneBand* band = request.theme->Band(m.place);
      if (!band || !Welcome(request, m, placed)) return false;
      for (int i = 0; i < tries; ++i) {
        Candidate c;
        if (!Try(m, *band, rng, crowding, taken, c)) continue;
        placed.push_back(c.placement);
        taken.insert(taken.end(), c.parts.begin(), c.parts.end());
        count += c.placement.stickers;
        return true;
      }
      return false;
    };
    // The featured motif goes in while the page is still empty and gets 200 spots per copy instead
    // of 8.
    if (request.featured)
      for (int i = 0; i < request.featuredCount; ++i)
        if (count + static_cast<int>(request.featured->parts.size()) <= request.target) add(*request.featured, 200);
    int misses = 0;
    for (int pick = 0; pick < kPicks && count < request.target && misses < kGiveUpAfter; ++pick) {
      std::vector<const Motif*> fitting;
      for (const Motif* m : request.pool)
        if (count + static_cast<int>(m->parts.size()) <= request.target && Welcome(request, *m, placed))
          fitting.push_back(m);
      // Nothing left is small enough or still welcome. `Pick` must not be given an empty list.
      if (fitting.empty()) break;
      misses = add(*rng.Pick(fitting), kSpotsPerPick) ? 0 : misses + 1;
    }
    if (count > bestCount) {
      bestCount = count;
      best = std::move(placed);
    }
  }
  // Back to front: what stands higher up is further away and drawn first.
  std::stable_sort(best.begin(), best.end(), [](const ScenePlacement& a, const ScenePlacement& b) {
    return a.anchor.y != b.anchor.y ? a.anchor.y < b.anchor.y : a.anchor.x < b.anchor.x;
  });
  return best;
}

void SceneComposer::Draw(Canvas& canvas, Rng& rng, const Request& request, const Palette& palette,
                         std::vector<ScenePlacement>& placements) {
  // A one-of-a-kind motif in the sky or in space counts as the scene's sun or moon.
  const bool bodyPlaced = std::any_of(placements.begin(), placements.end(), [&](const ScenePlacement& p) {
    const Motif* m = Find(request, p.motif);
    return m && m->once && (m->place == "sky" || m->place == "space");
  });
  SceneBackdrop::Paint(canvas, rng, *request.theme, request.light, bodyPlaced);
  std::vector<Color> colours;
  // One colour per motif, chosen up front because its base and its parts are painted in separate
  // loops and must match.
  for (size_t i = 0; i < placements.size(); ++i) colours.push_back(palette.At(static_cast<size_t>(rng.Int(0, 64))));
  for (size_t i = 0; i < placements.size(); ++i) {
    const ScenePlacement& p = placements[i];
    const Motif& m = *Find(request, p.motif);
    const Affine map = Placement(m, p.anchor, p.scale, p.flipped);
    // All bases are painted before the first sticker, so no base can cover another motif's
    // sticker.
    for (const MotifGroup& base : m.base)
      canvas.Markup("<g transform=\"" + map.Then(base.frame).Svg() + "\">" + Recoloured(base.markup, colours[i]) + "</g>", {}, {}, {});
  }
  for (size_t i = 0; i < placements.size(); ++i) {
    ScenePlacement& p = placements[i];
    const Motif& m = *Find(request, p.motif);
    const Affine map = Placement(m, p.anchor, p.scale, p.flipped);
    for (const MotifGroup& part : m.parts) {
      const int id = canvas.BeginSticker();
      if (&part == &m.parts.front()) p.firstSticker = id;
      std::vector<Polygon> silhouette;
      for (const Polygon& poly : part.silhouette) {
        Polygon mapped;
        // Silhouettes and boxes are in the motif's own pixels and take only `map`; the markup also
        // needs its group's frame.
        for (Vec2 v : poly) mapped.push_back(map.Apply(v));
        silhouette.push_back(std::move(mapped));
      }
      canvas.Markup("<g transform=\"" + map.Then(part.frame).Svg() + "\">" + Recoloured(part.markup, colours[i]) + "</g>",
                    silhouette, Mapped(map, part.bounds), Mapped(map, part.ink));
    }
  }
  canvas.End();
}

}  // namespace BookGen
