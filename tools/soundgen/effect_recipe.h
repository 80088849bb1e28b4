#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Soundgen {

// One sound effect as its text file describes it: layers of tones and noise, mixed and
// given an echo (FORMAT.md beside this file).
struct ToneLayer {
  double at = 0, dur = 0;
  double freq = 0, to = 0;  // the pitch glides from freq to `to` over `sweep` seconds
  double sweep = 0;
  double attack = 0.005, decay = 0;
  double gain = 1;
  std::vector<std::pair<double, double>> partials{{1, 1}};  // frequency ratio, level
  double vibratoRate = 0, vibratoDepth = 0;                 // Hz, fraction of the pitch
};

struct NoiseLayer {
  double at = 0, dur = 0;
  double lowpass = 8000, highpass = 0;
  double attack = 0.002, decay = 0;
  double gain = 1;
  uint32_t seed = 1;
};

struct Echo {
  double delay = 0, feedback = 0, mix = 0;
};

struct EffectRecipe {
  std::vector<ToneLayer> tones;
  std::vector<NoiseLayer> noises;
  Echo echo;
  double loudness = -16;  // dBFS of the loudest 50 ms
};

// Parses the text; on a fault, false with "line N: why" in `error`. Sparkle lines are
// expanded into their tones here, from their seed, so a recipe always sounds the same.
bool ParseEffectRecipe(const std::string& text, EffectRecipe& out, std::string* error);

}  // namespace Soundgen
