/*
 * Renders a recipe into one mono channel of samples. RenderEffect sizes the buffer from the end of
 * the last layer plus the echo's tail, lets AddTone and AddNoise add the layers into it, and runs
 * the echo over the sum. Both layer functions shape their sound with Envelope and stop at the
 * buffer's end. MakeEffect then sets the level and trims the result.
 */
#include "effect_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "levels.h"

namespace Soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEndFade = 0.005;
constexpr double kPeakCeiling = 0.89;  // -1 dBFS, headroom for the encoder
constexpr double kTailFloorDb = -72;
constexpr double kLongestEcho = 2.0;

// Rises smoothly over the attack, then decays exponentially; the last few milliseconds
// close to zero so a layer never ends on a click.
double Envelope(double t, double dur, double attack, double decay) {
  double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  // Squared in the result, the sine starts and ends the attack without a corner; halfway through
  // it gives 0.5.
  rise = std::sin(rise * std::numbers::pi / 2);
  // Counted from the end of the attack; each `decay` seconds bring it down to about 37 percent.
  double fall = std::exp(-std::max(0.0, t - attack) / decay);
  double end = std::min(1.0, (dur - t) / kEndFade);
  return rise * rise * fall * std::max(0.0, end);
}

void AddTone(const ToneLayer& tone, std::vector<float>& out, int rate) {
  const size_t start = static_cast<size_t>(tone.at * rate);
  const size_t count = static_cast<size_t>(tone.dur * rate);
  const double nyquistGuard = 0.45 * rate;
  std::vector<double> phase(tone.partials.size(), 0.0);
  for (size_t i = 0; i < count && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double glide = std::min(1.0, t / tone.sweep);
    // Glides by equal ratios, not equal steps in Hz: from 220 to 880 it passes 440 halfway. After
    // `sweep` it stays on `to`.
    double f = tone.freq * std::pow(tone.to / tone.freq, glide);
    if (tone.vibratoDepth > 0) f *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
    double sum = 0;
    for (size_t p = 0; p < tone.partials.size(); ++p) {
      const auto [ratio, level] = tone.partials[p];
      const double pf = f * ratio;
      // Partials this close to half the sample rate are left out, since above half they would fold
      // back as false pitches. At a rate of 48000 the limit is 21600 Hz.
      if (pf >= nyquistGuard) continue;
      // Phase is summed step by step because the pitch changes; computing it from t and the
      // current pitch would make the wave jump.
      phase[p] += kTwoPi * pf / rate;
      // Higher partials fade sooner, as a struck bar's do.
      sum += level * std::sin(phase[p]) * Envelope(t, tone.dur, tone.attack, tone.decay / std::sqrt(ratio));
    }
    out[start + i] += static_cast<float>(tone.gain * sum);
  }
}

void AddNoise(const NoiseLayer& noise, std::vector<float>& out, int rate) {
  const size_t start = static_cast<size_t>(noise.at * rate);
  const size_t count = static_cast<size_t>(noise.dur * rate);
  // Two one-pole low-passes and a one-pole high-pass: soft, breathy noise, never a hiss.
  const double low = 1 - std::exp(-kTwoPi * std::min(noise.lowpass, 0.45 * rate) / rate);
  const double high = noise.highpass > 0 ? std::exp(-kTwoPi * noise.highpass / rate) : 0;
  double l1 = 0, l2 = 0, hpIn = 0, hpOut = 0;
  uint32_t state = noise.seed ? noise.seed : 1;
  for (size_t i = 0; i < count && start + i < out.size(); ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = state / 2147483648.0 - 1.0;
    l1 += low * (white - l1);
    l2 += low * (l1 - l2);
    double v = l2;
    if (noise.highpass > 0) {
      // Passes changes on and lets a steady input fade to zero.
      hpOut = high * (hpOut + v - hpIn);
      hpIn = v;
      v = hpOut;
    }
    const double t = static_cast<double>(i) / rate;
    out[start + i] += static_cast<float>(noise.gain * v * Envelope(t, noise.dur, noise.attack, noise.decay));
  }
}

}  // namespace

WaveBuffer RenderEffect(const EffectRecipe& recipe, int rate) {
  double end = 0;
  for (const ToneLayer& t : recipe.tones) end = std::max(end, t.at + t.dur);
  for (const NoiseLayer& n : recipe.noises) end = std::max(end, n.at + n.dur);
  const Echo& echo = recipe.echo;
  const bool hasEcho = echo.mix > 0 && echo.delay > 0;
  // Long enough for the repeats to fall 60 dB.
  double tail = 0;
  // A factor of 0.001 is -60 dB: delay 0.1 and feedback 0.5 need about 10 repeats after the first,
  // a tail near 1.1 s. Without feedback there is just one repeat.
  if (hasEcho)
    tail = echo.feedback > 0 ? std::min(kLongestEcho, echo.delay * (1 + std::log(0.001) / std::log(echo.feedback)))
                             : echo.delay;
  WaveBuffer wave;
  wave.rate = rate;
  wave.channels = 1;
  std::vector<float> dry(static_cast<size_t>((end + tail) * rate) + 1, 0.0f);
  for (const ToneLayer& t : recipe.tones) AddTone(t, dry, rate);
  for (const NoiseLayer& n : recipe.noises) AddNoise(n, dry, rate);
  wave.samples = dry;
  if (hasEcho) {
    // With d = 0 each sample would read its own unfinished repeat.
    const size_t d = std::max<size_t>(1, static_cast<size_t>(echo.delay * rate));
    std::vector<float> repeats(dry.size(), 0.0f);
    for (size_t i = d; i < dry.size(); ++i) {
      // The repeats feed themselves: a click of 1 with feedback 0.5 comes back as 1, 0.5 and 0.25
      // at d, 2d and 3d, each then scaled by `mix`.
      repeats[i] = static_cast<float>(dry[i - d] + echo.feedback * repeats[i - d]);
      wave.samples[i] += static_cast<float>(echo.mix * repeats[i]);
    }
  }
  return wave;
}

WaveBuffer MakeEffect(const EffectRecipe& recipe, int rate) {
  WaveBuffer wave = RenderEffect(recipe, rate);
  Normalize(wave, recipe.loudness, kPeakCeiling);
  TrimSilence(wave, kTailFloorDb);
  return wave;
}

}  // namespace Soundgen
