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

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested_filename, gpointer user_data) {
  auto& dialogs = *static_cast<fw::Dialogs*>(user_data);
  auto pending = std::make_shared<PendingDownload>(download);
  const std::string name = safe_download_name(suggested_filename != nullptr ? suggested_filename : "");
  dialogs.save_file(
      fw::SaveDialogOptions{name},
      [pending](const fw::Result<std::optional<std::filesystem::path>>& choice) { pending->decide(choice); });
  // Handled: the download waits until the destination is set or it is cancelled.
  return TRUE;
}

void on_download_started(WebKitWebContext* /*context*/, WebKitDownload* download, gpointer user_data) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), user_data);
}

}  // namespace

void install_download_handler(WebKitWebContext* context, fw::Dialogs& dialogs) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), &dialogs);
}

}  // namespace quillo::linux_platform
