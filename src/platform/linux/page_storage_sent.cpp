#include "page_storage_sent.hpp"

#include <memory>

#include "main_loop_wait.hpp"

namespace quillo::linux_platform {

namespace {

// How often the wait looks again.
constexpr std::chrono::milliseconds kAnswerLook{5};

// The network process answers this only once it has handled what the page sent before it.
constexpr const char* kStorageRead = "await indexedDB.databases();";

// Pages still to answer. An answer that comes after the wait gave up finds it still there.
using PagesToAnswer = std::shared_ptr<std::size_t>;

void on_storage_read_answer(GObject* view, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<PagesToAnswer> pending(static_cast<PagesToAnswer*>(data));
  GError* error = nullptr;
  if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error)) {
    g_object_unref(value);
  }
  if (error != nullptr) g_error_free(error);
  --**pending;
}

}  // namespace

bool wait_for_storage_writes_sent(const std::vector<WebKitWebView*>& views, std::chrono::milliseconds limit) {
  auto pending = std::make_shared<std::size_t>(views.size());
  for (WebKitWebView* view : views) {
    webkit_web_view_call_async_javascript_function(view, kStorageRead, -1, nullptr, nullptr, nullptr, nullptr, &on_storage_read_answer,
                                                   new PagesToAnswer(pending));
  }
  return run_pending_work_until([&pending] { return *pending == 0; }, limit, kAnswerLook);
}

}  // namespace quillo::linux_platform
