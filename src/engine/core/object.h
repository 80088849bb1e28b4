#pragma once
#include <memory>
#include <string>

namespace Engine {

// Base of everything the engine can destroy. The life token lets tweens, events and weak
// references notice a destroyed object without touching its memory.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<const void> LifeToken() const { return std::weak_ptr<const void>(life_); }
  // True once destruction has been requested (it happens at the end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  friend class GameObject;
  friend class World;
  friend void Destroy(class Component*);
  // Expires every token at once; called when the object is really going away.
  void ExpireLife() { life_.reset(); }
  bool destroyRequested_ = false;

 private:
  std::shared_ptr<char> life_;
};

// A reference that reads as null once its object is destroyed (or destroy was requested).
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* obj) : obj_(obj), token_(obj ? obj->LifeToken() : std::weak_ptr<const void>()) {}
  T* get() const { return (obj_ && !token_.expired() && !obj_->IsDestroyRequested()) ? obj_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { obj_ = nullptr; token_.reset(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* obj_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace Engine
