/*
 * Compares each step's overlapping pairs with those remembered from the step before and sends the
 * differences as enter and exit callbacks. Both lists are sorted by creation serials, so a single
 * merge pass finds them. Callbacks can free colliders or change the pairs, so messages are
 * collected first and carry life tokens that are checked before anything is touched. Each
 * collider's pairCount_ follows the number of remembered pairs it is in.
 */
#include "engine/physics2d/trigger_tracker2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace Engine {

TriggerTracker2D::Pair TriggerTracker2D::MakePair(Collider2D* x, Collider2D* y) {
  // Ordering by serial gives a pair the same keys whichever way round it was reported.
  if (y->serial() < x->serial()) std::swap(x, y);
  return {x->serial(), y->serial(), x, y};
}

TriggerTracker2D::Message TriggerTracker2D::MakeMessage(const Pair& p, bool enter) {
  return {p, p.a->LifeToken(), p.b->LifeToken(), enter};
}

void TriggerTracker2D::Update(const std::vector<std::pair<Collider2D*, Collider2D*>>& overlapping) {
  next_.clear();
  for (const auto& [x, y] : overlapping) next_.push_back(MakePair(x, y));
  std::sort(next_.begin(), next_.end());

  std::vector<Message> exits, enters;
  auto old = pairs_.begin();
  auto now = next_.begin();
  // With old pairs 1-2, 1-3 and new pairs 1-3, 2-3, this makes an exit for 1-2, passes over 1-3 in
  // silence and makes an enter for 2-3.
  while (old != pairs_.end() || now != next_.end()) {
    if (now == next_.end() || (old != pairs_.end() && *old < *now)) {
      exits.push_back(MakeMessage(*old, false));
      --old->a->pairCount_;
      --old->b->pairCount_;
      ++old;
    } else if (old == pairs_.end() || *now < *old) {
      enters.push_back(MakeMessage(*now, true));
      ++now->a->pairCount_;
      ++now->b->pairCount_;
      ++now;
    } else {
      ++old;
      ++now;
    }
  }
  // The new list is in place before any message goes out, so a callback that leads to Departing,
  // Forget or Erase works on current pairs and disturbs no loop.
  pairs_.swap(next_);
  for (const Message& m : exits) Send(m);
  for (const Message& m : enters) Send(m);
}

void TriggerTracker2D::Departing(Collider2D* collider) {
  if (collider->pairCount_ == 0) return;
  std::vector<Message> exits;
  for (const Pair& p : pairs_)
    if (p.a == collider || p.b == collider) exits.push_back(MakeMessage(p, false));
  // The pairs go before the exits are sent, so a nested call for the same collider finds none and
  // cannot send them twice.
  Forget(collider);
  for (const Message& m : exits) Send(m);
}

void TriggerTracker2D::Forget(Collider2D* collider) {
  if (collider->pairCount_ == 0) return;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != collider && p.b != collider) return false;
    --p.a->pairCount_;
    --p.b->pairCount_;
    return true;
  });
}

void TriggerTracker2D::Clear() {
  for (const Pair& p : pairs_) {
    p.a->pairCount_ = 0;
    p.b->pairCount_ = 0;
  }
  pairs_.clear();
}

void TriggerTracker2D::Erase(const Pair& p) {
  // The search reads only the serials in p, since its colliders may already be freed. A pair that
  // is no longer there was counted down when it left.
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p);
  if (it == pairs_.end() || it->keyA != p.keyA || it->keyB != p.keyB) return;
  --it->a->pairCount_;
  --it->b->pairCount_;
  pairs_.erase(it);
}

void TriggerTracker2D::Send(const Message& m) {
  const Pair& p = m.pair;
  // The expiry checks come first so that inSimulation is not called on a freed collider. Exits
  // skip this test, because leaving the simulation is itself a reason for a pair to end.
  if (m.enter && (m.lifeA.expired() || m.lifeB.expired() || !p.a->inSimulation() || !p.b->inSimulation())) {
    Erase(p);
    return;
  }
  Tell(p.a, m.lifeA, p.b, m.lifeB, m.enter);
  Tell(p.b, m.lifeB, p.a, m.lifeA, m.enter);
}

void TriggerTracker2D::Tell(Collider2D* self, const std::weak_ptr<const void>& selfLife, Collider2D* other,
                            const std::weak_ptr<const void>& otherLife, bool enter) {
  if (selfLife.expired() || otherLife.expired()) return;
  // The collider's own object hears it, and so does the object carrying its body when that
  // is a parent, as a piece's root does for the colliders of its parts.
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (Rigidbody2D* body = self->attachedRigidbody(); body && body->gameObject() != objects[0])
    objects[1] = body->gameObject();
  std::weak_ptr<const void> lives[2];
  for (int k = 0; k < 2; ++k)
    if (objects[k]) lives[k] = objects[k]->LifeToken();

  for (int k = 0; k < 2; ++k) {
    GameObject* go = objects[k];
    if (!go) continue;
    // Components added by a callback wait for the next event.
    size_t n = go->components().size();
    for (size_t i = 0; i < n; ++i) {
      // A callback may free things by flushing destruction; nothing freed is touched.
      if (lives[k].expired() || selfLife.expired() || otherLife.expired()) return;
      // An earlier callback may have made the list shorter than n.
      if (i >= go->components().size()) break;
      Component* c = go->components()[i].get();
      if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
      if (enter)
        c->OnTriggerEnter2D(other);
      else
        c->OnTriggerExit2D(other);
    }
  }
}

}  // namespace Engine
