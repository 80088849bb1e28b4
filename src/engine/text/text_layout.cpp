/*
 * Turns styled runs into positioned lines in stages: runs become tokens, tokens are placed on
 * lines, and each line is merged into measured pieces before the lines are stacked vertically.
 * Styles live in one table on the layout being built, and segments and pieces refer to them by
 * index, so entries must not be removed or reordered. A font failure does not stop the stage it
 * happens in; the first message is kept and Build returns nothing once it checks for it.
 */
#include "engine/text/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace Engine {

namespace {

struct Segment {
  std::string text;
  int sprite = -1;
  int style = 0;
};

enum class TokenKind { Word, Space, Newline };

// A word may cross runs: "fo<b>o</b>" is one Word token with two segments, so a change of style
// alone never allows a line break.
struct Token {
  TokenKind kind;
  int style = 0;
  std::vector<Segment> segments;
  bool closed = false;  // the next character starts a new token even if it is of the same kind
};

// x is the width so far, summed segment by segment to decide on breaks. Finish measures again for
// the final positions.
struct LineBuild {
  std::vector<Segment> segments;
  int style = 0;  // gives an empty line its height
  int x = 0;
};

// Returns at least 1 even for a stray or cut-off byte, so loops that step by it always advance. A
// three-byte lead followed by just one continuation byte gives 2.
size_t CodepointLength(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  size_t end = i + 1;
  while (end < s.size() && end < i + n && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
  return end - i;
}

// The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three. C3 A9
// becomes (0x03 << 6) | 0x29 = 0xE9.
uint32_t Decode(std::string_view s, size_t i, size_t len) {
  auto c = static_cast<unsigned char>(s[i]);
  if (len == 1) return c;
  uint32_t cp = c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

}  // namespace

class TextLayoutBuilder {
 public:
  TextLayoutBuilder(const LayoutRequest& request, FontCache& fonts) : request_(request), fonts_(fonts) {}

  std::optional<TextLayout> Build(const std::vector<TextRun>& runs, std::string* error) {
    // Registered before any run, so that even text without runs has a style to give its single
    // empty line a height.
    int baseStyle = StyleFor(TextRun{});
    std::vector<Token> tokens = Tokenize(runs);
    std::vector<LineBuild> lines = BreakLines(tokens, baseStyle);
    if (!error_.empty()) {
      if (error) *error = error_;
      return std::nullopt;
    }
    for (const LineBuild& line : lines) out_.lines_.push_back(Finish(line));
    int y = 0;
    float spacing = std::max(request_.lineSpacing, 0.0f);
    for (size_t i = 0; i < out_.lines_.size(); ++i) {
      LayoutLine& line = out_.lines_[i];
      line.y = y;
      out_.width_ = std::max(out_.width_, line.width);
      out_.height_ = y + line.height;
      // Spacing scales only the step to the next line, not the block's last line. Two 40-pixel
      // lines at spacing 1.5 sit at 0 and 60, and the height is 100.
      y += static_cast<int>(std::lround(line.height * spacing));
    }
    // Checked a second time because Finish measures text and can meet a font failure of its own.
    if (!error_.empty()) {
      if (error) *error = error_;
      return std::nullopt;
    }
    // out_ is a member, so without the explicit move it would be copied. The builder is good for
    // one Build only.
    return std::move(out_);
  }

 private:
  int StyleFor(const TextRun& run) {
    float nominal = request_.nominalSize > 0 ? request_.nominalSize : request_.fontSize;
    // Pixel sizes shrink along with the text: a run of 24 in a style of 48 that is being set at 36
    // comes out at 24 * 36 / 48 = 18.
    float size =
        (run.absoluteSize > 0 ? run.absoluteSize * request_.fontSize / nominal : request_.fontSize) * run.sizeScale;
    bool bold = run.bold || request_.bold;
    LayoutStyle style;
    style.font.pixelSize = std::max(1, static_cast<int>(std::lround(size)));
    style.font.path = bold && !request_.faces.bold.empty() ? request_.faces.bold : request_.faces.regular;
    style.font.emboldened = bold && request_.faces.bold.empty();
    style.color = run.color.value_or(request_.color);
    auto& styles = out_.styles_;
    // Equal looks share one index, which is what lets Append and Finish join neighbouring text by
    // comparing indexes.
    for (size_t i = 0; i < styles.size(); ++i)
      if (styles[i].font == style.font && styles[i].color == style.color) return static_cast<int>(i);
    if (auto font = Font(style.font)) {
      style.ascent = TTF_FontAscent(font.get());
      style.lineSkip = TTF_FontLineSkip(font.get());
    }
    // Added even when the font did not open, with zero metrics, so the returned index stays valid
    // until Build reports the error.
    styles.push_back(style);
    return static_cast<int>(styles.size() - 1);
  }

  std::shared_ptr<TTF_Font> Font(const FontKey& key) {
    std::string error;
    auto font = fonts_.Get(key, &error);
    // Later failures do not replace the first one, which Build returns to the caller.
    if (!font && error_.empty()) error_ = error;
    return font;
  }

  int Measure(int style, std::string_view text) {
    if (text.empty()) return 0;
    auto font = Font(out_.styles_[style].font);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font.get(), std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
  }

  int SpriteWidth(int style, int sprite) const {
    const auto* sprites = request_.sprites;
    if (!sprites || sprite < 0 || static_cast<size_t>(sprite) >= sprites->size()) return 0;
    const Texture* t = (*sprites)[sprite].get();
    if (!t || t->height() <= 0) return 0;
    // Sprites are as tall as the style's line skip and keep their aspect: a 64x32 picture at a
    // line skip of 40 is 80 wide. Indexes without a usable picture get width 0 and take no room.
    return static_cast<int>(std::lround(static_cast<double>(out_.styles_[style].lineSkip) * t->width() / t->height()));
  }

  int Width(const Segment& s) { return s.sprite >= 0 ? SpriteWidth(s.style, s.sprite) : Measure(s.style, s.text); }

  // Extends the last token when it is open and of the same kind, and otherwise starts a new one.
  // Text in the same style grows the last segment, while a sprite always gets a segment of its
  // own.
  static void Append(std::vector<Token>& tokens, TokenKind kind, int style, std::string_view text, int sprite) {
    if (tokens.empty() || tokens.back().kind != kind || tokens.back().closed)
      tokens.push_back({kind, style, {}, false});
    auto& segments = tokens.back().segments;
    if (sprite < 0 && !segments.empty() && segments.back().sprite < 0 && segments.back().style == style)
      segments.back().text += text;
    else
      segments.push_back({std::string(text), sprite, style});
  }

  std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
      int style = StyleFor(run);
      if (run.sprite >= 0) {
        Append(tokens, TokenKind::Word, style, {}, run.sprite);
        continue;
      }
      std::string_view text = run.text;
      for (size_t i = 0; i < text.size();) {
        size_t len = CodepointLength(text, i);
        std::string_view ch = text.substr(i, len);
        uint32_t cp = Decode(text, i, len);
        i += len;
        // Dropped so that a CR LF pair breaks the line once.
        if (cp == '\r') continue;
        if (cp == '\n') {
          // Each newline is its own token, so two in a row leave an empty line between them.
          tokens.push_back({TokenKind::Newline, style, {}, true});
        } else if (cp == ' ' || cp == '\t') {
          Append(tokens, TokenKind::Space, style, " ", -1);
        } else if (BreaksAnywhere(cp)) {
          // Closing both the token before and the one just added allows a break on either side of
          // this character.
          if (!tokens.empty()) tokens.back().closed = true;
          Append(tokens, TokenKind::Word, style, ch, -1);
          tokens.back().closed = true;
        } else {
          Append(tokens, TokenKind::Word, style, ch, -1);
        }
      }
    }
    return tokens;
  }

