/*
 * Times a pooled effect and hands it back when its time is up. Activation restarts the clock, each
 * update adds game time, and once the total reaches the duration the object goes to its custom
 * spawner if that is still alive, else to the default spawner, else it is destroyed. Turning the
 * effect off clears the custom spawner and the follow target, so both must be set again for the
 * next use.
 */
#include "playscreen/pool/particle_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "playscreen/pool/spawner.h"

namespace Tamber {

using namespace Engine;

void ParticleController::SetCustomSpawner(Spawner* spawner) {
  customSpawner_ = spawner;
  // An empty token counts as expired, so a null spawner and a destroyed one both lead back to the
  // default.
  customSpawnerLife_ = spawner ? spawner->LifeToken() : std::weak_ptr<const void>();
}

Spawner* ParticleController::customSpawner() const {
  return customSpawnerLife_.expired() ? nullptr : customSpawner_;
}

Transform* ParticleController::followTransform() const { return followTransform_.get(); }

void ParticleController::SetFollowTransform(Transform* target) {
  followTransform_ = target;
  following_.Stop();
  if (target && gameObject()->activeInHierarchy()) following_ = StartSequence(this, Follow());
}

Routine ParticleController::Follow() {
  while (true) {
    co_await EndOfFrame{};
    Transform* target = followTransform_.get();
    if (!target || !target->gameObject()->activeInHierarchy()) break;
    transform()->SetPosition(target->position());
  }
  followTransform_.reset();
}

void ParticleController::OnEnable() { elapsed_ = 0; }

void ParticleController::OnDisable() {
  SetCustomSpawner(nullptr);
  following_.Stop();
  followTransform_.reset();
}

void ParticleController::Update() {
  elapsed_ += Time::deltaTime();
  if (elapsed_ >= duration) ReturnToPool();
}

void ParticleController::ReturnToPool() {
  if (Spawner* custom = customSpawner()) {
    custom->Unspawn(gameObject());
    return;
  }
  if (isCorrectMark_) onCorrectMarkReturned.Invoke(gameObject());
  if (Spawner* spawner = Spawner::Default()) {
    spawner->Unspawn(gameObject());
    return;
  }
  Log::Warning("'" + gameObject()->name() + "' has no spawner to go back to; destroying it.");
  Destroy(gameObject());
}

}  // namespace Tamber
