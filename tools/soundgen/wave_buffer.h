#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Soundgen {

// Samples in -1..1, interleaved when there is more than one channel.
struct WaveBuffer {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;

  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
};

// Reads a RIFF WAV of 16-bit integers or 32-bit floats; false with the reason otherwise.
bool ReadWav(const std::string& path, WaveBuffer& out, std::string* error);
// Writes 16-bit PCM. Samples beyond -1..1 are refused rather than clipped: a sound that
// would clip is a fault of the level stage, not something to hide here.
bool WriteWav(const std::string& path, const WaveBuffer& wave, std::string* error);
std::vector<uint8_t> EncodeWav(const WaveBuffer& wave);

}  // namespace Soundgen
