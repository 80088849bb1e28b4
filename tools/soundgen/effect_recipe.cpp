/*
 * Reads a recipe line by line into tone and noise layers, an echo and a loudness.
 * ParseEffectRecipe splits a line into its kind, its name and value pairs and its flags, then
 * passes that Line to the Read function for the kind. Those use a Reader, which first refuses
 * unknown names and then fetches the values, leaving defaults in place for what is absent. The
 * first failure writes `error` and returns false all the way up, with `out` partly filled.
 */
#include "effect_recipe.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "comment.h"
#include "pitch.h"

namespace Soundgen {

namespace {

// A small generator of its own, so the sparkles come out the same with any library.
class Xorshift {
 public:
  // Zero would stay zero through the shifts and xors, so seed 0 becomes 1.
  explicit Xorshift(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Below 1, and above 0 since the state is never zero.
  double Unit() { return Next() / 4294967296.0; }

 private:
  uint32_t state_;
};

struct Line {
  int number = 0;
  std::string kind;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
};

bool Number(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    // stod stops at the first character it cannot use, so "5x" reads 5 with one character used and
    // is refused here.
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

// Empty parts in the middle are kept, but a trailing separator adds none: "1,2," gives two parts.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

class Reader {
 public:
  // Keeps a reference, so the line must outlive the reader and may still be filled after the
  // reader is made, as ParseEffectRecipe does.
  Reader(const Line& line, std::string* error) : line_(line), error_(error) {}

  bool Only(std::initializer_list<const char*> keys, std::initializer_list<const char*> flags = {}) {
    for (const auto& [key, value] : line_.values)
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
        return Fail("'" + line_.kind + "' has no setting '" + key + "'");
    // A name left without a value ends up among the flags, so "tone dur" is reported as 'dur'
    // needing a value.
    for (const std::string& flag : line_.flags)
      if (std::none_of(flags.begin(), flags.end(), [&](const char* f) { return flag == f; }))
        return Fail("'" + flag + "' needs a value");
    return true;
  }

  bool Get(const char* key, double& out, bool required, double min = -1e9) {
    auto it = line_.values.find(key);
    // An absent optional setting leaves `out` as it was, so callers set the default first.
    if (it == line_.values.end()) return !required || Fail("'" + line_.kind + "' needs '" + key + "'");
    if (!Number(it->second, out)) return Fail(std::string("'") + key + "' wants a number, got '" + it->second + "'");
    if (out < min) return Fail(std::string("'") + key + "' must be at least " + Format(min));
    return true;
  }

  bool Frequency(const char* key, double& out, bool required) {
    auto it = line_.values.find(key);
    if (it == line_.values.end()) return !required || Fail("'" + line_.kind + "' needs '" + key + "'");
    auto hz = ParseFrequency(it->second);
    if (!hz) return Fail(std::string("'") + key + "' wants Hz or a note name, got '" + it->second + "'");
    out = *hz;
    return true;
  }

  bool Partials(std::vector<std::pair<double, double>>& out) {
    auto it = line_.values.find("partials");
    if (it == line_.values.end()) return true;
    // Given partials replace the default single one. The ratio must be above zero because AddTone
    // divides the decay by its square root.
    out.clear();
    for (const std::string& item : Split(it->second, ',')) {
      auto colon = item.find(':');
      double ratio = 0, level = 0;
      if (colon == std::string::npos || !Number(item.substr(0, colon), ratio) ||
          !Number(item.substr(colon + 1), level) || ratio <= 0)
        return Fail("'partials' wants RATIO:LEVEL pairs such as 1:1,2:0.3, got '" + item + "'");
      out.emplace_back(ratio, level);
    }
    return true;
  }

  bool Vibrato(ToneLayer& tone) {
    auto it = line_.values.find("vibrato");
    if (it == line_.values.end()) return true;
    auto colon = it->second.find(':');
    if (colon == std::string::npos || !Number(it->second.substr(0, colon), tone.vibratoRate) ||
        !Number(it->second.substr(colon + 1), tone.vibratoDepth))
      return Fail("'vibrato' wants RATE:DEPTH such as 5:0.004, got '" + it->second + "'");
    return true;
  }

  bool Notes(std::vector<double>& out) {
    auto it = line_.values.find("notes");
    if (it == line_.values.end()) return Fail("'" + line_.kind + "' needs 'notes'");
    // A word from the line is never empty, so success leaves at least one note, which ReadSparkles
    // needs for its remainder by notes.size().
    for (const std::string& item : Split(it->second, ',')) {
      auto hz = ParseFrequency(item);
      if (!hz) return Fail("'notes' wants Hz or note names, got '" + item + "'");
      out.push_back(*hz);
    }
    return true;
  }

  bool Fail(const std::string& why) {
    if (error_) *error_ = "line " + std::to_string(line_.number) + ": " + why;
    return false;
  }

 private:
  static std::string Format(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  const Line& line_;
  std::string* error_;
};

bool ReadTone(const Line& line, ToneLayer& tone, std::string* error) {
  Reader r(line, error);
  if (!r.Only({"at", "dur", "freq", "to", "sweep", "attack", "decay", "gain", "partials", "vibrato"})) return false;
  if (!r.Get("at", tone.at, false, 0) || !r.Get("dur", tone.dur, true, 0.001) || !r.Frequency("freq", tone.freq, true))
    return false;
  // These defaults depend on `freq` and `dur`, so both are read first: 440 Hz for 0.6 s holds its
  // pitch and gets a sweep of 0.6 and a decay of 0.2. The minimums on sweep and decay keep them
  // off zero, as the synth divides by both.
  tone.to = tone.freq;
  tone.sweep = tone.dur;
  tone.decay = tone.dur / 3;
  return r.Frequency("to", tone.to, false) && r.Get("sweep", tone.sweep, false, 0.001) &&
         r.Get("attack", tone.attack, false, 0) && r.Get("decay", tone.decay, false, 0.0005) &&
         r.Get("gain", tone.gain, false, 0) && r.Partials(tone.partials) && r.Vibrato(tone);
}

bool ReadNoise(const Line& line, NoiseLayer& noise, std::string* error) {
  Reader r(line, error);
  double seed = 1;
  if (!r.Only({"at", "dur", "lowpass", "highpass", "attack", "decay", "gain", "seed"})) return false;
  if (!r.Get("at", noise.at, false, 0) || !r.Get("dur", noise.dur, true, 0.001)) return false;
  noise.decay = noise.dur / 3;
  if (!r.Get("lowpass", noise.lowpass, false, 1) || !r.Get("highpass", noise.highpass, false, 0) ||
      !r.Get("attack", noise.attack, false, 0) || !r.Get("decay", noise.decay, false, 0.0005) ||
      !r.Get("gain", noise.gain, false, 0) || !r.Get("seed", seed, false, 0))
    return false;
  noise.seed = static_cast<uint32_t>(seed);
  return true;
}

// Pings at random moments within the span, or climbing through the notes in order with
// `rise`; each a little softer or louder than the last, like light catching glitter.
bool ReadSparkles(const Line& line, std::vector<ToneLayer>& tones, std::string* error) {
  Reader r(line, error);
  if (!r.Only({"at", "span", "count", "notes", "dur", "attack", "decay", "gain", "seed", "partials"}, {"rise"}))
    return false;
  double at = 0, span = 0, count = 0, seed = 1;
  ToneLayer shape;
  std::vector<double> notes;
  if (!r.Get("at", at, false, 0) || !r.Get("span", span, true, 0) || !r.Get("count", count, true, 1) ||
      !r.Notes(notes) || !r.Get("dur", shape.dur, true, 0.001) || !r.Get("seed", seed, false, 0))
    return false;
  shape.decay = shape.dur / 3;
  shape.attack = 0.002;
  if (!r.Get("attack", shape.attack, false, 0) || !r.Get("decay", shape.decay, false, 0.0005) ||
      !r.Get("gain", shape.gain, false, 0) || !r.Partials(shape.partials))
    return false;
  const bool rise = line.flags.count("rise") > 0;
  Xorshift random(static_cast<uint32_t>(seed));
  // Cuts a fraction off, so 3.9 gives 3; the minimum of 1 keeps n from being zero in the divisions
  // below.
  const int n = static_cast<int>(count);
  std::vector<double> times;
  // With `rise` the pings are evenly spaced from the start and stop short of the end: 4 over a
  // span of 1 s fall at 0, 0.25, 0.5 and 0.75. The random times are all drawn before the picks and
  // gains, and another order of draws would change how existing seeds sound.
  for (int i = 0; i < n; ++i) times.push_back(at + span * (rise ? static_cast<double>(i) / n : random.Unit()));
  std::sort(times.begin(), times.end());
  for (int i = 0; i < n; ++i) {
    ToneLayer ping = shape;
    ping.at = times[i];
    // With `rise` the notes are spread evenly over the pings: 8 pings on 4 notes pick
    // 0,0,1,1,2,2,3,3.
    size_t pick = rise ? static_cast<size_t>(i) * notes.size() / n : random.Next() % notes.size();
    ping.freq = ping.to = notes[pick];
    // `shape` never gets a sweep of its own, and AddTone divides by it.
    ping.sweep = ping.dur;
    ping.gain = shape.gain * (0.6 + 0.4 * random.Unit());
    tones.push_back(ping);
  }
  return true;
}

}  // namespace

bool ParseEffectRecipe(const std::string& text, EffectRecipe& out, std::string* error) {
  out = {};
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  bool echoSeen = false;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number matches the text.
    ++number;
    raw = StripComment(raw);
    std::istringstream words(raw);
    Line line;
    line.number = number;
    if (!(words >> line.kind)) continue;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    Reader r(line, error);
    // Handled before the pairing below because its number follows without a name. A later line
    // replaces an earlier one.
    if (line.kind == "loudness") {
      if (rest.size() != 1 || !Number(rest[0], out.loudness) || out.loudness >= 0)
        return r.Fail("'loudness' wants one negative number of dBFS");
      continue;
    }
    for (size_t i = 0; i < rest.size(); ++i) {
      // `rise` takes no value; without this test "rise notes 440,880" would pair it with `notes`.
      if (rest[i] == "rise") {
        line.flags.insert(rest[i]);
      } else if (i + 1 < rest.size()) {
        if (!line.values.emplace(rest[i], rest[i + 1]).second) return r.Fail("'" + rest[i] + "' is given twice");
        ++i;
      } else {
        line.flags.insert(rest[i]);
      }
    }
    if (line.kind == "tone") {
      if (!ReadTone(line, out.tones.emplace_back(), error)) return false;
    } else if (line.kind == "noise") {
      if (!ReadNoise(line, out.noises.emplace_back(), error)) return false;
    } else if (line.kind == "sparkles") {
      if (!ReadSparkles(line, out.tones, error)) return false;
    } else if (line.kind == "echo") {
      if (echoSeen) return r.Fail("only one 'echo' per sound");
      echoSeen = true;
      if (!r.Only({"delay", "feedback", "mix"}) || !r.Get("delay", out.echo.delay, true, 0.001) ||
          !r.Get("feedback", out.echo.feedback, true, 0) || !r.Get("mix", out.echo.mix, true, 0))
        return false;
      if (out.echo.feedback >= 0.95) return r.Fail("'feedback' must stay under 0.95 or the echo never ends");
    } else {
      return r.Fail("unknown line '" + line.kind + "' (tone, noise, sparkles, echo, loudness)");
    }
  }
  // An echo alone makes no sound. No single line is at fault, so the message has no number.
  if (out.tones.empty() && out.noises.empty()) {
    if (error) *error = "the sound has no tone, noise or sparkles";
    return false;
  }
  return true;
}

}  // namespace Soundgen
