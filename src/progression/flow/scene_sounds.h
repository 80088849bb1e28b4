#pragma once
#include <string>

namespace Sticker {

class SoundController;

// Gives the scene being built its sound bank, with `bgmName` (under the content's Sounds
// folder) as its music, started when the app's toggleBGM switch is on.
SoundController* AddSceneSounds(const std::string& bgmName);

}  // namespace Sticker
