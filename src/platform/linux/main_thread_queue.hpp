// Hand-over to the GTK main thread: at once when already there, otherwise queued to the
// event loop in arrival order; refused once the loop has ended.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/result.hpp"

namespace quillo::linux_platform {

class MainThreadQueue {
 public:
  MainThreadQueue();  // the constructing thread is the main thread
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  [[nodiscard]] bool is_main_thread() const { return std::this_thread::get_id() == main_id_; }
  fw::Status post(std::function<void()> task);
  // The loop has ended: pending tasks are dropped, later ones refused.
  void close();

  // Runs `fn` on the main thread and waits for its answer (at once when already there).
  template <class T>
  fw::Result<T> call(std::function<fw::Result<T>()> fn, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    if (is_main_thread()) return fn();
    auto promise = std::make_shared<std::promise<fw::Result<T>>>();
    auto future = promise->get_future();
    fw::Status posted = post([promise, fn = std::move(fn)] { promise->set_value(fn()); });
    if (!posted.ok()) return fw::fail(posted.error());
    if (future.wait_for(timeout) != std::future_status::ready)
      return fw::fail("the main thread did not answer in time");
    return future.get();
  }

 private:
  static int drain(void* self);

  std::thread::id main_id_;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  bool scheduled_ = false;
  bool closed_ = false;
};

}  // namespace quillo::linux_platform