  std::vector<LineBuild> BreakLines(const std::vector<Token>& tokens, int baseStyle) {
    std::vector<LineBuild> lines(1);
    lines[0].style = baseStyle;
    if (!tokens.empty())
      lines[0].style = tokens[0].kind == TokenKind::Newline ? tokens[0].style : tokens[0].segments[0].style;
    // Spaces wait here until the next word shows where they belong. They join the line only
    // together with that word, and are dropped at a wrap, at a newline and at the end of the text,
    // so trailing spaces never widen a line.
    std::vector<Segment> pending;
    int pendingWidth = 0;
    const int maxWidth = request_.maxWidth;
    for (const Token& token : tokens) {
      if (token.kind == TokenKind::Space) {
        for (const Segment& s : token.segments) {
          pending.push_back(s);
          pendingWidth += Width(s);
        }
        continue;
      }
      if (token.kind == TokenKind::Newline) {
        lines.push_back({{}, token.style, 0});
      } else {
        int width = 0;
        for (const Segment& s : token.segments) width += Width(s);
        LineBuild* line = &lines.back();
        if (!request_.wrap || line->x + pendingWidth + width <= maxWidth) {
          line->segments.insert(line->segments.end(), pending.begin(), pending.end());
          line->segments.insert(line->segments.end(), token.segments.begin(), token.segments.end());
          line->x += pendingWidth + width;
        } else {
          // A line that holds nothing yet is reused, so an overlong first word does not leave an
          // empty line above it.
          if (!line->segments.empty()) {
            lines.push_back({{}, token.segments[0].style, 0});
            line = &lines.back();
          }
          if (width <= maxWidth) {
            line->segments = token.segments;
            line->x = width;
          } else {
            SplitWord(token.segments, lines);
          }
        }
      }
      pending.clear();
      pendingWidth = 0;
    }
    return lines;
  }

