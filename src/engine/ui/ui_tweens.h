#pragma once
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// UI shortcuts. Each tween targets the component (so KillTarget stops it) and is linked to
// its life: destroying the object kills the tween before it touches the component again.
// A null component gives a null handle. Images and texts fade and colour as graphics.
TweenHandle DOFade(Graphic* graphic, float alpha, float duration);
TweenHandle DOFade(CanvasGroup* group, float alpha, float duration);
TweenHandle DOColor(Graphic* graphic, Color end, float duration);
TweenHandle DOAnchorPos(RectTransform* rect, Vector2 end, float duration);
TweenHandle DOSizeDelta(RectTransform* rect, Vector2 end, float duration);
TweenHandle DOFillAmount(Image* image, float end, float duration);

}  // namespace Engine
