#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/tween/tween.h"

namespace Engine {

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Reset() {
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list) t->KillSilently();
  // Mid-update the loop still walks the list; Compact drops the dead ones afterwards.
  if (!updating_) {
    tweens_.clear();
    pending_.clear();
  }
  random_.seed(kDefaultSeed);
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
  (updating_ ? pending_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Update(float gameDt, float realDt) {
  if (updating_) return;
  updating_ = true;
  // Indexing (not iterators): nothing is added to tweens_ during the loop, and kills only
  // mark tweens, so the list is stable.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    t.Tick(t.IsRealTime() ? realDt : gameDt);
  }
  updating_ = false;
  Compact();
  for (auto& t : pending_)
    if (t->IsActive() && !t->IsNested()) tweens_.push_back(std::move(t));
  pending_.clear();
}

void TweenManager::Compact() {
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->IsNested(); });
}

template <class Fn>
int TweenManager::ForEachLive(Fn fn) {
  int count = 0;
  // Copies: the callbacks a kill or completion runs may create or kill other tweens.
  std::vector<std::shared_ptr<Tween>> all = tweens_;
  all.insert(all.end(), pending_.begin(), pending_.end());
  for (auto& t : all)
    if (t->IsActive() && !t->IsNested() && fn(*t)) ++count;
  if (!updating_) Compact();
  return count;
}

int TweenManager::KillTarget(const void* target, bool complete) {
  return ForEachLive([&](Tween& t) {
    if (t.target() != target) return false;
    t.Kill(complete);
    return true;
  });
}

int TweenManager::CompleteTarget(const void* target) {
  return ForEachLive([&](Tween& t) {
    if (t.target() != target || t.IsComplete()) return false;
    t.Complete();
    return true;
  });
}

int TweenManager::KillById(int id, bool complete) {
  return ForEachLive([&](Tween& t) {
    if (!t.HasId(id)) return false;
    t.Kill(complete);
    return true;
  });
}

int TweenManager::KillById(const std::string& id, bool complete) {
  return ForEachLive([&](Tween& t) {
    if (!t.HasId(id)) return false;
    t.Kill(complete);
    return true;
  });
}

int TweenManager::KillAll(bool complete) {
  return ForEachLive([&](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int TweenManager::PlayingCount() const {
  int count = 0;
  for (auto* list : {&tweens_, &pending_})
    for (const auto& t : *list)
      if (!t->IsNested() && t->IsPlaying()) ++count;
  return count;
}

bool TweenManager::IsTweening(const void* target) const {
  for (auto* list : {&tweens_, &pending_})
    for (const auto& t : *list)
      if (t->IsActive() && !t->IsNested() && !t->IsComplete() && t->target() == target) return true;
  return false;
}

float TweenManager::NextRandom() {
  // 24 random bits fill a float's mantissa exactly, so the result is below 1 and the same
  // everywhere (std::uniform_real_distribution may differ between standard libraries).
  return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace Engine
