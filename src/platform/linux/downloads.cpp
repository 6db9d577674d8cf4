#include "platform/linux/downloads.hpp"

#include <memory>
#include <optional>
#include <string>

#include "lib/export/download_name.hpp"

namespace quillo::linux_platform {
namespace {

// Keeps the download alive while the dialog is open. A dialog that never answers (its
// callback dropped at shutdown) cancels the download instead of leaving it waiting.
class PendingDownload {
 public:
  explicit PendingDownload(WebKitDownload* download) : download_(WEBKIT_DOWNLOAD(g_object_ref(download))) {}
  PendingDownload(const PendingDownload&) = delete;
  PendingDownload& operator=(const PendingDownload&) = delete;
  ~PendingDownload() {
    if (!decided_) webkit_download_cancel(download_);
    g_object_unref(download_);
  }

  void decide(const fw::Result<std::optional<std::filesystem::path>>& choice) {
    decided_ = true;
    if (!choice.ok() || !choice.value().has_value()) {
      webkit_download_cancel(download_);
      return;
    }
    // The learner picked this file in the dialog, so replacing it is intended.
    webkit_download_set_allow_overwrite(download_, TRUE);
    webkit_download_set_destination(download_, choice.value()->c_str());
  }

 private:
  WebKitDownload* download_;
  bool decided_ = false;
};

struct Handler {
  fw::Dialogs& dialogs;
  ViewLabel label_of;
};

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested_filename, gpointer user_data) {
  const auto& handler = *static_cast<const Handler*>(user_data);
  auto pending = std::make_shared<PendingDownload>(download);
  const std::string name = safe_download_name(suggested_filename != nullptr ? suggested_filename : "");
  WebKitWebView* view = webkit_download_get_web_view(download);
  handler.dialogs.save_file(
      fw::SaveDialogOptions{name, view != nullptr ? handler.label_of(view) : std::string()},
      [pending](const fw::Result<std::optional<std::filesystem::path>>& choice) { pending->decide(choice); });
  // Handled: the download waits until the destination is set or it is cancelled.
  return TRUE;
}

void on_download_started(WebKitWebContext* /*context*/, WebKitDownload* download, gpointer user_data) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), user_data);
}

}  // namespace

void install_download_handler(WebKitWebContext* context, fw::Dialogs& dialogs, ViewLabel label_of) {
  // Lives as long as the context, which lives as long as the process.
  auto* handler = new Handler{dialogs, std::move(label_of)};
  g_signal_connect_data(context, "download-started", G_CALLBACK(on_download_started), handler,
                        [](gpointer data, GClosure* /*closure*/) { delete static_cast<Handler*>(data); },
                        G_CONNECT_DEFAULT);
}

}  // namespace quillo::linux_platform
