#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace Engine {

// Playing time of a WAV (from its header) or an Ogg Vorbis file (last page's sample
// position over the stream's rate), without decoding. Nullopt for anything else.
std::optional<double> MeasureAudioLength(std::span<const uint8_t> bytes);

}  // namespace Engine
