#include "gtk_facilities.hpp"

#include <gtk/gtk.h>

#include <chrono>
#include <future>
#include <memory>
#include <utility>

#include "x11_clipboard_read.hpp"

namespace quillo::linux_platform {

namespace {

// One caller of a clipboard read: answered once, by the owner's answer or by its time limit.
struct ClipboardWaiter {
  fw::Clipboard::TextDone done;
  guint timer = 0;

  void answer(fw::Result<fw::ClipboardText> outcome) {
    if (!done) return;
    fw::Clipboard::TextDone callback = std::move(done);
    done = nullptr;
    if (timer != 0) g_source_remove(std::exchange(timer, 0U));
    callback(std::move(outcome));
  }
};

using HeldWaiter = std::shared_ptr<ClipboardWaiter>;

void arm_time_limit(const HeldWaiter& waiter, std::chrono::milliseconds limit) {
  waiter->timer = g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(limit.count()),
      [](gpointer data) -> gboolean {
        ClipboardWaiter& held = **static_cast<HeldWaiter*>(data);
        held.timer = 0;  // this source ends by returning; answer() must not remove it
        held.answer(fw::fail("the clipboard did not answer in time"));
        return G_SOURCE_REMOVE;
      },
      new HeldWaiter(waiter), [](gpointer data) { delete static_cast<HeldWaiter*>(data); });
}

// A button label as the page wrote it: GTK would take an underscore for a mnemonic mark.
std::string literal_label(std::string_view label) {
  std::string text;
  for (const char c : label) {
    text += c;
    if (c == '_') text += '_';
  }
  return text;
}

// The page's labels replace the toolkit's only when every button of the dialog has one.
bool has_page_labels(const fw::MessageDialogOptions& options) {
  if (options.ok_label.empty()) return false;
  return options.buttons == fw::MessageButtons::Ok || !options.cancel_label.empty();
}

fw::MessageAnswer answer_of(gint response) {
  if (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES) return fw::MessageAnswer::Accepted;
  if (response == GTK_RESPONSE_CANCEL || response == GTK_RESPONSE_NO) return fw::MessageAnswer::Declined;
  // Escape, the window's close button, or the dialog destroyed with its window.
  return fw::MessageAnswer::Closed;
}

}  // namespace

ClipboardGtk::~ClipboardGtk() {
  // Each reader ends soon after being told to stop waiting for its owner; its answer is refused
  // by the ended loop.
  stopping_->store(true);
  for (Reader& reader : readers_) reader.thread.join();
}

void ClipboardGtk::request_text(std::size_t max_bytes, TextDone done) {
  request(max_bytes, fw::ClipboardReuse::Never, std::move(done));
}

void ClipboardGtk::request(std::size_t max_bytes, fw::ClipboardReuse reuse, TextDone done) {
  if (queue_.is_main_thread()) {
    start_request(max_bytes, reuse, std::move(done));
    return;
  }
  if (!queue_.post([this, max_bytes, reuse, done] { start_request(max_bytes, reuse, done); }).ok()) {
    done(fw::fail("the event loop has ended"));
  }
}

void ClipboardGtk::start_request(std::size_t max_bytes, fw::ClipboardReuse reuse, TextDone done) {
  auto waiter = std::make_shared<ClipboardWaiter>();
  waiter->done = std::move(done);
  arm_time_limit(waiter, time_limit_);
  std::erase_if(readers_, [](Reader& reader) {
    if (!reader.ended->load()) return false;
    reader.thread.join();
    return true;
  });
  auto ended = std::make_shared<std::atomic<bool>>(false);
  // Counting the owner changes waits for the display, and a new read for the owner: neither on
  // the main loop.
  std::thread thread([this, max_bytes, reuse, waiter, ended, stopping = stopping_] {
    const std::shared_ptr<fw::ClipboardRead> read =
        reads_.ask([this] { return owner_changes_.count(); }, max_bytes, std::chrono::steady_clock::now(), reuse,
                   [this, waiter](const fw::Result<fw::ClipboardText>& text) {
                     (void)queue_.post([waiter, text] { waiter->answer(text); });
                   });
    if (read) {
      read_clipboard_text_x11(
          read->max_bytes, kOwnerSilence, *stopping,
          [this, &read](const fw::Result<fw::ClipboardText>& text) { reads_.answered(read, text); });
      reads_.transfer_ended(read);
    }
    ended->store(true);
  });
  readers_.push_back(Reader{std::move(thread), std::move(ended)});
}

fw::Result<fw::ClipboardText> ClipboardGtk::read_text(std::size_t max_bytes, fw::ClipboardReuse reuse) {
  if (queue_.is_main_thread()) return fw::fail("the main thread reads the clipboard with request_text");
  auto promise = std::make_shared<std::promise<fw::Result<fw::ClipboardText>>>();
  auto future = promise->get_future();
  request(max_bytes, reuse, [promise](fw::Result<fw::ClipboardText> text) { promise->set_value(std::move(text)); });
  // The request answers by its own time limit; the margin covers a main loop busy elsewhere.
  if (future.wait_for(time_limit_ + std::chrono::seconds(1)) != std::future_status::ready) {
    return fw::fail("the clipboard did not answer in time");
  }
  return future.get();
}

