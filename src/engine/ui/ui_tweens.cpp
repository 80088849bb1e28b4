/*
 * Builds each UI tween from a getter, a setter, an end value and a duration, then passes it
 * through Bind. The lambdas hold the raw component pointer, so they rely on the life link that
 * Bind adds. The null check has to come first in each function, because Bind dereferences the
 * target to get its life token.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {
// Both ties are needed: the target identifies which component the tween belongs to, while the link
// covers the component being destroyed with the tween still running.
TweenHandle Bind(const Object* target, TweenHandle h) { return h.SetTarget(target).SetLink(target->LifeToken()); }
}  // namespace

TweenHandle DOFade(Graphic* g, float alpha, float duration) {
  if (!g) return {};
  return Bind(g, Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration));
}

TweenHandle DOFade(CanvasGroup* group, float alpha, float duration) {
  if (!group) return {};
  return Bind(group, Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                                duration));
}

TweenHandle DOColor(Graphic* g, Color end, float duration) {
  if (!g) return {};
  return Bind(g, Tweens::To([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration));
}

TweenHandle DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
  if (!rect) return {};
  return Bind(rect, Tweens::To([rect] { return rect->anchoredPosition(); },
                               [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, end, duration));
}

TweenHandle DOSizeDelta(RectTransform* rect, Vector2 end, float duration) {
  if (!rect) return {};
  return Bind(rect, Tweens::To([rect] { return rect->sizeDelta(); }, [rect](Vector2 s) { rect->SetSizeDelta(s); },
                               end, duration));
}

TweenHandle DOFillAmount(Image* image, float end, float duration) {
  if (!image) return {};
  return Bind(image, Tweens::To([image] { return image->fillAmount(); },
                                [image](float v) { image->SetFillAmount(v); }, end, duration));
}

}  // namespace Engine
