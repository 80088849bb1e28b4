/*
 * Splits marked-up text into runs that each have a single look. Run alternates between tags, which
 * ApplyTag turns into changes of the open state or into sprite runs, and plain stretches, which
 * AppendText stores with the state of that moment. Sizes and colours are stacks and bold is a
 * depth count, so closing a tag restores the outer value, and the kinds may close in any order. A
 * refused tag leaves the state alone and appears as text.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine {

namespace {

// One open size with the outer ones already folded in, so Current needs just the top of the stack.
// absolute is 0 while no pixel size applies.
struct SizeLevel {
  float scale = 1;
  float absolute = 0;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::optional<float> ParseFloat(std::string_view s) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Written as !(v > 0) to turn away NaN along with zero and negative numbers.
  if (ec != std::errc() || end != s.data() + s.size() || !(v > 0)) return std::nullopt;
  return v;
}

// A sprite on either side prevents merging, so text after a sprite starts a new run even in the
// same style.
bool SameLook(const TextRun& a, const TextRun& b) {
  return a.sprite < 0 && b.sprite < 0 && a.sizeScale == b.sizeScale && a.absoluteSize == b.absoluteSize &&
         a.bold == b.bold && a.color == b.color;
}

// Good for one text: Run moves runs_ out and leaves unclosed tags on the stacks, so ParseRichText
// makes a new one per call.
class Parser {
 public:
  std::vector<TextRun> Run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // If another '<' comes before the next '>', this one cannot open a tag; it stays text and
        // the later one gets its own try.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
            ApplyTag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Searching from i + 1 takes a refused '<' as text and moves the loop on by at least one
      // character.
      size_t end = std::min(text.find('<', i + 1), text.size());
      AppendText(text.substr(i, end - i));
      i = end;
    }
    return std::move(runs_);
  }

 private:
  TextRun Current() const {
    TextRun r;
    r.sizeScale = sizes_.empty() ? 1 : sizes_.back().scale;
    r.absoluteSize = sizes_.empty() ? 0 : sizes_.back().absolute;
    r.bold = boldDepth_ > 0;
    if (!colors_.empty()) r.color = colors_.back();
    return r;
  }

  void AppendText(std::string_view s) {
    TextRun style = Current();
    // Joining equal looks keeps a refused tag, or a bold pair with nothing inside, from splitting
    // the text into extra runs.
    if (!runs_.empty() && SameLook(runs_.back(), style)) {
      runs_.back().text += s;
      return;
    }
    style.text = std::string(s);
    runs_.push_back(std::move(style));
  }

  // Returns false when the tag is not one we understand, so it shows as typed.
  bool ApplyTag(std::string_view body) {
    size_t eq = body.find('=');
    std::string name = Lower(body.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    if (eq == std::string_view::npos) {
      if (name == "b") return ++boldDepth_, true;
      // With nothing open the && stops before the decrement and yields false, so a stray closing
      // tag shows as typed. The two lines below work the same way.
      if (name == "/b") return boldDepth_ > 0 && (--boldDepth_, true);
      if (name == "/size") return !sizes_.empty() && (sizes_.pop_back(), true);
      if (name == "/color") return !colors_.empty() && (colors_.pop_back(), true);
      return false;
    }
    if (name == "size") return OpenSize(value);
    if (name == "color") {
      Color c;
      if (!Color::FromHex(std::string(value).c_str(), c) || value.empty() || value[0] != '#') return false;
      colors_.push_back(c);
      return true;
    }
    if (name == "sprite") {
      // Accepts the self-closing form, so "sprite=3/" gives index 3 just as "sprite=3" does.
      if (!value.empty() && value.back() == '/') value.remove_suffix(1);
      int index = -1;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
      if (value.empty() || ec != std::errc() || end != value.data() + value.size() || index < 0) return false;
      TextRun r = Current();
      r.sprite = index;
      runs_.push_back(std::move(r));
      return true;
    }
    return false;
  }

  bool OpenSize(std::string_view value) {
    SizeLevel outer = sizes_.empty() ? SizeLevel{} : sizes_.back();
    if (!value.empty() && value.back() == '%') {
      auto percent = ParseFloat(value.substr(0, value.size() - 1));
      if (!percent) return false;
      // Percentages multiply: 50% inside 200% gives 2 * 50 / 100 = 1. Inside a 40 px size, 50%
      // keeps absolute at 40 with scale 0.5.
      sizes_.push_back({outer.scale * *percent / 100.0f, outer.absolute});
      return true;
    }
    if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "px") value.remove_suffix(2);
    auto pixels = ParseFloat(value);
    if (!pixels) return false;
    // A pixel size resets the scale to 1, so percentages opened outside it no longer count.
    sizes_.push_back({1, *pixels});
    return true;
  }

  std::vector<TextRun> runs_;
  std::vector<SizeLevel> sizes_;
  std::vector<Color> colors_;
  int boldDepth_ = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) { return Parser().Run(text); }

}  // namespace Engine
