// A value behind its own mutex. The lock is held only inside these calls, so callers can
// never hold two records at once by accident (no guard object escapes).
#pragma once

#include <mutex>
#include <utility>

namespace quillo::fw {

template <class T>
class Locked {
 public:
  explicit Locked(T initial = T{}) : value_(std::move(initial)) {}
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

  // Copy of the current value.
  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

  // Moves the value out and leaves a default-constructed one behind.
  T take() {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, T{});
  }

  // Runs `fn(T&)` under the lock and returns its result. `fn` must not call into the
  // framework or touch another record.
  template <class Fn>
  auto with(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return std::forward<Fn>(fn)(value_);
  }

 private:
  mutable std::mutex mutex_;
  T value_;
};

}  // namespace quillo::fw