  // Longest prefix of `text`, in whole characters, no wider than `room`.
  size_t LongestFit(int style, std::string_view text, int room) {
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size(); i += CodepointLength(text, i)) ends.push_back(i + CodepointLength(text, i));
    // Binary search over character counts, where ends[k - 1] is the byte length of the first k
    // characters. It relies on a longer prefix never being narrower. Rounding mid up makes lo =
    // mid progress when lo and hi are one apart.
    size_t lo = 0, hi = ends.size();
    while (lo < hi) {
      size_t mid = (lo + hi + 1) / 2;
      if (Measure(style, text.substr(0, ends[mid - 1])) <= room)
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo == 0 ? 0 : ends[lo - 1];
  }

  // Fills the last line, which BreakLines has made sure is empty, and adds lines as needed. The
  // next word may continue on the line where this one ends.
  void SplitWord(const std::vector<Segment>& segments, std::vector<LineBuild>& lines) {
    const int maxWidth = request_.maxWidth;
    auto newLine = [&](int style) {
      lines.push_back({{}, style, 0});
      out_.splitWords_ = true;
    };
    for (const Segment& s : segments) {
      if (s.sprite >= 0) {
        int w = Width(s);
        if (lines.back().x > 0 && lines.back().x + w > maxWidth) newLine(s.style);
        lines.back().segments.push_back(s);
        lines.back().x += w;
        continue;
      }
      std::string_view rest = s.text;
      while (!rest.empty()) {
        // Fetched again on each pass because newLine grows the vector and can move its elements.
        LineBuild& line = lines.back();
        size_t take = LongestFit(s.style, rest, maxWidth - line.x);
        if (take == 0) {
          if (line.x > 0) {
            newLine(s.style);
            continue;
          }
          // Not even one character fits on an empty line. One is placed anyway, as the loop would
          // otherwise never end; the line is then wider than maxWidth.
          take = CodepointLength(rest, 0);
        }
        line.segments.push_back({std::string(rest.substr(0, take)), -1, s.style});
        line.x += Measure(s.style, rest.substr(0, take));
        rest.remove_prefix(take);
        if (!rest.empty()) newLine(s.style);
      }
    }
  }

  // Joins neighbouring text of one style across tokens before measuring, so each piece is measured
  // as the whole string that will be drawn. The width can therefore differ slightly from the sum
  // used for breaking.
  LayoutLine Finish(const LineBuild& build) {
    LayoutLine line;
    for (const Segment& s : build.segments) {
      if (s.sprite < 0 && !line.pieces.empty() && line.pieces.back().sprite < 0 && line.pieces.back().style == s.style)
        line.pieces.back().text += s.text;
      else
        line.pieces.push_back({s.text, s.sprite, s.style, 0, 0});
    }
    for (LayoutPiece& p : line.pieces) {
      p.x = line.width;
      p.width = p.sprite >= 0 ? SpriteWidth(p.style, p.sprite) : Measure(p.style, p.text);
      line.width += p.width;
      const LayoutStyle& style = out_.styles_[p.style];
      // The largest ascent sets the baseline shared by the line's pieces, and the largest line
      // skip sets its height.
      line.ascent = std::max(line.ascent, style.ascent);
      line.height = std::max(line.height, style.lineSkip);
    }
    if (line.pieces.empty()) {
      line.ascent = out_.styles_[build.style].ascent;
      line.height = out_.styles_[build.style].lineSkip;
    }
    return line;
  }

  const LayoutRequest& request_;
  FontCache& fonts_;
  TextLayout out_;
  std::string error_;
};

std::optional<TextLayout> TextLayout::Build(const std::vector<TextRun>& runs, const LayoutRequest& request,
                                            FontCache& fonts, std::string* error) {
  return TextLayoutBuilder(request, fonts).Build(runs, error);
}

// Looking for ' ' is enough to find blank text, since Tokenize has turned tabs into spaces and
// removed line breaks.
bool TextLayout::hasInk() const {
  for (const LayoutLine& line : lines_)
    for (const LayoutPiece& p : line.pieces)
      if (p.sprite >= 0 ? p.width > 0 : p.text.find_first_not_of(' ') != std::string::npos) return true;
  return false;
}

}  // namespace Engine
