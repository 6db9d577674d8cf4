/*
 * Answers the "plugin:" commands by looking the name up in one fixed table and running the
 * function stored there. That function gets a Call, a bundle of references to the application, the
 * event hub, the arguments and the reply channel, and required arguments are checked before
 * anything acts. Window commands go through with_window, which finds the target or rejects. The
 * message dialog and the shell opener reply from a callback that holds its own copy of the
 * channel, since the Call ends with the dispatch. In the other direction, event_dispatch_script
 * builds the script text that carries an event to a page.
 */
#include "framework/framework_commands.hpp"

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "framework/permissions.hpp"

namespace quillo::fw {
namespace {

using nlohmann::json;

// Raw bytes and JSON that isn't an object read as an empty object, so the bodies can use find and
// value freely and report a missing argument as usual. The result may refer into `args`, which
// must outlive it.
const json& args_object(const InvokeArgs& args) {
  static const json kEmpty = json::object();
  const json* value = std::get_if<json>(&args);
  return value != nullptr && value->is_object() ? *value : kEmpty;
}

// A wrong type counts as absent: {"label": 7} gives nothing, just as {} does. `args` must be an
// object.
std::optional<std::string> string_arg(const json& args, const char* key) {
  auto it = args.find(key);
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

void reply_status(ReplyChannel& reply, const Status& status) {
  if (status.ok()) {
    reply.resolve(nullptr);
  } else {
    reply.reject(status.error());
  }
}

// Serves values that convert to JSON by themselves, such as bool; sizes and monitors are built by
// hand in their table entries.
template <class T>
void reply_result(ReplyChannel& reply, const Result<T>& result) {
  if (result.ok()) {
    reply.resolve(result.value());
  } else {
    reply.reject(result.error());
  }
}

// No monitor becomes null, which is a successful answer and not an error.
json monitor_json(const std::optional<Monitor>& monitor) {
  if (!monitor) return nullptr;
  return {{"name", monitor->name},
          {"position", {{"x", monitor->position.x}, {"y", monitor->position.y}}},
          {"size", {{"width", monitor->size.width}, {"height", monitor->size.height}}},
          {"scaleFactor", monitor->scale_factor}};
}

// Lives on the stack of run_framework_command_body, so a callback that may run later must copy
// what it needs, as the dialog does with `reply`. A "label" that isn't a string falls back to the
// caller's window.
struct Call {
  const AppHandle& app;
  EventHub& events;
  const json& args;
  const std::string& caller;
  ReplyChannel& reply;

  // The window a window command targets: "label" when given, else the caller's.
  [[nodiscard]] WindowPtr target_window() const { return app.get_window(string_arg(args, "label").value_or(caller)); }
};

using Body = std::function<void(Call&)>;

// Replies only when the window is missing; otherwise `fn` has to reply. `fn` runs before this
// returns, so callers may capture locals by reference.
void with_window(Call& call, const std::function<void(Window&)>& fn) {
  WindowPtr window = call.target_window();
  if (!window) {
    call.reply.reject("window not found");
    return;
  }
  fn(*window);
}

// Turns a Window method without arguments into a table entry. `request` is captured by value
// because the returned body stays in the table long after this call.
Body window_request(Status (Window::*request)()) {
  return [request](Call& call) { with_window(call, [&](Window& w) { reply_status(call.reply, (w.*request)()); }); };
}

// The page picks the number in "handler"; it is stored as the listener id, sent back as the
// result, and is what unlisten expects as "eventId".
void listen(Call& call) {
  auto event = string_arg(call.args, "event");
  auto handler = call.args.find("handler");
  if (!event || handler == call.args.end() || !handler->is_number_integer()) {
    call.reply.reject("invalid args for command listen");
    return;
  }
  // Without an explicit target the listener hears events for its own window and for all.
  call.events.listen(call.caller, *event, handler->get<std::int64_t>());
  call.reply.resolve(handler->get<std::int64_t>());
}

// Looks only under the caller's own label, so one window can't remove another's listener. An
// unknown id still resolves with null.
void unlisten(Call& call) {
  auto id = call.args.find("eventId");
  if (id == call.args.end() || !id->is_number_integer()) {
    call.reply.reject("invalid args for command unlisten");
    return;
  }
  call.events.unlisten(call.caller, id->get<std::int64_t>());
  call.reply.resolve(nullptr);
}

void emit(Call& call, bool to_target) {
  auto event = string_arg(call.args, "event");
  if (!event) {
    call.reply.reject("invalid args for command emit");
    return;
  }
  // An event sent without a payload carries null.
  const json payload = call.args.value("payload", json(nullptr));
  if (to_target) {
    auto target = call.args.find("target");
    std::optional<std::string> label;
    // The target may be "main" or {"label": "main"}, both naming window main; an object without a
    // string label is rejected like any other type.
    if (target != call.args.end() && target->is_string()) label = target->get<std::string>();
    if (target != call.args.end() && target->is_object()) label = string_arg(*target, "label");
    if (!label) {
      call.reply.reject("invalid args for command emit_to");
      return;
    }
    reply_status(call.reply, call.app.emit_to(*label, *event, payload));
    return;
  }
  reply_status(call.reply, call.app.emit(*event, payload));
}

void message_dialog(Call& call) {
  auto message = string_arg(call.args, "message");
  if (!message) {
    call.reply.reject("invalid args for command message: missing message");
    return;
  }
  MessageDialogOptions options;
  options.message = *message;
  options.title = string_arg(call.args, "title").value_or("");
  options.parent_window = call.caller;
  const std::string kind = string_arg(call.args, "kind").value_or("info");
  // An unknown word is no error: the kind falls back to Info, and the buttons below to Ok.
  options.kind = kind == "warning" ? MessageKind::Warning : kind == "error" ? MessageKind::Error : MessageKind::Info;
  const std::string buttons = string_arg(call.args, "buttons").value_or("Ok");
  options.buttons = buttons == "OkCancel" ? MessageButtons::OkCancel
                    : buttons == "YesNo"  ? MessageButtons::YesNo
                                          : MessageButtons::Ok;
  options.ok_label = string_arg(call.args, "okLabel").value_or("");
  options.cancel_label = string_arg(call.args, "cancelLabel").value_or("");
  // true and false for the two buttons, null for a dialog closed without pressing either.
  call.app.dialogs().message(std::move(options), [reply = call.reply](MessageAnswer answer) mutable {
    reply.resolve(answer == MessageAnswer::Closed ? json(nullptr) : json(answer == MessageAnswer::Accepted));
  });
}

void shell_open(Call& call) {
  auto path = string_arg(call.args, "path");
  if (!path) {
    call.reply.reject("invalid args for command open: missing path");
    return;
  }
  // The scope is the framework's rule, whichever backend opens the address.
  if (!is_shell_open_allowed(*path)) {
    call.reply.reject("the address is outside the shell's open scope");
    return;
  }
  call.app.shell().open(*path, [reply = call.reply](const Status& opened) mutable { reply_status(reply, opened); });
}

// Built on the first call and constant afterwards. The transparent comparator lets a string_view
// be looked up without making a string.
const std::map<std::string, Body, std::less<>>& bodies() {
  static const std::map<std::string, Body, std::less<>> kBodies = {
      {"plugin:event|listen", listen},
      {"plugin:event|unlisten", unlisten},
      {"plugin:event|emit", [](Call& c) { emit(c, false); }},
      {"plugin:event|emit_to", [](Call& c) { emit(c, true); }},
      {"plugin:window|start_dragging", window_request(&Window::start_dragging)},
      {"plugin:window|minimize", window_request(&Window::minimize)},
      {"plugin:window|close", window_request(&Window::close)},
      {"plugin:window|hide", window_request(&Window::hide)},
      {"plugin:window|toggle_maximize", window_request(&Window::toggle_maximize)},
      {"plugin:window|internal_toggle_maximize", window_request(&Window::toggle_maximize)},
      {"plugin:window|set_fullscreen",
       [](Call& c) {
         // Checked ahead of the window, so a missing value is reported even when the window is
         // gone too.
         auto value = c.args.find("value");
         if (value == c.args.end() || !value->is_boolean()) {
           c.reply.reject("invalid args for command set_fullscreen: missing value");
           return;
         }
         with_window(c, [&](Window& w) { reply_status(c.reply, w.set_fullscreen(value->get<bool>())); });
       }},
      {"plugin:window|is_visible",
       [](Call& c) { with_window(c, [&](Window& w) { reply_result(c.reply, w.is_visible()); }); }},
      {"plugin:window|is_minimized",
       [](Call& c) { with_window(c, [&](Window& w) { reply_result(c.reply, w.is_minimized()); }); }},
      {"plugin:window|is_maximized",
       [](Call& c) { with_window(c, [&](Window& w) { reply_result(c.reply, w.is_maximized()); }); }},
      {"plugin:window|is_fullscreen",
       [](Call& c) { with_window(c, [&](Window& w) { reply_result(c.reply, w.is_fullscreen()); }); }},
      {"plugin:window|is_focused",
       [](Call& c) { with_window(c, [&](Window& w) { reply_result(c.reply, w.is_focused()); }); }},
      {"plugin:window|current_monitor",
       [](Call& c) {
         with_window(c, [&](Window& w) {
           auto monitor = w.current_monitor();
           // Two cases succeed here: a monitor gives its object, an empty optional gives null.
           // Only a failed query rejects.
           if (monitor.ok()) {
             c.reply.resolve(monitor_json(monitor.value()));
           } else {
             c.reply.reject(monitor.error());
           }
         });
       }},
      {"plugin:window|outer_size",
       [](Call& c) {
         with_window(c, [&](Window& w) {
           auto size = w.outer_size();
           if (size.ok()) {
             c.reply.resolve(json{{"width", size.value().width}, {"height", size.value().height}});
           } else {
             c.reply.reject(size.error());
           }
         });
       }},
      {"plugin:window|get_all_windows",
       [](Call& c) {
         // Starts as an array so that no windows gives [] and not null.
         json labels = json::array();
         for (const WindowPtr& w : c.app.windows()) labels.push_back(w->label());
         c.reply.resolve(labels);
       }},
      {"plugin:webview|get_all_webviews",
       [](Call& c) {
         // Each window is listed as one webview that shares its label.
         json views = json::array();
         for (const WindowPtr& w : c.app.windows())
           views.push_back({{"label", w->label()}, {"windowLabel", w->label()}});
         c.reply.resolve(views);
       }},
      {"plugin:dialog|message", message_dialog},
      {"plugin:shell|open", shell_open},
      {"plugin:deep-link|get_current",
       [](Call& c) {
         auto url = c.app.deep_link().current();
         // The page gets a list of one URL, or null when there is none.
         c.reply.resolve(url ? json::array({*url}) : json(nullptr));
       }},
      {"plugin:app|version", [](Call& c) { c.reply.resolve(c.app.info().version); }},
      {"plugin:app|name", [](Call& c) { c.reply.resolve(c.app.info().product_name); }},
      {"plugin:app|identifier", [](Call& c) { c.reply.resolve(c.app.info().identifier); }},
      {"plugin:app|supports_multiple_windows", [](Call& c) { c.reply.resolve(true); }},
  };
  return kBodies;
}

}  // namespace

void run_framework_command_body(const AppHandle& app, EventHub& events, std::string_view command,
                                const InvokeArgs& args, const std::string& window_label, ReplyChannel reply) {
  const auto& table = bodies();
  auto it = table.find(command);
  // Unknown names are rejected here, so the caller need not send a not-found error.
  if (it == table.end()) {
    reply.reject(std::string(command) + " is not supported by this host");
    return;
  }
  Call call{app, events, args_object(args), window_label, reply};
  it->second(call);
}

// Event "saved" with payload 1 for listener 3 passes {"event":"saved","payload":1,"ids":[3]} to
// dispatch.
std::string event_dispatch_script(std::string_view event, const nlohmann::ordered_json& payload,
                                  const std::vector<std::int64_t>& listener_ids) {
  // dump() escapes everything that could end the literal; U+2028/9 are valid in JS strings.
  // Ordered, so the payload's members reach the page in the order the host wrote them.
  const nlohmann::ordered_json message = {{"event", event}, {"payload", payload}, {"ids", listener_ids}};
  // The && makes the script do nothing in a page where the dispatcher object isn't defined. Bytes
  // that aren't UTF-8 become U+FFFD, where the default handler would throw.
  return "window.__DESKTOP_HOST_IPC__&&window.__DESKTOP_HOST_IPC__.dispatch(" +
         message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + ");";
}

}  // namespace quillo::fw
