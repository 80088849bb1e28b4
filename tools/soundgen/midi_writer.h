#pragma once
#include <cstdint>
#include <vector>

#include "score.h"

namespace Soundgen {

// A standard MIDI file (format 0) of the score: one channel per track (drums on channel 10),
// instruments and mixer settings at the start, then the notes; the file runs on for the
// score's tail after the loop so the renderer keeps the ringing notes.
std::vector<uint8_t> WriteMidi(const Score& score);

inline constexpr int kTicksPerBeat = 480;

}  // namespace Soundgen
