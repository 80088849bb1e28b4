/*
 * Each shortcut gives Tweens::To a getter, a setter, an end value and a duration, then sends the
 * handle through Bind. The lambdas capture raw pointers, so the LifeToken link set in Bind is what
 * stops them outliving the object they touch. A new shortcut needs the same null check and the
 * same Bind call.
 */
#include "engine/render/render_tweens.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace Engine {

namespace {
template <class T>
TweenHandle Bind(T* target, TweenHandle h) {
  return h.SetTarget(target).SetLink(target->LifeToken());
}
}  // namespace

TweenHandle DOColor(SpriteRenderer* r, Color end, float duration) {
  if (!r) return {};
  return Bind(r, Tweens::To([r] { return r->color(); }, [r](Color c) { r->SetColor(c); }, end, duration));
}

TweenHandle DOFade(SpriteRenderer* r, float alpha, float duration) {
  if (!r) return {};
  // The setter rereads the colour on each call, so red, green and blue changes made during the
  // fade survive.
  return Bind(r, Tweens::To([r] { return r->color().a; }, [r](float a) { r->SetColor(r->color().WithAlpha(a)); },
                            alpha, duration));
}

TweenHandle DOFloat(Material* m, std::string name, float end, float duration) {
  if (!m) return {};
  return Bind(m, Tweens::To([m, name] { return m->GetFloat(name); }, [m, name](float v) { m->SetFloat(name, v); },
                            end, duration));
}

TweenHandle DOOrthoSize(Camera* c, float size, float duration) {
  if (!c) return {};
  return Bind(c, Tweens::To([c] { return c->orthographicSize(); }, [c](float s) { c->SetOrthographicSize(s); },
                            size, duration));
}

}  // namespace Engine
