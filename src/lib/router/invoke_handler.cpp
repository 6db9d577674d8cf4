/*
 * Routes one request to the host function that serves its command. The name is looked up first;
 * the two asynchronous commands move to the task pool, and the others run on the calling thread.
 * Either way the arguments are read through CommandArgs, the function is called, and the reply
 * channel gets a value, null for success without a value, or an error text.
 */
#include "router/invoke_handler.hpp"

#include <optional>
#include <string>
#include <utility>

#include "autostart/autostart_commands.hpp"
#include "capture/capture_panel.hpp"
#include "export/save_export_file.hpp"
#include "icon/app_icon.hpp"
#include "router/command_args.hpp"
#include "router/command_names.hpp"
#include "shortcut/capture_shortcut.hpp"
#include "state/app_state.hpp"
#include "tray/tray_commands.hpp"
#include "web_auth/web_auth.hpp"
#include "window/window_commands.hpp"

namespace quillo {
namespace {

using C = HostCommand;

void reply_error(fw::ReplyChannel& reply, const std::string& text) { reply.reject(nlohmann::json(text)); }

void reply_status(fw::ReplyChannel& reply, const fw::Status& status) {
  if (status) {
    reply.resolve(nullptr);
  } else {
    reply_error(reply, status.error());
  }
}

template <class T>
void reply_result(fw::ReplyChannel& reply, const fw::Result<T>& result) {
  if (result) {
    reply.resolve(nlohmann::json(result.value()));
  } else {
    reply_error(reply, result.error());
  }
}

// Reads one keyed argument; on failure replies with the argument error.
template <class T>
std::optional<T> read(fw::Result<T> argument, fw::ReplyChannel& reply) {
  if (!argument) {
    reply_error(reply, argument.error());
    // An empty optional means that the rejection has already been sent, so the caller must return
    // without replying again.
    return std::nullopt;
  }
  return std::move(argument).value();
}

// The switch has one case for each command and no default, so a compiler can warn when a new enum
// value is left out. Each case must reply before it returns, since nothing after the switch does.
void run_sync_command(HostCommand command, fw::InvokeRequest& request) {
  const fw::AppHandle& app = request.app;
  fw::ReplyChannel& reply = request.reply;
  const CommandArgs args(request.command, request.args);
  switch (command) {
    case C::SetTrayMenu:
      if (auto labels = read(args.tray_labels("labels"), reply)) {
        set_tray_menu(app, std::move(*labels));
        reply.resolve(nullptr);
      }
      return;
    case C::SetAppIcon:
      if (auto mark = read(args.string("mark"), reply)) reply_status(reply, set_app_icon(app, *mark));
      return;
    case C::FocusMainWindow:
      focus_main_window(app);
      reply.resolve(nullptr);
      return;
    case C::HideCapturePanel:
      reply.resolve(hide_capture_panel(app));
      return;
    case C::SetPanelVibrancy: {
      auto enabled = read(args.boolean("enabled"), reply);
      // Returning between the two reads keeps it to one reply when both arguments are bad, and the
      // error then names "enabled". The panel is changed only once both are known.
      if (!enabled) return;
      auto dark = read(args.boolean("dark"), reply);
      if (!dark) return;
      set_panel_vibrancy(app, *enabled, *dark);
      reply.resolve(nullptr);
      return;
    }
    case C::TakePendingCapture:
      if (auto capture = take_pending_capture(app.state<PendingCapture>())) {
        // The payload is finished JSON text; passing it to resolve() would turn it into a JSON
        // string that the page had to parse a second time.
        reply.resolve_json_text(capture_payload_json_text(*capture));
      } else {
        reply.resolve(nullptr);
      }
      return;
    case C::ResizeCapturePanel:
      if (auto height = read(args.number("height"), reply)) {
        resize_capture_panel(app, *height);
        reply.resolve(nullptr);
      }
      return;
    case C::CapturePanelPainted:
      if (auto serial = read(args.count("serial"), reply)) {
        capture_panel_painted(app, *serial);
        reply.resolve(nullptr);
      }
      return;
    case C::GetCaptureShortcut:
      reply.resolve(get_capture_shortcut(app.state<CaptureShortcut>()));
      return;
    case C::SetCaptureShortcut:
      if (auto shortcut = read(args.string("shortcut"), reply)) {
        reply_status(reply, set_capture_shortcut(app, *shortcut));
      }
      return;
    case C::SuspendCaptureShortcut:
      reply_status(reply, suspend_capture_shortcut(app, request.window_label));
      return;
    case C::ResumeCaptureShortcut:
      reply_status(reply, resume_capture_shortcut(app));
      return;
    case C::SupportsGlobalShortcut:
      reply.resolve(true);
      return;
    case C::LatinLetterAtKey:
      if (auto code = read(args.string("code"), reply)) {
        const std::optional<char> letter = app.global_shortcuts().latin_letter_at(*code);
        // The letter goes through a one-character string because a bare char would become a JSON
        // number, 97 for 'a'. A key without a Latin letter is answered with null, not with an
        // error.
        reply.resolve(letter ? nlohmann::json(std::string(1, *letter)) : nlohmann::json(nullptr));
      }
      return;
    case C::IsAutostartEnabled:
      reply.resolve(is_autostart_enabled(app));
      return;
    case C::SetAutostartEnabled:
      if (auto enabled = read(args.boolean("enabled"), reply)) {
        reply_result(reply, set_autostart_enabled(app, *enabled));
      }
      return;
    // These two do not arrive here, because invoke_handler sends them to the pool first; they are
    // listed to keep the switch complete.
    case C::SaveExportFile:
    case C::StartWebAuth:
      return;  // asynchronous: see run_async_command
  }
}

// Runs on a worker of the task pool and replies from there.
void run_async_command(HostCommand command, fw::InvokeRequest& request) {
  fw::ReplyChannel& reply = request.reply;
  const CommandArgs args(request.command, request.args);
  if (command == C::SaveExportFile) {
    auto name = read(args.string("suggestedName"), reply);
    if (!name) return;
    auto contents = read(args.string("contents"), reply);
    if (!contents) return;
    // The contents are passed by reference, which holds because the call blocks until the file is
    // written. A cancelled dialog resolves with false; only a real failure rejects.
    reply_result(reply, save_export_file(request.app, fw::SaveDialogOptions{std::move(*name), request.window_label}, *contents));
    return;
  }
  // Only StartWebAuth gets this far. The window is looked up when the task runs, not when the
  // request came in, so the answer reflects that later moment.
  const fw::WindowPtr window = request.window();
  if (!window) {
    // No argument is called "window"; the key is borrowed so that this failure reads like the
    // other argument errors.
    reply_error(reply, args.error("window", "the calling web view belongs to no window").message);
    return;
  }
  if (auto url = read(args.string("url"), reply)) reply_result(reply, start_web_auth(window, *url));
}

}  // namespace

bool invoke_handler(fw::InvokeRequest request) {
  const auto command = find_host_command(request.command);
  // Nothing has been sent on the reply channel at this point, so false leaves the answer to the
  // caller.
  if (!command) return false;
  if (*command == C::SaveExportFile || *command == C::StartWebAuth) {
    // Copied first, because the next statement moves the request into the task, and spawn must not
    // be called on a handle that has been moved from. The task then owns the request with its
    // reply channel, which therefore outlives this call.
    const fw::AppHandle app = request.app;
    app.spawn([command = *command, request = std::move(request)]() mutable { run_async_command(command, request); });
    return true;
  }
  run_sync_command(*command, request);
  return true;
}

}  // namespace quillo
