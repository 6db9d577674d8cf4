/*
 * Tasks from other threads gather under a mutex, and one idle source, tracked by `scheduled_`,
 * runs them on the main loop.
 */
#include "main_thread_queue.hpp"

#include <glib.h>

namespace quillo::linux_platform {

MainThreadQueue::MainThreadQueue() : main_id_(std::this_thread::get_id()) {}

MainThreadQueue::~MainThreadQueue() { close(); }

fw::Status MainThreadQueue::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return fw::fail("the event loop has ended");
  }
  if (is_main_thread()) {
    // Runs ahead of tasks still queued, and unlocked so that it may post again.
    task();
    return {};
  }
  std::lock_guard lock(mutex_);
  if (closed_) return fw::fail("the event loop has ended");
  tasks_.push_back(std::move(task));
  if (!scheduled_) {
    scheduled_ = true;
    g_idle_add_full(G_PRIORITY_DEFAULT, &MainThreadQueue::drain, this, nullptr);
  }
  return {};
}

void MainThreadQueue::close() {
  // Declared before the lock, so the dropped tasks are destroyed after the mutex is released.
  std::deque<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(tasks_);
}

int MainThreadQueue::drain(void* self) {
  auto* queue = static_cast<MainThreadQueue*>(self);
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(queue->mutex_);
      if (queue->tasks_.empty() || queue->closed_) {
        // Cleared under the lock that found the queue empty, so the next post adds a new source.
        queue->scheduled_ = false;
        return G_SOURCE_REMOVE;
      }
      task = std::move(queue->tasks_.front());
      queue->tasks_.pop_front();
    }
    task();
  }
}

}  // namespace quillo::linux_platform
