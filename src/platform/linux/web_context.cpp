#include "web_context.hpp"

#include <libsoup/soup.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "framework/bridge.hpp"
#include "framework/embedded_files.hpp"
#include "framework/page_scripts.hpp"
#include "linux_runtime.hpp"
#include "web_window.hpp"

namespace quillo::linux_platform {
namespace {

std::string random_key() {
  std::random_device device;
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::string key;
  for (int i = 0; i < 32; ++i) key += kDigits[device() % 16];
  return key;
}

// "de_DE.UTF-8" -> "de-DE"; the C locale and duplicates are skipped, English as a last resort.
std::vector<std::string> preferred_languages() {
  std::vector<std::string> languages;
  for (const gchar* const* name = g_get_language_names(); *name != nullptr; ++name) {
    std::string language(*name);
    if (language == "C" || language == "POSIX" || language.find_first_of(".@") != std::string::npos) continue;
    for (char& c : language) {
      if (c == '_') c = '-';
    }
    if (std::find(languages.begin(), languages.end(), language) == languages.end()) languages.push_back(language);
  }
  if (languages.empty()) languages.emplace_back("en-US");
  return languages;
}

void respond(WebKitURISchemeRequest* request, guint status, std::string_view mime, GBytes* body) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  const std::string content_type(mime);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// In the automation test mode, QUILLO_SERVED_FILES_LOG names a file that gets one line per
// served file: "<epoch ms> <window label> <path>". The load benchmark reads it, because
// WebKit's resource timing leaves out loads of custom schemes.
void log_served_file(const char* label, std::string_view path) {
  static const char* const log_path = automation_test_mode() ? std::getenv("QUILLO_SERVED_FILES_LOG") : nullptr;
  if (log_path == nullptr) return;
  std::ofstream(log_path, std::ios::app) << g_get_real_time() / 1000 << ' ' << label << ' ' << path << '\n';
}

struct ViewBinding {
  LinuxRuntime* runtime;
  std::string label;
  std::string key;
  WebKitWebView* view;
};

void free_binding(gpointer data, GClosure* /*closure*/) { delete static_cast<ViewBinding*>(data); }

gboolean on_bridge_message(WebKitUserContentManager* /*manager*/, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto* binding = static_cast<ViewBinding*>(data);
  const gchar* uri = webkit_web_view_get_uri(binding->view);
  std::string text;
  if (jsc_value_is_string(value)) {
    gchar* raw = jsc_value_to_string(value);
    text = raw;
    g_free(raw);
  }

  JSCContext* js_context = jsc_value_get_context(value);
  g_object_ref(js_context);
  webkit_script_message_reply_ref(reply);
  MainThreadQueue& queue = binding->runtime->queue();
  fw::ReplyChannel channel([&queue, reply, js_context](bool ok, const std::string& json_text) {
    const std::string envelope = "[" + std::string(ok ? "true" : "false") + "," + json_text + "]";
    auto deliver = [reply, js_context, envelope] {
      JSCValue* answer = jsc_value_new_string(js_context, envelope.c_str());
      webkit_script_message_reply_return_value(reply, answer);
      g_object_unref(answer);
      webkit_script_message_reply_unref(reply);
      g_object_unref(js_context);
    };
    if (!queue.post(deliver).ok()) {
      webkit_script_message_reply_unref(reply);
      g_object_unref(js_context);
    }
  });

  fw::Result<fw::BridgeMessage> message = fw::parse_bridge_message(text);
  if (!message.ok()) {
    channel.reject(message.error());
    return TRUE;
  }
  // Only the top frame of an app page received the script and its key.
  const bool is_local = uri != nullptr && is_app_uri(uri) && message.value().key == binding->key;
  binding->runtime->on_bridge_message(binding->label, is_local, std::move(message).value(), channel);
  return TRUE;
}

// Leaving the app origin is refused; addresses in the shell's open scope go to the system's
// handler instead, but only when the learner activated the link: what a script, a frame, a
// refresh or a form starts on its own is refused without a trace. New windows are refused the
// same way.
gboolean on_decide_policy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* binding = static_cast<ViewBinding*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const std::string uri = webkit_uri_request_get_uri(request);
  const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  if (!new_window) {
    // Documents the app builds itself (print pages, blobs) never leave the app either.
    if (is_app_uri(uri) || uri.starts_with("about:") || uri.starts_with("blob:") || uri.starts_with("data:")) {
      return FALSE;
    }
    // The automation test mode lets a test force any page into a view (the test of the
    // bridge's refusal of foreign pages needs one); pages themselves still cannot leave.
    if (automation_test_mode() &&
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_OTHER) {
      return FALSE;
    }
  }
  webkit_policy_decision_ignore(decision);
  if (webkit_navigation_action_is_user_gesture(action) != FALSE && fw::is_shell_open_allowed(uri)) {
    binding->runtime->shell().open(uri, [](const fw::Status& /*opened*/) {});
  }
  return TRUE;
}

void on_load_changed(WebKitWebView* /*view*/, WebKitLoadEvent event, gpointer data) {
  auto* binding = static_cast<ViewBinding*>(data);
  if (event == WEBKIT_LOAD_COMMITTED) binding->runtime->on_page_loaded(binding->label);
}

void add_script(WebKitUserContentManager* manager, const std::string& source) {
  static const std::array<const gchar*, 2> kAllow = {"quillo-app://localhost/*", nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kAllow.data(), nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

// WebKit's defaults suit a browser (a limit of the machine's memory up to 3 GB, checked every
// 30 s), under which the app's one page keeps every cache it ever filled. The web process
// instead drops its caches above half of kWebProcessMemoryLimitMiB and also collects garbage
// above three quarters; it is never killed for its size. Checking once a minute keeps the
// check's cost (a read of the process's memory map) out of the tray's idle budget.
constexpr guint kWebProcessMemoryLimitMiB = 400;
constexpr double kMemoryPollSeconds = 60;

WebKitMemoryPressureSettings* web_process_memory_pressure() {
  WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(settings, kWebProcessMemoryLimitMiB);
  // The strict threshold first: the conservative one must stay below it.
  webkit_memory_pressure_settings_set_strict_threshold(settings, 0.75);
  webkit_memory_pressure_settings_set_conservative_threshold(settings, 0.5);
  webkit_memory_pressure_settings_set_poll_interval(settings, kMemoryPollSeconds);
  return settings;
}

}  // namespace

bool is_app_uri(std::string_view uri) {
  return uri.starts_with(kAppOrigin) && (uri.size() == kAppOrigin.size() || uri[kAppOrigin.size()] == '/');
}

std::string app_page_url(std::string_view page) {
  std::string url(kAppOrigin);
  if (!page.starts_with('/')) url += '/';
  url += page;
  return url;
}

bool automation_test_mode() {
  const char* value = std::getenv("QUILLO_AUTOMATION_TEST_MODE");
  return value != nullptr && std::string_view(value) == "1";
}

WebContextHost::WebContextHost(LinuxRuntime& runtime) : runtime_(runtime), session_key_(random_key()) {
  const std::filesystem::path data_dir =
      std::filesystem::path(g_get_user_data_dir()) / runtime.context().identifier / "webview";
  const std::filesystem::path cache_dir =
      std::filesystem::path(g_get_user_cache_dir()) / runtime.context().identifier / "webview";
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
  WebKitMemoryPressureSettings* pressure = web_process_memory_pressure();
  context_ = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager,
                                             "memory-pressure-settings", pressure, nullptr));
  webkit_memory_pressure_settings_free(pressure);
  g_object_unref(manager);

