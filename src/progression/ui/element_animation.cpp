/*
 * Wraps a tween in a sequence that also switches the element's object on or off, and stops
 * whatever runs on an element. Both wrappers pass through OwnedByElement, which sets the target
 * that Stop later looks for.
 */
#include "progression/ui/element_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace Sticker::UI {

using namespace Engine;

namespace {

TweenHandle OwnedByElement(TweenSequence sequence, const Component* element) {
  sequence.SetTarget(element).SetLink(element->LifeToken()).SetUpdate(true);
  return sequence;
}

}  // namespace

void ElementAnimation::Stop(const Component* element, bool complete) {
  TweenManager::Instance().KillTarget(element, complete);
}

TweenHandle ElementAnimation::ActivateAtStart(Component* element, TweenHandle tween) {
  GameObject* object = element->gameObject();
  TweenSequence sequence = Tweens::Sequence();
  // The callback holds a raw object pointer, so it depends on the life link that OwnedByElement
  // adds to the sequence.
  sequence.AppendCallback([object] { object->SetActive(true); }).Append(tween);
  return OwnedByElement(sequence, element);
}

TweenHandle ElementAnimation::DeactivateAtEnd(Component* element, TweenHandle tween) {
  GameObject* object = element->gameObject();
  TweenSequence sequence = Tweens::Sequence();
  sequence.Append(tween).AppendCallback([object] { object->SetActive(false); });
  return OwnedByElement(sequence, element);
}

}  // namespace Sticker::UI
