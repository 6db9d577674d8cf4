#include "lib/export/save_export_file.hpp"

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <utility>

#include "lib/export/download_name.hpp"
#include "lib/export/export_file.hpp"

namespace quillo {
namespace {

using DialogOutcome = fw::Result<std::optional<std::filesystem::path>>;

// The sending end of the one-message channel between the dialog's callback and the
// waiting task. When the dialog layer drops the callback without calling it (the
// event loop has ended), the last copy closes the channel as "no location".
class ChoiceSender {
 public:
  explicit ChoiceSender(std::promise<DialogOutcome> promise) : promise_(std::move(promise)) {}
  ChoiceSender(const ChoiceSender&) = delete;
  ChoiceSender& operator=(const ChoiceSender&) = delete;
  ~ChoiceSender() { send(std::optional<std::filesystem::path>{}); }

  void send(DialogOutcome outcome) {
    if (sent_) return;
    sent_ = true;
    promise_.set_value(std::move(outcome));
  }

 private:
  std::promise<DialogOutcome> promise_;
  bool sent_ = false;
};

}  // namespace

fw::Result<bool> save_export_file(const fw::AppHandle& app, fw::SaveDialogOptions dialog, const std::string& contents) {
  std::promise<DialogOutcome> promise;
  std::future<DialogOutcome> choice = promise.get_future();
  auto sender = std::make_shared<ChoiceSender>(std::move(promise));

  // A name longer than the file system takes would lose its extension in the dialog.
  dialog.suggested_name = fit_file_name(dialog.suggested_name);
  app.dialogs().save_file(std::move(dialog),
                          [sender](DialogOutcome outcome) { sender->send(std::move(outcome)); });
  sender.reset();

  const DialogOutcome outcome = choice.get();
  if (!outcome.ok()) return fw::fail(outcome.error());
  if (!outcome.value().has_value()) return false;

  const fw::Status written = write_export_file(*outcome.value(), contents);
  if (!written.ok()) return fw::fail(written.error());
  return true;
}

}  // namespace quillo