  std::vector<std::string> languages = preferred_languages();
  std::vector<const gchar*> language_ptrs;
  language_ptrs.reserve(languages.size() + 1);
  for (const std::string& language : languages) language_ptrs.push_back(language.c_str());
  language_ptrs.push_back(nullptr);
  webkit_web_context_set_preferred_languages(context_, language_ptrs.data());

  const std::string scheme(kAppScheme);
  webkit_web_context_register_uri_scheme(context_, scheme.c_str(), &WebContextHost::serve, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());

  if (automation_test_mode()) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(&WebContextHost::on_automation_started), this);
  }
}

WebContextHost::~WebContextHost() { g_clear_object(&context_); }

WebKitWebView* WebContextHost::create_view(const std::string& label, WebKitWebView* related, bool transparent) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  add_script(manager, fw::bridge_script(label, session_key_));
  add_script(manager, std::string(fw::shell_link_script()));
  add_script(manager, std::string(fw::dialog_script()));
  const std::string handler_name(fw::kBridgeHandlerName);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, handler_name.c_str(), nullptr);

  WebKitSettings* settings = webkit_settings_new();
  // Without a GPU, compositing in software costs several times the CPU of not compositing.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_developer_extras(settings, automation_test_mode() ? TRUE : FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);

  GObject* object = related != nullptr
                        ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "settings", settings,
                                                "user-content-manager", manager, nullptr))
                        : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "settings", settings,
                                                "user-content-manager", manager, "is-controlled-by-automation",
                                                automation_test_mode() ? TRUE : FALSE, nullptr));
  WebKitWebView* view = WEBKIT_WEB_VIEW(object);
  g_object_unref(settings);
  g_object_unref(manager);

  if (transparent) {
    const GdkRGBA clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(view, &clear);
  }

  auto* binding = new ViewBinding{&runtime_, label, session_key_, view};
  const std::string signal = "script-message-with-reply-received::" + handler_name;
  g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_bridge_message), binding, free_binding,
                        static_cast<GConnectFlags>(0));
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), binding);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), binding);
  return view;
}

