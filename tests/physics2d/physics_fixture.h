/*
 * Resets the engine around each physics test and gives the tests short helpers for placing objects
 * and colliders. A probe component turns trigger callbacks into text lines in the fixture's log.
 * Tests move objects, call Step to advance the world by one sixtieth of a second, then compare
 * what TakeLog hands back.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace physics_test {

using namespace Engine;

// Writes every trigger message its object hears as "<object> enter <other object>".
class TriggerProbe : public Component {
 public:
  explicit TriggerProbe(std::vector<std::string>* log) : log_(log) {}
  std::function<void(Collider2D*)> onEnter;
  std::function<void(Collider2D*)> onExit;

  // The line is logged before onEnter runs, so the record stands whatever the callback then does
  // to either object.
  void OnTriggerEnter2D(Collider2D* other) override {
    // Reading the other side's object proves the pointer is still good.
    log_->push_back(gameObject()->name() + " enter " + other->gameObject()->name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) override {
    log_->push_back(gameObject()->name() + " exit " + other->gameObject()->name());
    if (onExit) onExit(other);
  }

 private:
  // Not owned; the vector must outlive the probe.
  std::vector<std::string>* log_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetAll(); }
  void TearDown() override { Engine::ResetAll(); }
  void Step() { World::Get().Step(1.0f / 60); }

  static GameObject* Make(const char* name, Vector2 at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    return go;
  }
  static BoxCollider2D* Box(GameObject* go, Vector2 size, bool trigger = false) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  static void MoveTo(GameObject* go, Vector2 at) { go->transform()->SetPosition({at.x, at.y, 0}); }

  // A trigger slot at the origin and a kinematic piece far to the right, both probed.
  struct SlotAndPiece {
    GameObject* slot;
    GameObject* piece;
    Collider2D* slotCollider;
    Collider2D* pieceCollider;
  };
  // The centres start 10 apart with boxes 2 and 1 wide, so nothing touches until a test moves one.
  // Both probes share one log, so its lines show the order in which the two sides were told.
  SlotAndPiece MakeSlotAndPiece() {
    SlotAndPiece s{};
    s.slot = Make("slot", {0, 0});
    s.slotCollider = Box(s.slot, {2, 2}, true);
    s.slot->AddComponent<TriggerProbe>(&log);
    s.piece = Make("piece", {10, 0});
    s.pieceCollider = Box(s.piece, {1, 1});
    s.piece->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    s.piece->AddComponent<TriggerProbe>(&log);
    return s;
  }

  // A moved-from vector has unspecified contents, so clear() is what guarantees an empty log for
  // the next phase.
  std::vector<std::string> TakeLog() {
    auto out = std::move(log);
    log.clear();
    return out;
  }

  // Probes hold this member's address. TearDown resets the engine while the fixture, and so the
  // log, still exists.
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace physics_test
