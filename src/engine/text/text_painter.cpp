/*
 * Draws a layout into a canvas in up to two passes over its pieces: outline glyphs first, then
 * fills and sprites. Paint finds each piece's position from the alignment and the baseline, and
 * DrawText renders it in white and blends just the alpha in the wanted colour. Sprite indexes are
 * not checked here, so the sprites must be the ones the layout was built with. The first failure
 * ends the painting and leaves what was already drawn.
 */
#include "engine/text/text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/texture.h"

namespace Engine {

namespace {

// Where content of `size` starts in a box of `box`, `pad` pixels kept free at the near edge.
int Start(int box, int size, int pad, bool nearEdge, bool farEdge) {
  // Floor keeps oversized centred content consistent: 141 in a box of 100 starts at -21, where
  // integer division would give -20.
  if (nearEdge) return pad;
  if (farEdge) return box - pad - size;
  return static_cast<int>(std::floor((box - size) / 2.0));
}

}  // namespace

bool TextPainter::Paint(const TextLayout& layout, const TextStyle& style, int outline, TextCanvas& canvas, int boxWidth,
                        int boxHeight, std::string* error) {
  int top =
      Start(boxHeight, layout.height(), outline, style.alignV == TextAlignV::Top, style.alignV == TextAlignV::Bottom);
  bool drawOutline = outline > 0 && style.outlineColor.a > 0;
  for (int pass = drawOutline ? 0 : 1; pass < 2; ++pass) {
    for (const LayoutLine& line : layout.lines()) {
      int left =
          Start(boxWidth, line.width, outline, style.alignH == TextAlignH::Left, style.alignH == TextAlignH::Right);
      for (const LayoutPiece& piece : line.pieces) {
        const LayoutStyle& look = layout.styles()[piece.style];
        int x = left + piece.x;
        // Puts mixed sizes on one baseline: with a line ascent of 40, a piece whose ascent is 25
        // starts 15 pixels lower.
        int y = top + line.y + line.ascent - look.ascent;
        if (piece.sprite >= 0) {
          if (pass == 1 && piece.width > 0) canvas.DrawImage(*sprites_[piece.sprite], x, y, piece.width, look.lineSkip);
          continue;
        }
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        // An outlined glyph image is larger by the outline on each side, so it moves up and left
        // by that much to stay centred behind its fill.
        bool ok = pass == 0
                      ? DrawText(piece, look, outline, style.outlineColor, x - outline, y - outline, canvas, error)
                      : DrawText(piece, look, 0, look.color, x, y, canvas, error);
        if (!ok) return false;
      }
    }
  }
  return true;
}

bool TextPainter::DrawText(const LayoutPiece& piece, const LayoutStyle& look, int outline, Color color, int x, int y,
                           TextCanvas& canvas, std::string* error) {
  FontKey key = look.font;
  key.outline = outline;
  auto font = fonts_.Get(key, error);
  if (!font) return false;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.get(), piece.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) {
    if (error) *error = std::string("cannot draw text: ") + TTF_GetError();
    return false;
  }
  SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? rendered
                          : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb) {
    SDL_LockSurface(argb);
    // SDL gives the pitch in bytes, while BlendCoverage counts 4-byte pixels.
    canvas.BlendCoverage(x, y, argb->w, argb->h, static_cast<const uint32_t*>(argb->pixels), argb->pitch / 4, color);
    SDL_UnlockSurface(argb);
    if (argb != rendered) SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(rendered);
  if (!argb && error) *error = std::string("cannot convert drawn text: ") + SDL_GetError();
  return argb != nullptr;
}

}  // namespace Engine
