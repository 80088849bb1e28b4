/*
 * Keeps a tree of transforms in which the local values are the source and the world matrix is a
 * cache. The local setters end in MarkDirty, which reaches the whole subtree, and
 * localToWorldMatrix rebuilds on demand, asking the parent first. World-space setters convert
 * through the parent and hand over to the local ones. SetParent changes both ends of a link, then
 * lets the game object and its scene catch up.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Engine {

// Children are orphaned here, not deleted; the links go so that neither side keeps a pointer to
// this transform.
Transform::~Transform() {
  if (parent_) parent_->RemoveChild(this);
  for (Transform* c : children_) c->parent_ = nullptr;
}

// Relies on a clean transform having only clean ancestors, which holds because a rebuild cleans
// the parent chain first. OnTransformChanged fires only on the step from clean to dirty, so
// several moves between two matrix reads raise it once, while version_ counts each of them.
void Transform::MarkDirty() {
  ++version_;
  if (dirty_) {
    // Children are already dirty whenever this is; only the versions need bumping.
    for (Transform* c : children_) c->MarkDirty();
    return;
  }
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
  OnTransformChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
  // Exact for unrotated or uniformly scaled chains, which is what sprites use.
  Vector3 s = localScale_;
  // Multiplies axis by axis up the chain: a local scale of 2 under a parent of 3 gives 6.
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  GameObject* go = gameObject();
  bool wasActive = go && go->activeInHierarchy();
  Vector3 worldPos{};
  Quaternion worldRot{};
  Vector3 worldScale{};
  // The world pose and wasActive must be read before the links change, since they depend on the
  // old parent.
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);

  if (go && parent && parent->gameObject() && go->scene() != parent->gameObject()->scene())
    go->MoveToScene(parent->gameObject()->scene());

  if (worldPositionStays) {
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // A zero parent scale cannot be divided out, so that axis keeps the world value; otherwise
    // world 6 under parent 2 becomes local 3.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                   div(worldScale.z, parentScale.z)};
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * worldRot).Normalized() : worldRot;
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
  }
  MarkDirty();
  if (go) go->AfterReparent(wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    const GameObject* go = gameObject();
    if (!go || !go->scene()) return 0;
    auto roots = go->scene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), go);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the erase, so the limit is the count of the other siblings: with three children,
  // index 3 becomes 2, the end. SetAsLastSibling depends on this.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  MarkDirty();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// An empty path returns this transform. Among children of the same name the first one wins, and
// the search does not go back to try the next if a deeper part is missing.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject() && c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
  // SetParent removes each child from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace Engine
