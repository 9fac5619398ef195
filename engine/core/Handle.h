#pragma once
// Weak handles to scene objects and components. A handle tests empty as soon as its
// target is destroyed (not only when the memory goes at the end of the frame), so
// `if (!panel)` is the way to ask whether something still exists.
// Cost: one small counted token per target, one count per handle copy.

#include <memory>
#include <utility>
#include <type_traits>

namespace rw {

// Shared by a target and every handle to it; counted without atomics, because handles
// live on the main loop only. Eight bytes per target instead of a shared_ptr's sixteen
// keeps small components within fewer cache lines.
struct LifeToken {
  bool Alive = true;
  unsigned Refs = 1;
};

class TokenRef {
 public:
  TokenRef() = default;
  static TokenRef Make() { return TokenRef(new LifeToken); }
  TokenRef(const TokenRef& o) : P_(o.P_) {
    if (P_) ++P_->Refs;
  }
  TokenRef(TokenRef&& o) noexcept : P_(o.P_) { o.P_ = nullptr; }
  TokenRef& operator=(TokenRef o) noexcept {
    std::swap(P_, o.P_);
    return *this;
  }
  ~TokenRef() { reset(); }
  void reset() {
    if (P_ && --P_->Refs == 0) delete P_;
    P_ = nullptr;
  }
  LifeToken* operator->() const { return P_; }
  explicit operator bool() const { return P_ != nullptr; }

 private:
  explicit TokenRef(LifeToken* p) : P_(p) {}
  LifeToken* P_ = nullptr;
};

// Base of everything a handle can point at. Copies get a token of their own.
class Trackable {
 public:
  Trackable() : Token_(TokenRef::Make()) {}
  Trackable(const Trackable&) : Token_(TokenRef::Make()) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { Token_->Alive = false; }

  const TokenRef& Token() const { return Token_; }
  bool IsAlive() const { return Token_->Alive; }

 protected:
  void KillToken() { Token_->Alive = false; }

 private:
  TokenRef Token_;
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
  const TokenRef& RawToken() const { return Token_; }
  T* RawPtr() const { return Ptr_; }

 private:
  TokenRef Token_;
  T* Ptr_ = nullptr;
};

}  // namespace rw