bool ClipboardGtk::watch_owner_changes() {
  // The watcher asks as the program starts; the main loop may take a while to come up.
  const fw::Result<bool> connected =
      queue_.call<bool>([this]() -> fw::Result<bool> { return connect_owner_change(); }, std::chrono::minutes(1));
  return connected.ok() && connected.value();
}

bool ClipboardGtk::connect_owner_change() {
  if (owner_change_connected_) return true;
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || gdk_display_supports_selection_notification(display) == 0) return false;
  g_signal_connect(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "owner-change",
                   G_CALLBACK(+[](GtkClipboard* /*clipboard*/, GdkEvent* /*event*/, gpointer self) {
                     static_cast<ClipboardGtk*>(self)->note_owner_change();
                   }),
                   this);
  owner_change_connected_ = true;
  return true;
}

void ClipboardGtk::note_owner_change() {
  {
    const std::lock_guard lock(owner_mutex_);
    owner_changed_ = true;
  }
  owner_changed_signal_.notify_all();
}

bool ClipboardGtk::wait_for_owner_change(std::chrono::milliseconds limit) {
  std::unique_lock lock(owner_mutex_);
  owner_changed_signal_.wait_for(lock, limit, [this] { return owner_changed_; });
  return std::exchange(owner_changed_, false);
}

GtkWindow* DialogsGtk::parent_for(std::string_view label) const {
  GtkWindow* window = find_window_ ? find_window_(label) : nullptr;
  return window != nullptr && gtk_widget_get_visible(GTK_WIDGET(window)) != 0 ? window : nullptr;
}

void DialogsGtk::save_file(fw::SaveDialogOptions options,
                           std::function<void(fw::Result<std::optional<std::filesystem::path>>)> done) {
  auto show = [this, options = std::move(options), done]() mutable {
    // Transient for the window that asked, so it opens over it, not in a corner of the screen.
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        nullptr, parent_for(options.parent_window), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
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
  // Once the event loop has ended the request is dropped with `done` uncalled: the caller's
  // channel closes, which answers "no location".
  (void)queue_.post(std::move(show));
}

void DialogsGtk::message(fw::MessageDialogOptions options, std::function<void(fw::MessageAnswer)> done) {
  auto show = [this, options = std::move(options), done]() mutable {
    const GtkMessageType type = options.kind == fw::MessageKind::Error     ? GTK_MESSAGE_ERROR
                                : options.kind == fw::MessageKind::Warning ? GTK_MESSAGE_WARNING
                                                                           : GTK_MESSAGE_INFO;
    const bool page_labels = has_page_labels(options);
    const GtkButtonsType buttons = page_labels                                      ? GTK_BUTTONS_NONE
                                   : options.buttons == fw::MessageButtons::OkCancel ? GTK_BUTTONS_OK_CANCEL
                                   : options.buttons == fw::MessageButtons::YesNo    ? GTK_BUTTONS_YES_NO
                                                                                     : GTK_BUTTONS_OK;
    GtkWindow* parent = parent_for(options.parent_window);
    // Modal for its window: while the question is open the page under it takes no input, so a
    // second press of the button that asked cannot open a second question.
    GtkWidget* dialog =
        gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               type, buttons, "%s", options.message.c_str());
    if (page_labels) {
      // The buttons say what each one does ("Wait", "Sign out now"), in the toolkit's order: cancel first.
      const bool yes_no = options.buttons == fw::MessageButtons::YesNo;
      if (options.buttons != fw::MessageButtons::Ok) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), literal_label(options.cancel_label).c_str(),
                              yes_no ? GTK_RESPONSE_NO : GTK_RESPONSE_CANCEL);
      }
      gtk_dialog_add_button(GTK_DIALOG(dialog), literal_label(options.ok_label).c_str(),
                            yes_no ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
    }
    if (!options.title.empty()) gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), parent != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    using Done = std::function<void(fw::MessageAnswer)>;
    auto* held = new Done(std::move(done));
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* widget, gint response, gpointer data) {
                       std::unique_ptr<Done> callback(static_cast<Done*>(data));
                       gtk_widget_destroy(GTK_WIDGET(widget));
                       (*callback)(answer_of(response));
                     }),
                     held);
    gtk_widget_show(dialog);
  };
  if (!queue_.post(std::move(show)).ok()) done(fw::MessageAnswer::Closed);
}

fw::Result<std::filesystem::path> XdgPaths::app_config_dir() const {
  const gchar* config = g_get_user_config_dir();
  if (config == nullptr || *config == '\0') return fw::fail("no user configuration folder");
  return std::filesystem::path(config) / identifier_;
}

}  // namespace quillo::linux_platform
