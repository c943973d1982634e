// Intrusive reference counting. A new object holds one reference; autorelease hands that
// reference to the pool, which the director drains after every frame, so an object made
// with create() lives until the end of the frame unless something retains it.
#pragma once

#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++referenceCount_; }
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  unsigned referenceCount_ = 1;
};

// Releases every object autoreleased since the last drain.
class AutoreleasePool {
 public:
  static void add(Ref* object);
  static void drain();
};

// A retaining pointer for members that must keep their object alive.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  RefPtr& operator=(RefPtr other) {
    std::swap(object_, other.object_);
    return *this;
  }
  ~RefPtr() {
    if (object_) object_->release();
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

// The create() idiom: construct, init, autorelease; nullptr when init fails.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  object->autorelease();
  return object;
}

}  // namespace engine
