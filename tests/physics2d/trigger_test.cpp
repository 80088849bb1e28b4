/*
 * Checks when trigger enter and exit messages go out, to whom and in what order. Tests place
 * colliders and probes that write lines such as "slot enter piece" to the shared log, change
 * something, run a frame with Step() and compare what TakeLog() returns. TakeLog() also empties
 * the log, so a bare call drops the enter lines of the setup before the part under test begins.
 * Reading log without a Step() in between shows that a change alone sends nothing. Comparisons
 * with Lines fix the order of messages, while those on size() only count them.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Runs game code in the update phase, after the physics step of the same frame.
class OnUpdate : public Component {
 public:
  explicit OnUpdate(std::function<void()> fn) : fn_(std::move(fn)) {}

 protected:
  void Update() override {
    // Calling an empty std::function throws, so a component made without a callback has to skip
    // the call.
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, EnterOnArrivalQuietWhileInsideExitOnLeaving) {
  auto s = MakeSlotAndPiece();
  Step();
  EXPECT_TRUE(TakeLog().empty());
  MoveTo(s.piece, {0.5f, 0});
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot enter piece", "piece enter slot"}));
  // The piece moves but stays inside the slot, so the pair is unchanged and no message is due.
  MoveTo(s.piece, {0.9f, 0.3f});
  Step();
  EXPECT_TRUE(TakeLog().empty());
  MoveTo(s.piece, {10, 0});
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot exit piece", "piece exit slot"}));
}

TEST_F(TriggerTest, TeleportsAreJudgedByTheNewPlaceOnly) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {-10, 0});
  Step();
  MoveTo(s.piece, {10, 0});  // straight through the slot between two frames
  Step();
  EXPECT_TRUE(TakeLog().empty()) << "no sweeping between frames";
  // Two moves before one step leave only the last place, -10, for the step to see; the visit to 0
  // goes unnoticed.
  MoveTo(s.piece, {0, 0});
  MoveTo(s.piece, {-10, 0});  // in and out again before the step
  Step();
  EXPECT_TRUE(TakeLog().empty());
  MoveTo(s.piece, {0, 0});
  Step();
  EXPECT_EQ(TakeLog().size(), 2u);
}

// One row of the table below: which side has a trigger collider and a body, the type of the
// piece's body, and whether messages are expected. pieceType has no effect when pieceBody is
// false.
struct PairCase {
  const char* what;
  bool slotTrigger;
  bool slotBody;
  bool pieceTrigger;
  bool pieceBody;
  RigidbodyType2D pieceType;
  bool ignoreLayers;
  bool fires;
};

TEST_F(TriggerTest, WhichPairsFire) {
  using T = RigidbodyType2D;
  const PairCase cases[] = {
      {"trigger slot, kinematic piece", true, false, false, true, T::Kinematic, false, true},
      {"dynamic piece", true, false, false, true, T::Dynamic, false, true},
      {"static piece", true, false, false, true, T::Static, false, false},
      {"no body on either side", true, false, false, false, T::Kinematic, false, false},
      {"body on the trigger side only", true, true, false, false, T::Kinematic, false, true},
      {"two triggers", true, false, true, true, T::Kinematic, false, true},
      {"no trigger on either side", false, true, false, true, T::Kinematic, false, false},
      {"layers set to ignore each other", true, false, false, true, T::Kinematic, true, false},
  };
  // Set once for the whole loop. It affects just the last row, the one that moves its objects to
  // layers 8 and 9.
  Physics2D::IgnoreLayerCollision(8, 9);
  for (const auto& c : cases) {
    auto* slot = Make("slot", {0, 0});
    Box(slot, {2, 2}, c.slotTrigger);
    slot->AddComponent<TriggerProbe>(&log);
    if (c.slotBody) slot->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* piece = Make("piece", {0, 0});
    Box(piece, {1, 1}, c.pieceTrigger);
    piece->AddComponent<TriggerProbe>(&log);
    if (c.pieceBody) piece->AddComponent<Rigidbody2D>()->SetBodyType(c.pieceType);
    if (c.ignoreLayers) {
      slot->SetLayer(8);
      piece->SetLayer(9);
    }
    Step();
    // Both objects carry a probe, so a pair that fires logs two lines, one from either side.
    EXPECT_EQ(TakeLog().size(), c.fires ? 2u : 0u) << c.what;
    Destroy(slot);
    Destroy(piece);
    // Frees both objects now, so that the next row does not overlap leftovers at the same spot.
    // Clearing the log afterwards keeps anything sent during this teardown out of the next row's
    // count.
    World::Get().FlushDestroyed();
    log.clear();
  }
  // The rule was set as (8, 9) and is read as (9, 8), so it must hold in both orders. It must not
  // spread to pairs within layer 8.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
}

// Both child triggers cover the same square and would fire as separate objects, as the "two
// triggers" row shows. Here they belong to the one body on their parent, which rules the pair out.
TEST_F(TriggerTest, PartsOfOneBodyNeverTriggerEachOther) {
  auto* piece = Make("piece", {0, 0});
  piece->AddComponent<Rigidbody2D>();
  piece->AddComponent<TriggerProbe>(&log);
  Box(GameObject::Create("a", piece->transform()), {2, 2}, true);
  Box(GameObject::Create("b", piece->transform()), {2, 2}, true);
  Step();
  EXPECT_TRUE(TakeLog().empty());
}

// The collider sits on the child and the body on the parent, and both hear the enter, the child
// first. The slot hears it once, and its message names the child that owns the collider, not the
// body's object.
TEST_F(TriggerTest, ChildColliderTellsItsObjectAndTheBodyAbove) {
  auto* slot = Make("slot", {0, 0});
  Box(slot, {2, 2}, true);
  slot->AddComponent<TriggerProbe>(&log);
  auto* piece = Make("piece", {0, 0});
  piece->AddComponent<Rigidbody2D>();
  piece->AddComponent<TriggerProbe>(&log);
  auto* part = GameObject::Create("part", piece->transform());
  Box(part, {1, 1});
  part->AddComponent<TriggerProbe>(&log);
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot enter part", "part enter slot", "piece enter slot"}));
}

TEST_F(TriggerTest, DisablingSendsExitNextStepAndEnablingWhileOverlappingSendsEnter) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {0, 0});
  Step();
  TakeLog();
  s.slotCollider->SetEnabled(false);
  EXPECT_TRUE(log.empty()) << "nothing is sent outside the physics step";
  Step();
  // The slot's own probe is still alive and hears the exit too.
  EXPECT_EQ(TakeLog(), (Lines{"slot exit piece", "piece exit slot"}));
  Step();
  EXPECT_TRUE(TakeLog().empty());
  s.slotCollider->SetEnabled(true);
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot enter piece", "piece enter slot"}));

  // Off and on again within one frame: still overlapping, nothing to say.
  s.slotCollider->SetEnabled(false);
  s.slotCollider->SetEnabled(true);
  Step();
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerTest, CollidersStartingDisabledEnterOnceEnabled) {
  auto s = MakeSlotAndPiece();
  s.pieceCollider->SetEnabled(false);
  MoveTo(s.piece, {0, 0});
  Step();
  EXPECT_TRUE(TakeLog().empty());
  // The piece has been in place since before the last step, so enabling the collider is what
  // starts the pair. No movement is needed for an enter.
  s.pieceCollider->SetEnabled(true);
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot enter piece", "piece enter slot"}));
}

TEST_F(TriggerTest, SwitchingTheBodyOrTriggerOffEndsThePair) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {0, 0});
  Step();
  TakeLog();
  // A body that is not simulated takes its colliders out of the pairing, though both objects stay
  // active and so both hear the exit. Simulating it again starts a fresh pair, hence the two lines
  // below.
  s.pieceCollider->attachedRigidbody()->SetSimulated(false);
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot exit piece", "piece exit slot"}));
  s.pieceCollider->attachedRigidbody()->SetSimulated(true);
  Step();
  EXPECT_EQ(TakeLog().size(), 2u);
  // With the slot no longer a trigger, neither side is one, and the pair ends although the boxes
  // still overlap.
  s.slotCollider->SetIsTrigger(false);
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot exit piece", "piece exit slot"}));
}

TEST_F(TriggerTest, DeactivatedObjectHearsNothingButItsPartnerHearsTheExit) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {0, 0});
  Step();
  TakeLog();
  // Deactivating ends the pair as disabling a collider does, but the inactive piece gets no
  // message. Once active again it counts as a new arrival, and both sides hear an enter.
  s.piece->SetActive(false);
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot exit piece"}));
  s.piece->SetActive(true);
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot enter piece", "piece enter slot"}));
}

TEST_F(TriggerTest, DestroyedBetweenFramesExitsAtTheNextStepToTheSurvivorOnly) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {0, 0});
  Step();
  TakeLog();
  Destroy(s.piece);
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot exit piece"}));
  Step();
  EXPECT_TRUE(TakeLog().empty());
  // The slot must still be found by queries after its partner is gone, and the destroyed piece
  // must not turn up in its place.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), s.slotCollider);
}

TEST_F(TriggerTest, DestroyedDuringUpdateExitsBeforeItIsFreed) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {0, 0});
  Step();
  TakeLog();
  // Destroyed after this frame's physics step: it is freed at the end of this frame, so the
  // exit goes out then, while the probe can still read the piece.
  Weak<GameObject> piece(s.piece);
  // The callback runs again in the second Step(), after the piece has been freed, so it holds a
  // Weak handle and not a raw pointer. The object sits at (50, 50), well away from the slot.
  Make("game", {50, 50})->AddComponent<OnUpdate>([piece] { Destroy(piece.get()); });
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot exit piece"}));
  Step();
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerTest, DestroyingOnlyTheColliderTellsBothObjects) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {0, 0});
  Step();
  TakeLog();
  Destroy(s.pieceCollider);
  // No Step() runs here: freeing the collider is itself what sends the exit. Both objects outlive
  // it, so both are told, and the later step must not send the exit a second time.
  World::Get().FlushDestroyed();
  EXPECT_EQ(TakeLog(), (Lines{"slot exit piece", "piece exit slot"}));
  Step();
  EXPECT_TRUE(TakeLog().empty());
}

// An exit goes only to a side that is not being destroyed, and here there is none left.
TEST_F(TriggerTest, BothSidesDestroyedTogetherCallNoOne) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {0, 0});
  Step();
  TakeLog();
  Destroy(s.piece);
  Destroy(s.slot);
  Step();
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerTest, EnterCallbackDestroyingTheOtherObject) {
  auto s = MakeSlotAndPiece();
  // The slot swallows the piece as soon as it arrives.
  s.slot->GetComponent<TriggerProbe>()->onEnter = [](Collider2D* other) { Destroy(other->gameObject()); };
  MoveTo(s.piece, {0, 0});
  Step();
  // The piece's own enter is skipped (it is already being destroyed) and the slot hears the
  // exit as the piece is freed at the end of the frame.
  EXPECT_EQ(TakeLog(), (Lines{"slot enter piece", "slot exit piece"}));
  Step();
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerTest, ExitCallbackDestroyingTheOtherObject) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {0, 0});
  Step();
  TakeLog();
  // The slot is told first, and its callback marks the piece for destruction before the piece's
  // own turn comes. That skips the piece's message, and since the pair has already ended, freeing
  // the piece adds no second exit.
  s.slot->GetComponent<TriggerProbe>()->onExit = [](Collider2D* other) { Destroy(other->gameObject()); };
  MoveTo(s.piece, {10, 0});
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot exit piece"})) << "one exit, and none to the destroyed piece";
  Step();
  EXPECT_TRUE(TakeLog().empty());
}

// Both enters fall due in the same step, so the second must be checked again just before it is
// sent. The slot spans -2 to 2 and the second piece 0.5 to 1.5, so both pieces really overlap it.
// The first piece has no probe and logs nothing itself. The test relies on the first piece's pair
// being handled first.
TEST_F(TriggerTest, CallbackSwitchingOffAColliderWhoseEnterIsStillQueued) {
  auto* slot = Make("slot", {0, 0});
  Box(slot, {4, 4}, true);
  auto* probe = slot->AddComponent<TriggerProbe>(&log);
  auto* first = Make("first", {0, 0});
  Box(first, {1, 1});
  first->AddComponent<Rigidbody2D>();
  auto* second = Make("second", {1, 0});
  auto* secondCollider = Box(second, {1, 1});
  second->AddComponent<Rigidbody2D>();
  second->AddComponent<TriggerProbe>(&log);
  probe->onEnter = [&](Collider2D* other) {
    if (other->gameObject() == first) secondCollider->SetEnabled(false);
  };
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot enter first"})) << "second left before its enter went out";
  Step();
  EXPECT_TRUE(TakeLog().empty()) << "no exit for a pair that was never entered";
  probe->onEnter = nullptr;
  // The dropped enter must not leave the pair marked as entered, or this step would stay silent.
  secondCollider->SetEnabled(true);
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot enter second", "second enter slot"}));
}

TEST_F(TriggerTest, CallbackDestroyingAnotherColliderWhoseExitIsQueued) {
  // Both pieces leave in the same step; the first exit destroys the second piece, whose
  // exit must still reach the slot (the piece is not freed yet) but never the piece.
  auto* slot = Make("slot", {0, 0});
  Box(slot, {4, 4}, true);
  auto* probe = slot->AddComponent<TriggerProbe>(&log);
  auto* first = Make("first", {0, 0});
  Box(first, {1, 1});
  first->AddComponent<Rigidbody2D>();
  auto* second = Make("second", {1, 0});
  Box(second, {1, 1});
  second->AddComponent<Rigidbody2D>();
  second->AddComponent<TriggerProbe>(&log);
  Step();
  TakeLog();
  // Unlike the switched-off collider in the test above, this pair was already entered, so its exit
  // is owed to the slot even when the second piece is destroyed midway.
  probe->onExit = [&](Collider2D* other) {
    if (other->gameObject() == first) Destroy(second);
  };
  MoveTo(first, {20, 0});
  MoveTo(second, {-20, 0});
  Step();
  EXPECT_EQ(TakeLog(), (Lines{"slot exit first", "slot exit second"}));
}

TEST_F(TriggerTest, MovePositionLandsBeforeTheTriggersOfTheNextStep) {
  auto s = MakeSlotAndPiece();
  auto* body = s.piece->GetComponent<Rigidbody2D>();
  body->MovePosition({3, 3});
  // A later MovePosition replaces the waiting one, so the piece goes to 0.5 and the request for
  // (3, 3) is dropped.
  body->MovePosition({0.5f, 0});
  EXPECT_FLOAT_EQ(body->position().x, 10) << "moves wait for the physics step";
  Step();
  EXPECT_FLOAT_EQ(body->position().x, 0.5f);
  EXPECT_EQ(TakeLog(), (Lines{"slot enter piece", "piece enter slot"}));
  // The request is used up by the first step; another step must leave the body where it is.
  Step();
  EXPECT_FLOAT_EQ(body->position().x, 0.5f);
}

TEST_F(TriggerTest, ResetsForgetPairsWithoutCallingAnyone) {
  auto s = MakeSlotAndPiece();
  MoveTo(s.piece, {0, 0});
  Step();
  TakeLog();
  // Drops the remembered pairs but leaves the objects in place, so the next step finds the same
  // overlap and reports it as new.
  Physics2D::Reset();
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(TakeLog().size(), 2u) << "a forgotten pair is new again";
  World::Reset();
  EXPECT_TRUE(log.empty());

  // The new world gets its own physics hook.
  auto again = MakeSlotAndPiece();
  MoveTo(again.piece, {0, 0});
  Step();
  EXPECT_EQ(TakeLog().size(), 2u);
}

TEST_F(TriggerTest, EveryPieceFindsItsSlotAcrossABigBoard) {
  // 40 x 25 slots with a piece resting on each: every pair is found, no neighbour is.
  constexpr int kCols = 40, kRows = 25;
  std::vector<int> enters(kCols * kRows, 0);
  struct Counter : Component {
    int* count = nullptr;
    void OnTriggerEnter2D(Collider2D*) override { ++*count; }
  };
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kCols; ++x) {
      auto* slot = Make("slot", {x * 3.0f, y * 3.0f});
      Box(slot, {2, 2}, true);
      // Slots are numbered row by row, so x = 3, y = 2 gives 2 * 40 + 3 = 83. The vector has its
      // full size from the start and does not grow, which keeps these pointers valid.
      slot->AddComponent<Counter>()->count = &enters[static_cast<size_t>(y * kCols + x)];
      // Relative to its slot the piece spans -0.35 to 1.15 in x, and the slot ends at 1, so they
      // overlap. The next slot begins at 3 - 1 = 2, which leaves a gap of 0.85. The same holds
      // downwards in y.
      auto* piece = Make("piece", {x * 3.0f + 0.4f, y * 3.0f - 0.4f});
      Box(piece, {1.5f, 1.5f});
      piece->AddComponent<Rigidbody2D>();
    }
  Step();
  for (size_t i = 0; i < enters.size(); ++i) ASSERT_EQ(enters[i], 1) << "slot " << i;
}

}  // namespace
}  // namespace physics_test
