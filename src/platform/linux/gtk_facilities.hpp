// GTK, GIO and XDG implementations of the small facilities: clipboard, dialogs, shell open
// and paths.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtk/gtk.h>

#include "framework/clipboard_reads.hpp"
#include "framework/facilities.hpp"
#include "main_thread_queue.hpp"
#include "x11_selection_owner_changes.hpp"

namespace quillo::linux_platform {

// Each request runs on a thread of its own, and a read with its own display connection
// (read_clipboard_text_x11), so the main loop never waits for the clipboard's owner nor carries
// a large transfer (waiting in a nested loop iteration let a second capture start inside the
// first); the answer comes back through the main-thread queue, and each request gives up after
// its time limit. The read itself goes on until the owner's transfer is over, so no owner is
// left in mid-answer. A request of the same owner as a read on its way joins it, and one made
// while a read takes the rest of a large transfer takes that read's text: the owner serves one
// requestor at a time, and a read of its own would wait behind ours (fw::ClipboardReads, told of
// new owners by SelectionOwnerChanges). The watcher's owner changes come from the toolkit.
class ClipboardGtk final : public fw::Clipboard {
 public:
  // How long a read waits for an owner that has stopped answering before it gives the owner up
  // (as long as a GTK owner waits for a requestor that stopped taking pieces).
  static constexpr std::chrono::seconds kOwnerSilence{30};
  explicit ClipboardGtk(MainThreadQueue& queue, std::chrono::milliseconds time_limit = std::chrono::seconds(2))
      : queue_(queue), time_limit_(time_limit) {}
  ~ClipboardGtk() override;
  ClipboardGtk(const ClipboardGtk&) = delete;
  ClipboardGtk& operator=(const ClipboardGtk&) = delete;
  void request_text(std::size_t max_bytes, TextDone done) override;
  fw::Result<fw::ClipboardText> read_text(std::size_t max_bytes, fw::ClipboardReuse reuse) override;
  // The display's selection-owner notices (XFixes), where it sends them.
  bool watch_owner_changes() override;
  bool wait_for_owner_change(std::chrono::milliseconds limit) override;

 private:
  struct Reader {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  void request(std::size_t max_bytes, fw::ClipboardReuse reuse, TextDone done);
  void start_request(std::size_t max_bytes, fw::ClipboardReuse reuse, TextDone done);  // main thread
  bool connect_owner_change();                                                         // main thread
  void note_owner_change();                                                            // main thread

  MainThreadQueue& queue_;
  std::chrono::milliseconds time_limit_;
  SelectionOwnerChanges owner_changes_;
  fw::ClipboardReads reads_{time_limit_};
  std::vector<Reader> readers_;  // main thread only
  std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
  bool owner_change_connected_ = false;  // main thread only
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
  void message(fw::MessageDialogOptions options, std::function<void(fw::MessageAnswer)> done) override;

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
