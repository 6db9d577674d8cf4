// Opening an address in the learner's web browser. GIO's default handler comes first; a plain
// window manager often registers none, so `xdg-open` follows (it finds browsers by their
// usual names), then each command of $BROWSER.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/facilities.hpp"

namespace quillo::linux_platform {

class SystemBrowserOpen final : public fw::ShellOpen {
 public:
  void open(std::string_view address, Done done) override;
};

// The commands to try after GIO for `address`, each an argument list: xdg-open, then the
// entries of `browser_variable` ($BROWSER: commands separated by ":", where "%s" stands for the
// address, which otherwise comes last).
std::vector<std::vector<std::string>> launcher_commands(std::string_view address, std::string_view browser_variable);

}  // namespace quillo::linux_platform
