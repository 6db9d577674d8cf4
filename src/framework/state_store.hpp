// The application's state records, one Locked<T> per registered type, alive for the whole
// process once the application is built.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "framework/locked.hpp"

namespace quillo::fw {

class StateStore {
 public:
  // Registers a record of type T. Each type is registered once; a second registration is
  // ignored and answers false.
  template <class T>
  bool manage(T initial) {
    std::lock_guard lock(mutex_);
    auto [it, inserted] = records_.try_emplace(std::type_index(typeid(T)));
    if (inserted) it->second = std::make_shared<Locked<T>>(std::move(initial));
    return inserted;
  }

  // The record of type T, or nullptr when it was never registered.
  template <class T>
  Locked<T>* try_get() const {
    std::lock_guard lock(mutex_);
    auto it = records_.find(std::type_index(typeid(T)));
    return it == records_.end() ? nullptr : static_cast<Locked<T>*>(it->second.get());
  }

  // The record of type T. Asking for a record that was never registered is a programming
  // error of the host: it ends the process instead of returning something unusable.
  template <class T>
  Locked<T>& get() const {
    Locked<T>* record = try_get<T>();
    if (record == nullptr) {
      std::fputs("state record requested before it was registered\n", stderr);
      std::abort();
    }
    return *record;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::type_index, std::shared_ptr<void>> records_;
};

}  // namespace quillo::fw