void WebContextHost::serve(WebKitURISchemeRequest* request, gpointer self) {
  auto* host = static_cast<WebContextHost*>(self);
  const fw::EmbeddedFiles& files = host->runtime_.context().files;
  const gchar* path = webkit_uri_scheme_request_get_path(request);
  const fw::EmbeddedFile* file = fw::resolve_request_path(files, path != nullptr ? path : "");
  if (file == nullptr) {
    GBytes* empty = g_bytes_new(nullptr, 0);
    respond(request, 404, "text/plain", empty);
    g_bytes_unref(empty);
    return;
  }
  log_served_file(host->label_of(webkit_uri_scheme_request_get_web_view(request)), file->path);
  fw::Result<std::vector<std::uint8_t>> plain = fw::decompress(*file);
  if (!plain.ok()) {
    GBytes* empty = g_bytes_new(nullptr, 0);
    respond(request, 500, "text/plain", empty);
    g_bytes_unref(empty);
    return;
  }
  auto* owned = new std::vector<std::uint8_t>(std::move(plain).value());
  GBytes* body = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, owned);
  respond(request, 200, fw::mime_type_for(file->path), body);
  g_bytes_unref(body);
}

const char* WebContextHost::label_of(WebKitWebView* view) const {
  for (const char* label : {"main", "capture"}) {
    auto window = std::dynamic_pointer_cast<WebWindow>(runtime_.get_window(label));
    if (window && window->view() == view) return label;
  }
  return "other";
}

void WebContextHost::on_automation_started(WebKitWebContext* /*context*/, WebKitAutomationSession* session,
                                           gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "quillo-desktop");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&WebContextHost::on_automation_create_view), self);
}

WebKitWebView* WebContextHost::on_automation_create_view(WebKitAutomationSession* /*session*/, gpointer self) {
  auto* host = static_cast<WebContextHost*>(self);
  auto window = std::dynamic_pointer_cast<WebWindow>(host->runtime_.get_window("main"));
  return window ? window->view() : nullptr;
}

}  // namespace quillo::linux_platform
