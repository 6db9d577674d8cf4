// GTK, GIO and XDG implementations of the small facilities: clipboard, dialogs, shell open
// and paths.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <gtk/gtk.h>

#include "framework/facilities.hpp"
#include "main_thread_queue.hpp"

namespace quillo::linux_platform {

// Reads with the toolkit's request-with-callback API, so the main loop never waits for the
// clipboard's owner (waiting in a nested loop iteration let a second capture start inside the
// first). Each request gives up after its time limit. A request made while a read is on its way
// joins it, since the owner answers one conversion at a time anyway; a read older than the
// time limit is not joined, so an owner that never answers cannot hold back a new owner's text.
class ClipboardGtk final : public fw::Clipboard {
 public:
  explicit ClipboardGtk(MainThreadQueue& queue, std::chrono::milliseconds time_limit = std::chrono::seconds(2))
      : queue_(queue), time_limit_(time_limit) {}
  void request_text(TextDone done) override;
  fw::Result<std::string> read_text() override;
  // The display's selection-owner notices (XFixes), where it sends them.
  bool watch_owner_changes() override;
  void wait_for_owner_change(std::chrono::milliseconds limit) override;

 private:
  struct Read;
  void start_or_join(TextDone done);  // main thread
  bool connect_owner_change();        // main thread
  void note_owner_change();           // main thread

  MainThreadQueue& queue_;
  std::chrono::milliseconds time_limit_;
  std::shared_ptr<Read> current_;  // the latest read; main thread only
  bool owner_change_connected_ = false;  // main thread only
  std::uint64_t owner_changes_ = 0;      // owner changes noticed so far; main thread only
  std::mutex owner_mutex_;
  std::condition_variable owner_changed_signal_;
  bool owner_changed_ = false;  // under owner_mutex_
};

class DialogsGtk final : public fw::Dialogs {
 public:
  // `find_window` answers the toolkit window of a label, or null (main thread).
  using WindowFinder = std::function<GtkWindow*(std::string_view label)>;
  DialogsGtk(MainThreadQueue& queue, WindowFinder find_window)
      : queue_(queue), find_window_(std::move(find_window)) {}
  void save_file(fw::SaveDialogOptions options,
                 std::function<void(fw::Result<std::optional<std::filesystem::path>>)> done) override;
  void message(fw::MessageDialogOptions options, std::function<void(bool)> done) override;

 private:
  // The shown window a dialog belongs to, or null when the one that asked is gone or hidden.
  GtkWindow* parent_for(std::string_view label) const;

  MainThreadQueue& queue_;
  WindowFinder find_window_;
};

class XdgPaths final : public fw::Paths {
 public:
  explicit XdgPaths(std::string identifier) : identifier_(std::move(identifier)) {}
  fw::Result<std::filesystem::path> app_config_dir() const override;

 private:
  std::string identifier_;
};

}  // namespace quillo::linux_platform
