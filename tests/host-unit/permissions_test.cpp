// The permission set of the framework's own commands and the shell's open scope.
#include <gtest/gtest.h>

#include <set>

#include "application_context.hpp"
#include "framework/permissions.hpp"

namespace quillo::fw {
namespace {

TEST(PermissionSet, GrantsTheDecidedCommands) {
  const PermissionSet set = context::permission_set();
  // A set drops repeated names while the entry list keeps them, so the difference between the two
  // sizes is the number of repeated grants: 102 - 101 = 1.
  std::set<std::string> names;
  for (const PermissionEntry& entry : set.entries) {
    names.insert(entry.command);
    EXPECT_TRUE(entry.local_only) << entry.command;
    // Vectors compare in order, so an entry that lists "main" before "capture" fails here too.
    EXPECT_EQ(entry.windows, (std::vector<std::string>{"capture", "main"})) << entry.command;
  }
  // Granting a new command raises both counts, while granting a known one a second time raises
  // only this one.
  EXPECT_EQ(set.entries.size(), 102U);  // the message dialog is granted twice
  EXPECT_EQ(names.size(), 101U);
}

// A command passes only if its name is granted, the label is one of the entry's windows and the
// page is local. The rows for "plugin:window|close" show each condition failing alone: a trailing
// space in the name, the label "Main", and a page that is not local.
TEST(PermissionSet, ChecksCommandWindowAndOrigin) {
  const PermissionSet set = context::permission_set();
  struct Case {
    const char* command;
    const char* label;
    bool local;
    bool allowed;
  };
  const Case cases[] = {
      {"plugin:window|close", "main", true, true},
      {"plugin:window|close", "capture", true, true},
      {"plugin:window|start_dragging", "main", true, true},
      {"plugin:window|minimize", "main", true, true},
      {"plugin:window|set_fullscreen", "main", true, true},
      {"plugin:window|hide", "capture", true, true},
      {"plugin:window|toggle_maximize", "main", true, true},
      {"plugin:event|listen", "capture", true, true},
      {"plugin:event|unlisten", "main", true, true},
      {"plugin:dialog|message", "main", true, true},
      {"plugin:shell|open", "main", true, true},
      {"plugin:deep-link|get_current", "main", true, true},
      {"plugin:window|set_size", "main", true, false},  // a changing window command not granted
      {"plugin:window|set_position", "capture", true, false},
      {"plugin:clipboard-manager|read_text", "main", true, false},
      {"plugin:clipboard-manager|write_text", "capture", true, false},
      {"plugin:global-shortcut|register", "main", true, false},
      {"plugin:autostart|enable", "main", true, false},
      {"plugin:dialog|save", "main", true, false},
      {"plugin:dialog|confirm", "main", true, false},
      {"plugin:dialog|ask", "main", true, false},
      {"plugin:shell|execute", "main", true, false},
      {"plugin:window|close", "settings", true, false},  // unknown label
      {"plugin:window|close", "", true, false},
      {"plugin:window|close", "Main", true, false},   // labels are exact
      {"plugin:window|close", "main", false, false},  // a page from another origin
      {"plugin:window|close ", "main", true, false},  // names are exact
      {"take_pending_capture", "main", true, false},  // host commands are not in the set
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_command_allowed(set, c.command, c.label, c.local), c.allowed)
        << c.command << " from " << c.label << (c.local ? "" : " (remote)");
  }
}

TEST(ShellScope, OpensOnlyMailTelAndWebAddresses) {
  struct Case {
    const char* address;
    bool allowed;
  };
  const Case cases[] = {
      {"https://quillo.org/help", true},
      {"http://example.com", true},
      {"mailto:help@quillo.org", true},
      {"tel:+4930123456", false},  // "\w" must follow "tel:" directly
      {"tel:030123456", true},
      {"https://", false},
      {"https://x", false},  // something must follow the first word character
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"HTTPS://EXAMPLE.COM", false},
      {" https://example.com", false},
      {"quillo://callback", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_shell_open_allowed(c.address), c.allowed) << c.address;
}

}  // namespace
}  // namespace quillo::fw
