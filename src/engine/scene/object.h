#pragma once
// The root of everything that lives in a scene, and the weak reference that reads as none
// once its target is destroyed. Hand out Ref<T> wherever a reference can outlive its target.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/assert.h"

namespace engine {

struct AliveToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return _token->alive; }
  uint64_t InstanceId() const { return _id; }
  const std::shared_ptr<AliveToken>& Token() const { return _token; }

 protected:
  friend class World;
  void MarkDead() { _token->alive = false; }

 private:
  std::shared_ptr<AliveToken> _token;
  uint64_t _id;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _ptr(target), _token(target ? target->Token() : nullptr) {}
  template <typename U>
  Ref(const Ref<U>& other) : _ptr(other.Raw()), _token(other.RawToken()) {}

  // The target, or nullptr once it has been destroyed.
  T* Get() const { return _token && _token->alive ? _ptr : nullptr; }
  // Only while the target lives: check the Ref (or Get()) first where it may be gone.
  T* operator->() const {
    PW_ASSERT(Get() != nullptr, "a Ref used after its target was destroyed, or never set");
    return Get();
  }
  T& operator*() const {
    PW_ASSERT(Get() != nullptr, "a Ref used after its target was destroyed, or never set");
    return *Get();
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Ref(); }

  // For conversions between Ref types only.
  T* Raw() const { return _ptr; }
  const std::shared_ptr<AliveToken>& RawToken() const { return _token; }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<AliveToken> _token;
};

}  // namespace engine
