#pragma once
// Weak handles to scene objects and components. A handle tests empty as soon as its
// target is destroyed (not only when the memory goes at the end of the frame), so
// `if (!panel)` is the way to ask whether something still exists.
// Cost: one shared control block per target, one refcount per handle copy.

#include <memory>
#include <type_traits>

namespace rw {

struct LifeToken {
  bool Alive = true;
};

// Base of everything a handle can point at. Copies get a token of their own.
class Trackable {
 public:
  Trackable() : Token_(std::make_shared<LifeToken>()) {}
  Trackable(const Trackable&) : Token_(std::make_shared<LifeToken>()) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { Token_->Alive = false; }

  const std::shared_ptr<LifeToken>& Token() const { return Token_; }
  bool IsAlive() const { return Token_->Alive; }

 protected:
  void KillToken() { Token_->Alive = false; }

 private:
  std::shared_ptr<LifeToken> Token_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Token_(other.RawToken()), Ptr_(other.RawPtr()) {}

  void Reset(T* target = nullptr) {
    Ptr_ = target;
    if (target)
      Token_ = static_cast<const Trackable*>(target)->Token();
    else
      Token_.reset();
  }

  T* Get() const { return Token_ && Token_->Alive ? Ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  template <typename U>
  Handle<U> As() const {
    Handle<U> h;
    if (auto* u = dynamic_cast<U*>(Get())) h.Reset(u);
    return h;
  }

  // For conversions between handle types; not for general use.
  const std::shared_ptr<LifeToken>& RawToken() const { return Token_; }
  T* RawPtr() const { return Ptr_; }

 private:
  std::shared_ptr<LifeToken> Token_;
  T* Ptr_ = nullptr;
};

}  // namespace rw
