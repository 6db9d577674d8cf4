// The one web context every view shares: persistent data directory, the app scheme serving
// the embedded files, page scripts, the bridge's message handler and navigation rules.
#pragma once

#include <string>
#include <string_view>

#include <webkit2/webkit2.h>

#include "framework/app_context.hpp"

namespace quillo::linux_platform {

class LinuxRuntime;

inline constexpr std::string_view kAppScheme = "quillo-app";
inline constexpr std::string_view kAppOrigin = "quillo-app://localhost";

// True for a URI on the app's own origin.
bool is_app_uri(std::string_view uri);

// The URL a configured page ("index.html") loads from.
std::string app_page_url(std::string_view page);

// Whether this start runs in the automation test mode (QUILLO_AUTOMATION_TEST_MODE=1).
bool automation_test_mode();

class WebContextHost {
 public:
  explicit WebContextHost(LinuxRuntime& runtime);
  ~WebContextHost();
  WebContextHost(const WebContextHost&) = delete;
  WebContextHost& operator=(const WebContextHost&) = delete;

  // A new view for the window `label`, sharing the web process of `related` when given.
  WebKitWebView* create_view(const std::string& label, WebKitWebView* related, bool transparent);

  // The view the automation session took over as "main", when one did.
  WebKitWebContext* context() { return context_; }

  // "main" or "capture" for the views of those windows.
  [[nodiscard]] const char* label_of(WebKitWebView* view) const;

 private:
  static void serve(WebKitURISchemeRequest* request, gpointer self);
  static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession* session, gpointer self);

  LinuxRuntime& runtime_;
  std::string session_key_;
  WebKitWebContext* context_ = nullptr;
};

}  // namespace quillo::linux_platform
