/*
 * Measures how loud a wave is and changes its gain or length in place. Normalize takes its gain
 * from what Measure reports, and both share the decibel conversions with TrimSilence. FoldLoopTail
 * and TrimSilence cut at whole frames, so interleaved channels stay in step.
 */
#include "levels.h"

#include <algorithm>
#include <cmath>

namespace Soundgen {

namespace {
constexpr double kWindowSeconds = 0.05;
constexpr double kSilentDb = -200;
constexpr double kFadeSeconds = 0.005;
}  // namespace

double ToDb(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : kSilentDb; }
double FromDb(double db) { return std::pow(10.0, db / 20); }

Levels Measure(const WaveBuffer& wave) {
  Levels levels;
  for (float s : wave.samples) levels.peak = std::max(levels.peak, static_cast<double>(std::fabs(s)));
  const size_t window = std::max<size_t>(1, static_cast<size_t>(kWindowSeconds * wave.rate)) * wave.channels;
  const size_t n = wave.samples.size();
  // Windows step by half their width; a sound shorter than one window is one window.
  double loudest = 0;
  for (size_t start = 0; start < n; start += std::max<size_t>(1, window / 2)) {
    size_t end = std::min(n, start + window);
    double sum = 0;
    for (size_t i = start; i < end; ++i) sum += static_cast<double>(wave.samples[i]) * wave.samples[i];
    // A window cut short by the end still divides by its full size, so brief sounds read quieter:
    // 10 ms at a constant 1.0 gives sqrt(0.2), about -7 dB.
    loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(std::max(window, end - start))));
    if (end == n) break;
  }
  levels.loudness = ToDb(loudest);
  return levels;
}

double Normalize(WaveBuffer& wave, double loudnessDb, double peakCeiling) {
  Levels now = Measure(wave);
  if (now.peak <= 0) return 1;
  double gain = FromDb(loudnessDb - now.loudness);
  // The smaller gain wins. From -20 dB to -15 dB asks for 1.78, but a peak of 0.8 under a 0.89
  // ceiling allows only 1.11.
  gain = std::min(gain, peakCeiling / now.peak);
  for (float& s : wave.samples) s = static_cast<float>(s * gain);
  return gain;
}

void FoldLoopTail(WaveBuffer& wave, size_t loopFrames) {
  const size_t loop = loopFrames * wave.channels;
  if (loop == 0) {
    wave.samples.clear();
    return;
  }
  if (wave.samples.size() < loop) wave.samples.resize(loop, 0.0f);
  // The modulo wraps a tail longer than the loop more than once: with a loop of 4 samples, sample
  // 9 lands on 1.
  for (size_t i = loop; i < wave.samples.size(); ++i) wave.samples[i % loop] += wave.samples[i];
  wave.samples.resize(loop);
}

void TrimSilence(WaveBuffer& wave, double floorDb) {
  const float floor = static_cast<float>(FromDb(floorDb));
  size_t frames = wave.frames();
  while (frames > 0) {
    bool quiet = true;
    for (int c = 0; c < wave.channels; ++c) quiet = quiet && std::fabs(wave.samples[(frames - 1) * wave.channels + c]) < floor;
    if (!quiet) break;
    --frames;
  }
  wave.samples.resize(frames * wave.channels);
  const size_t fade = std::min(frames, static_cast<size_t>(kFadeSeconds * wave.rate));
  for (size_t i = 0; i < fade; ++i) {
    // Counted back from the end, so the last frame becomes exactly zero.
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    for (int c = 0; c < wave.channels; ++c) wave.samples[(frames - 1 - i) * wave.channels + c] *= g;
  }
}

}  // namespace Soundgen
