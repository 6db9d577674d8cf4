/*
 * Runs tasks on an asio thread pool, held behind Impl so that the header needs no asio.
 */
#include "framework/task_pool.hpp"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

namespace quillo::fw {

struct TaskPool::Impl {
  explicit Impl(std::size_t threads) : pool(threads) {}
  asio::thread_pool pool;
};

// With zero threads no worker would run the posted tasks, so at least one is made.
TaskPool::TaskPool(std::size_t threads) : impl_(std::make_unique<Impl>(threads == 0 ? 1 : threads)) {}

// join() waits for queued tasks as well as running ones.
TaskPool::~TaskPool() { impl_->pool.join(); }

void TaskPool::spawn(std::function<void()> task) { asio::post(impl_->pool, std::move(task)); }

}  // namespace quillo::fw
