#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Collider2D;

// Remembers which trigger pairs overlap and tells both objects when a pair starts or ends.
// Every collider it holds is alive: colliders leave it (with their exits) before their
// memory goes.
class TriggerTracker2D {
 public:
  // This step's overlapping pairs. Sends every exit, then every enter, each in the order of
  // the pair's creation serials. A pair whose collider was disabled or destroyed by an
  // earlier callback of the same step, before its enter went out, is dropped unannounced,
  // so no one hears of a piece that already left.
  void Update(const std::vector<std::pair<Collider2D*, Collider2D*>>& overlapping);
  // The collider is about to be freed: sends the exits for its pairs now, while it can
  // still be read, to whichever components are still alive on either side.
  void Departing(Collider2D* collider);
  // Drops the collider's pairs without telling anyone.
  void Forget(Collider2D* collider);
  void Clear();

 private:
  struct Pair {
    uint64_t keyA, keyB;  // creation serials, keyA < keyB
    Collider2D* a;
    Collider2D* b;
    bool operator<(const Pair& o) const { return keyA < o.keyA || (keyA == o.keyA && keyB < o.keyB); }
  };
  struct Message {
    Pair pair;
    std::weak_ptr<const void> lifeA, lifeB;
    bool enter;
  };
  static Pair MakePair(Collider2D* x, Collider2D* y);
  static Message MakeMessage(const Pair& p, bool enter);
  void Send(const Message& m);
  void Erase(const Pair& p);
  static void Tell(Collider2D* self, const std::weak_ptr<const void>& selfLife, Collider2D* other,
                   const std::weak_ptr<const void>& otherLife, bool enter);

  std::vector<Pair> pairs_;  // sorted
  std::vector<Pair> next_;
};

}  // namespace Engine
