#include "gtk_facilities.hpp"

#include <gtk/gtk.h>

#include <chrono>
#include <future>
#include <memory>

#include "framework/permissions.hpp"

namespace quillo::linux_platform {

fw::Result<std::string> ClipboardGtk::read_text() {
  std::lock_guard lock(one_read_);
  auto promise = std::make_shared<std::promise<std::string>>();
  auto future = promise->get_future();
  auto request = [promise] {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    auto* held = new std::shared_ptr<std::promise<std::string>>(promise);
    gtk_clipboard_request_text(
        clipboard,
        [](GtkClipboard* /*clipboard*/, const gchar* text, gpointer data) {
          auto* owner = static_cast<std::shared_ptr<std::promise<std::string>>*>(data);
          (*owner)->set_value(text != nullptr ? text : "");
          delete owner;
        },
        held);
  };
  if (queue_.is_main_thread()) {
    // On the main thread the answer needs the loop to turn: wait in a nested iteration.
    request();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      if (std::chrono::steady_clock::now() > deadline) return fw::fail("the clipboard did not answer in time");
      g_main_context_iteration(nullptr, TRUE);
    }
    return future.get();
  }
  fw::Status posted = queue_.post(request);
  if (!posted.ok()) return fw::fail(posted.error());
  if (future.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
    return fw::fail("the clipboard did not answer in time");
  }
  return future.get();
}

void DialogsGtk::save_file(fw::SaveDialogOptions options,
                           std::function<void(fw::Result<std::optional<std::filesystem::path>>)> done) {
  auto show = [options = std::move(options), done]() mutable {
    GtkFileChooserNative* chooser =
        gtk_file_chooser_native_new(nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), options.suggested_name.c_str());
    using Done = std::function<void(fw::Result<std::optional<std::filesystem::path>>)>;
    auto* held = new Done(std::move(done));
    g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
                       std::unique_ptr<Done> callback(static_cast<Done*>(data));
                       fw::Result<std::optional<std::filesystem::path>> outcome =
                           std::optional<std::filesystem::path>();
                       if (response == GTK_RESPONSE_ACCEPT) {
                         gchar* filename = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
                         if (filename == nullptr) {
                           outcome = fw::fail("the chosen location is not a file path");
                         } else {
                           outcome = std::optional<std::filesystem::path>(filename);
                           g_free(filename);
                         }
                       }
                       g_object_unref(dialog);
                       (*callback)(std::move(outcome));
                     }),
                     held);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  };
  if (!queue_.post(std::move(show)).ok()) done(fw::fail("the event loop has ended"));
}

void DialogsGtk::message(fw::MessageDialogOptions options, std::function<void(bool)> done) {
  auto show = [options = std::move(options), done]() mutable {
    const GtkMessageType type = options.kind == fw::MessageKind::Error     ? GTK_MESSAGE_ERROR
                                : options.kind == fw::MessageKind::Warning ? GTK_MESSAGE_WARNING
                                                                           : GTK_MESSAGE_INFO;
    const GtkButtonsType buttons = options.buttons == fw::MessageButtons::OkCancel ? GTK_BUTTONS_OK_CANCEL
                                   : options.buttons == fw::MessageButtons::YesNo  ? GTK_BUTTONS_YES_NO
                                                                                   : GTK_BUTTONS_OK;
    GtkWidget* dialog =
        gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT, type, buttons, "%s", options.message.c_str());
    if (!options.title.empty()) gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    using Done = std::function<void(bool)>;
    auto* held = new Done(std::move(done));
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* widget, gint response, gpointer data) {
                       std::unique_ptr<Done> callback(static_cast<Done*>(data));
                       gtk_widget_destroy(GTK_WIDGET(widget));
                       (*callback)(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
                     }),
                     held);
    gtk_widget_show(dialog);
  };
  if (!queue_.post(std::move(show)).ok()) done(false);
}

fw::Status GioShellOpen::open(std::string_view address) {
  if (!fw::is_shell_open_allowed(address)) return fw::fail("the address is outside the shell's open scope");
  GError* error = nullptr;
  const std::string uri(address);
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error) == 0) {
    std::string text = error != nullptr ? error->message : "could not open the address";
    g_clear_error(&error);
    return fw::fail(std::move(text));
  }
  return {};
}

fw::Result<std::filesystem::path> XdgPaths::app_config_dir() const {
  const gchar* config = g_get_user_config_dir();
  if (config == nullptr || *config == '\0') return fw::fail("no user configuration folder");
  return std::filesystem::path(config) / identifier_;
}

}  // namespace quillo::linux_platform
