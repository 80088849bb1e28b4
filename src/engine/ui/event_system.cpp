/*
 * Turns each frame's touches, mouse position and wheel movement into calls on the handler
 * interfaces of the objects under them. Process drives it: a raycast finds the topmost graphic, a
 * walk up its parents finds the object with a suitable handler, and Press, Drag, Release and
 * EnterExit send the events. What must survive between frames sits in one PointerEventData per
 * finger, plus one for the hovering mouse, with objects held weakly because handlers may destroy
 * them. Press has to come first for a finger, since the later steps read the targets it stored.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

std::unique_ptr<EventSystem>& Slot() {
  static std::unique_ptr<EventSystem> system;
  return system;
}

template <class T>
std::vector<T*> Handlers(GameObject* go) {
  // Gathered into a separate list so that Execute is not walking the object's component list while
  // handlers run. A null, inactive or dying object yields an empty list, which lets callers pass a
  // target without checking it.
  std::vector<T*> out;
  if (!go || go->IsDestroyRequested() || !go->activeInHierarchy()) return out;
  for (const auto& c : go->components()) {
    if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  return out;
}

// Calls every handler of that kind on exactly this object; false if there was none.
template <class T, class Fn>
bool Execute(GameObject* go, Fn fn) {
  auto handlers = Handlers<T>(go);
  for (T* h : handlers) fn(*h);
  return !handlers.empty();
}

// The object, from `go` upwards, that would take events of that kind.
template <class T>
GameObject* FindHandler(GameObject* go) {
  // The search includes the starting object itself, and an object whose handlers are all disabled
  // is passed over in favour of an ancestor.
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (!Handlers<T>(t->gameObject()).empty()) return t->gameObject();
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
  auto& s = Slot();
  if (!s) s.reset(new EventSystem());
  return *s;
}

void EventSystem::Reset() {
  auto& s = Slot();
  if (s) s->hook_.Drop();
  s.reset(new EventSystem());
  s->EnsureHooked();
}

void EventSystem::EnsureHooked() {
  // The callback looks the instance up through Get() instead of capturing this, so it holds no
  // pointer to an instance that Reset has replaced.
  hook_.Ensure(FramePhase::Input, [] { Get().Process(); });
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

std::vector<UIRaycastHit> EventSystem::Raycast(Vector2 screen) {
  Canvas::ForceUpdateCanvases();
  std::vector<UIRaycastHit> hits;
  auto roots = Canvas::SortRootsBackToFront();
  std::vector<CanvasItem> items;
  // Roots and their items both come in drawing order, so walking each backwards puts the topmost
  // hit first, which Top and Process rely on.
  for (auto r = roots.rbegin(); r != roots.rend(); ++r) {
    Canvas* root = *r;
    Vector3 world;
    if (!root->ScreenToWorldPoint(screen, world)) continue;
    items.clear();
    root->CollectItems(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      Graphic* g = it->graphic;
      if (!it->blocksRaycasts || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
      // The clip is tested against the screen point, while the graphic's own test below needs the
      // point in its local space.
      if (it->clip && !it->clip->Contains(screen)) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt) continue;
      Vector3 local = rt->InverseTransformPoint(world);
      if (!g->IsRaycastHit({local.x, local.y})) continue;
      hits.push_back({g->gameObject(), g, root, root->eventCamera()});
    }
  }
  return hits;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
  std::vector<GameObject*> out;
  for (const auto& h : Raycast(screen)) out.push_back(h.gameObject);
  return out;
}

bool EventSystem::IsPointerOverUI(Vector2 screen, int layerMask) {
  // Layers are bit positions: an object on layer 5 counts when the mask contains 1 << 5, which is
  // 32.
  for (const auto& h : Raycast(screen))
    if (layerMask & (1 << h.gameObject->layer())) return true;
  return false;
}

UIObjectLocation EventSystem::FindTopmostByName(std::string_view name) {
  Canvas::ForceUpdateCanvases();
  UIObjectLocation found;
  std::vector<GameObject*> objects;
  for (Canvas* root : Canvas::SortRootsBackToFront()) {
    objects.clear();
    root->CollectObjects(objects);
    for (GameObject* go : objects) {
      auto* rt = dynamic_cast<RectTransform*>(go->transform());
      if (!rt || go->name() != name) continue;
      // Later in drawing order is on top.
      found.object = go;
      found.screenRect = root->ScreenRectOf(rt);
      found.screenCenter = found.screenRect.center();
    }
  }
  return found;
}

UIRaycastHit EventSystem::Top(Vector2 screen) {
  auto hits = Raycast(screen);
  return hits.empty() ? UIRaycastHit{} : hits.front();
}

void EventSystem::Process() {
  EnsureHooked();
  Input::LatchFrame();
  // With a mouse, enter and exit follow the cursor; with fingers, they follow each press.
  bool hoverMode = Input::mouseHovering();
  std::vector<Touch> touches = Input::touches();
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Began) {
      // Assigning a fresh record discards anything left from an earlier press with the same finger
      // id.
      PointerEventData& d = pointers_[t.fingerId] = PointerEventData{};
      d.pointerId = t.fingerId;
      d.position = t.position;
      UIRaycastHit hit = Top(t.position);
      d.current_ = hit.gameObject;
      if (!hoverMode) EnterExit(d, hit.gameObject);
      Press(d, hit.gameObject, hit.camera);
      continue;
    }
    auto found = pointers_.find(t.fingerId);
    if (found == pointers_.end()) continue;  // pressed before the event system was reset
    PointerEventData& d = found->second;
    d.delta = t.deltaPosition;
    d.position = t.position;
    bool moved = t.deltaPosition != Vector2{};
    // A finger that has not moved keeps its last hit instead of raycasting again; this is null if
    // that object has been destroyed since.
    GameObject* over = d.pointerCurrentRaycast();
    if (moved) {
      UIRaycastHit hit = Top(t.position);
      over = hit.gameObject;
      d.current_ = over;
      d.enterEventCamera = hit.camera;
      Drag(d);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // Release runs before the exit events and the erase, because its handlers still receive this
      // record. After the erase, d no longer refers to anything.
      Release(d, over, t.phase == TouchPhase::Canceled);
      if (!hoverMode) EnterExit(d, nullptr);
      pointers_.erase(t.fingerId);
    } else if (moved && !hoverMode) {
      EnterExit(d, over);
    }
  }
  if (hoverMode) {
    Vector2 at = Input::mousePosition();
    hover_.delta = at - hover_.position;
    hover_.position = at;
    UIRaycastHit hit = Top(at);
    hover_.current_ = hit.gameObject;
    hover_.enterEventCamera = hit.camera;
    EnterExit(hover_, hit.gameObject);
  }
  if (Input::wheelDelta() != 0) {
    PointerEventData wheel;
    wheel.position = Input::wheelPosition();
    float delta = Input::wheelDelta();
    GameObject* target = FindHandler<IScrollHandler>(Top(wheel.position).gameObject);
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(wheel, delta); });
  }
}

void EventSystem::Press(PointerEventData& d, GameObject* hit, const Camera* camera) {
  d.pressPosition = d.position;
  d.delta = {};
  d.eligibleForClick = true;
  d.dragging = false;
  // Set again before OnInitializePotentialDrag goes out below, as that handler may clear it for
  // this press.
  d.useDragThreshold = true;
  d.pressEventCamera = camera;
  d.enterEventCamera = camera;
  GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
  Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Something that only clicks still owns the press.
  if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
  // Stored after OnPointerDown has run, so that handler still reads pointerPress() as null.
  d.pointerPress_ = pressed;
  d.rawPointerPress_ = hit;
  d.pointerDrag_ = FindHandler<IDragHandler>(hit);
  Execute<IInitializePotentialDragHandler>(d.pointerDrag(),
                                           [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerEventData& d) {
  float threshold = d.useDragThreshold ? pixelDragThreshold : 0;
  // Compares squared lengths to avoid a root. With the default threshold of 10, a move of (6, 8)
  // gives 36 + 64 = 100 and just counts as beyond.
  bool beyond = (d.position - d.pressPosition).SqrLength() >= threshold * threshold;
  // Done before the check for a drag target, so moving too far cancels the click even where
  // nothing can be dragged. With the threshold off, the click survives this line.
  if (beyond && d.useDragThreshold) d.eligibleForClick = false;
  GameObject* drag = d.pointerDrag();
  if (!drag) return;
  if (!d.dragging && beyond) {
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
  }
  if (!d.dragging) return;
  // A drag taken by something else (a list under a button) releases the press it started as.
  GameObject* press = d.pointerPress();
  if (press && press != drag) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    // Clearing the press keeps Release from sending a second OnPointerUp and makes this block run
    // once per drag.
    d.pointerPress_.reset();
  }
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, GameObject* hit, bool canceled) {
  GameObject* press = d.pointerPress();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // The click handler is looked up again from the object under the release, so pressing a button's
  // label and letting go on its icon still clicks the button. A canceled touch gets its up and
  // end-drag events but no click.
  if (!canceled && press && d.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (GameObject* drag = d.pointerDrag(); drag && d.dragging)
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress_.reset();
  d.pointerDrag_.reset();
  d.rawPointerPress_.reset();
}

void EventSystem::EnterExit(PointerEventData& d, GameObject* target) {
  // An unchanged target needs no events. A null target with entries still in hovered_ goes on,
  // because the entered object may have been destroyed while its ancestors are still owed an exit.
  if (target == d.pointerEnter() && (target || d.hovered_.empty())) return;
  std::vector<GameObject*> chain;
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject());
  // Only the difference between the old and new chains is notified: moving from child A to child B
  // of one panel exits A and enters B, and the panel hears nothing.
  auto inChain = [&](GameObject* go) { return std::find(chain.begin(), chain.end(), go) != chain.end(); };
  auto old = std::move(d.hovered_);
  d.hovered_.clear();
  // Updated before the exit calls, so exit handlers already see the new target in pointerEnter().
  d.pointerEnter_ = target;
  for (auto& w : old)
    if (GameObject* go = w.get(); go && !inChain(go))
      Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  auto wasHovered = [&](GameObject* go) {
    return std::any_of(old.begin(), old.end(), [&](const Weak<GameObject>& w) { return w.get() == go; });
  };
  for (GameObject* go : chain) {
    d.hovered_.push_back(go);
    if (!wasHovered(go)) Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
  }
}

}  // namespace Engine
