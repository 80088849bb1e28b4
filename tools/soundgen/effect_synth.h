#pragma once
#include "effect_recipe.h"
#include "wave_buffer.h"

namespace Soundgen {

// Mixes a recipe's layers into one mono wave at its natural level (not yet normalised),
// long enough for every layer and the echo to die away.
WaveBuffer RenderEffect(const EffectRecipe& recipe, int rate);

// What the build ships: rendered, brought to the recipe's loudness under a peak of -1 dBFS
// and trimmed of its silent tail.
WaveBuffer MakeEffect(const EffectRecipe& recipe, int rate);

}  // namespace Soundgen
