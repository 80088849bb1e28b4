/*
 * Passes animation requests straight to its event listeners, keeping no playback state itself.
 */
#include "board/items/sticker_animator.h"

namespace Sticker::Items {

void StickerAnimator::SetTrigger(const std::string& name) { onTrigger.Invoke(name); }

void StickerAnimator::Play(int layer, float normalizedTime) { onPlay.Invoke(layer, normalizedTime); }

}  // namespace Sticker::Items
