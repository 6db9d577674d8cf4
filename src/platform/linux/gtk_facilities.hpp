// GTK, GIO and XDG implementations of the small facilities: clipboard, dialogs, shell open
// and paths.
#pragma once

#include <mutex>
#include <string>

#include "framework/facilities.hpp"
#include "main_thread_queue.hpp"

namespace quillo::linux_platform {

// Reads on the main loop; a caller on another thread waits up to two seconds. One read at a
// time: overlapping reads would each spin the loop.
class ClipboardGtk final : public fw::Clipboard {
 public:
  explicit ClipboardGtk(MainThreadQueue& queue) : queue_(queue) {}
  fw::Result<std::string> read_text() override;

 private:
  MainThreadQueue& queue_;
  std::mutex one_read_;
};

class DialogsGtk final : public fw::Dialogs {
 public:
  explicit DialogsGtk(MainThreadQueue& queue) : queue_(queue) {}
  void save_file(fw::SaveDialogOptions options,
                 std::function<void(fw::Result<std::optional<std::filesystem::path>>)> done) override;
  void message(fw::MessageDialogOptions options, std::function<void(bool)> done) override;

 private:
  MainThreadQueue& queue_;
};

class GioShellOpen final : public fw::ShellOpen {
 public:
  fw::Status open(std::string_view address) override;
};

class XdgPaths final : public fw::Paths {
 public:
  explicit XdgPaths(std::string identifier) : identifier_(std::move(identifier)) {}
  fw::Result<std::filesystem::path> app_config_dir() const override;

 private:
  std::string identifier_;
};

}  // namespace quillo::linux_platform
