#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "application_context.hpp"
#include "lib/app/startup.hpp"

namespace quillo {
namespace {

constexpr std::size_t kContextThreadStack = std::size_t{8} * 1024 * 1024;

struct ContextThreadData {
  fw::EmbeddedFiles files;
  std::optional<fw::AppContext> context;
  std::string error;
};

void* context_thread_body(void* raw) {
  auto* data = static_cast<ContextThreadData*>(raw);
  try {
    data->context = context::build_context_thread(std::move(data->files));
  } catch (const std::exception& error) {
    data->error = error.what();
  }
  return nullptr;
}

// Builds the application context on a thread of its own with an 8 MiB stack and waits for it.
fw::AppContext build_context_on_thread() {
  ContextThreadData data{context::embedded_files(), std::nullopt, {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextThreadStack);
  pthread_t thread;
  const int started = pthread_create(&thread, &attributes, context_thread_body, &data);
  pthread_attr_destroy(&attributes);
  if (started != 0) exit_fatally(std::string("unable to create thread with 8MiB stack: ") + std::strerror(started));
  pthread_setname_np(thread, "app-context");
  pthread_join(thread, nullptr);
  if (!data.context) {
    if (!data.error.empty()) std::fprintf(stderr, "%s\n", data.error.c_str());
    exit_fatally("failed to create the application context");
  }
  return std::move(*data.context);
}

}  // namespace

int run() {
  fw::AppBuilder builder = assemble_app();
  fw::AppContext context = build_context_on_thread();
  fw::Result<fw::BuildOutcome> built = fw::build_platform_app(std::move(builder).take_spec(), std::move(context));
  if (!built.ok()) exit_fatally("error while running quillo desktop: " + built.error());
  if (!built.value().app) return 0;  // handed over to the running instance
  const int code = built.value().app->run();
  // The loop's clean-up has run. Threads that live as long as the process (clipboard watcher,
  // a task waiting for a dialog) may still hold the application: end here instead of running
  // destructors under their feet or joining a task that never finishes.
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace quillo
