// A fixed pool of worker threads for the framework's and the host's asynchronous work.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace quillo::fw {

class TaskPool {
 public:
  explicit TaskPool(std::size_t threads);
  ~TaskPool();  // waits for running tasks
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  void spawn(std::function<void()> task);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quillo::fw
