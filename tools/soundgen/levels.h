#pragma once
#include <cstddef>

#include "wave_buffer.h"

namespace Soundgen {

// The level checks and adjustments every generated sound goes through, so effects sit at
// one loudness and nothing reaches full scale.
struct Levels {
  double peak = 0;      // largest absolute sample, 0..1
  double loudness = 0;  // loudest 50 ms window's RMS in dBFS; -inf-like (-200) for silence
};

Levels Measure(const WaveBuffer& wave);
double ToDb(double amplitude);
double FromDb(double db);

// Scales the wave so its loudness is `loudnessDb`, lowering that as needed so the peak stays
// at or under `peakCeiling` (0..1). A silent wave is left alone. Returns the gain used.
double Normalize(WaveBuffer& wave, double loudnessDb, double peakCeiling);

// A music loop is rendered with its ringing notes and reverb running past the end; this adds
// everything after `loopFrames` back onto the start, so the loop joins without a cut, and
// keeps exactly `loopFrames`.
void FoldLoopTail(WaveBuffer& wave, size_t loopFrames);

// Drops the trailing part quieter than `floorDb` and fades the last few milliseconds out.
void TrimSilence(WaveBuffer& wave, double floorDb);

}  // namespace Soundgen
