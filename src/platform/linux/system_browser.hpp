// Opening an address in the learner's web browser. The desktop's default handler comes first; a
// plain window manager often registers none, so `xdg-open` follows (it finds browsers by their
// usual names), then each command of $BROWSER. Each is watched to its end, and one that fails
// passes the address on to the next (framework/browser_launch.hpp); what each did goes to the
// program's log. An address whose launch is still pending is not launched again.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/facilities.hpp"

namespace quillo::linux_platform {

struct LaunchAttempt;

// Used on the main thread.
class SystemBrowserOpen final : public fw::ShellOpen {
 public:
  SystemBrowserOpen() = default;
  SystemBrowserOpen(const SystemBrowserOpen&) = delete;
  SystemBrowserOpen& operator=(const SystemBrowserOpen&) = delete;
  // Ends the dispatchers still running.
  ~SystemBrowserOpen() override;
  void open(std::string_view address, Done done) override;
  // An address of the application's own came back from a browser: the launches still pending
  // opened their page.
  void page_returned();

 private:
  std::vector<std::shared_ptr<LaunchAttempt>> pending_;
};

// The commands to try after the desktop's default handler for `address`, each an argument list: xdg-open, then the
// entries of `browser_variable` ($BROWSER: commands separated by ":", where "%s" stands for the
// address, which otherwise comes last).
std::vector<std::vector<std::string>> launcher_commands(std::string_view address, std::string_view browser_variable);

}  // namespace quillo::linux_platform
