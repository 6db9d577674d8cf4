/*
 * Turns launch at login on and off through two registry values under the entry's name: the command
 * line in the Run key and the approval bytes beside it. Enabling writes the command first and the
 * approval second, while disabling deletes only the command. The query needs a text command and
 * then lets the approval veto it. No state is kept between calls; each one opens its keys anew.
 */
#include "registry_autostart.hpp"

#include <algorithm>

namespace quillo::windows {
namespace {

// Counted from the end: in a 12-byte value these are bytes 4 to 11, so the leading 02 written on
// enabling is not taken for a disabled mark.
constexpr std::size_t kApprovalTailLength = 8;

bool approval_says_disabled(const RegistryValue& approval) {
  // Without a full tail, stepping back eight from the end would leave the buffer.
  if (approval.data.size() < kApprovalTailLength) {
    return false;
  }
  return std::any_of(approval.data.end() - kApprovalTailLength, approval.data.end(),
                     [](std::uint8_t byte) { return byte != 0; });
}

}  // namespace

std::string run_value_data(const StartupEntry& entry) {
  const bool needs_quotes = entry.program_path.find_first_of(" \t") != std::string::npos;
  std::string data = needs_quotes ? '"' + entry.program_path + '"' : entry.program_path;
  data += ' ';
  for (std::size_t i = 0; i < entry.arguments.size(); ++i) {
    if (i > 0) {
      data += ' ';
    }
    data += entry.arguments[i];
  }
  return data;
}

std::vector<std::uint8_t> enabled_approval_bytes() {
  std::vector<std::uint8_t> bytes(12, 0);
  bytes[0] = 0x02;
  return bytes;
}

Win32Result<void> enable_startup_entry(Registry& registry, const StartupEntry& entry) {
  auto run = registry.open_key(kRunKey, KeyAccess::write);
  if (!run) {
    return run.error();
  }
  if (auto written = run.value()->set_value(entry.name, RegistryValue::text(run_value_data(entry)));
      !written) {
    return written;
  }
  auto approved = registry.open_key(kStartupApprovedKey, KeyAccess::write);
  if (!approved) {
    // Systems that never showed their startup settings have no such key; the Run
    // value alone then decides.
    return {};
  }
  return approved.value()->set_value(entry.name, RegistryValue::binary(enabled_approval_bytes()));
}

Win32Result<void> disable_startup_entry(Registry& registry, std::string_view name) {
  auto run = registry.open_key(kRunKey, KeyAccess::write);
  if (!run) {
    return run.error();
  }
  return run.value()->delete_value(name);
}

Win32Result<bool> is_startup_entry_enabled(Registry& registry, std::string_view name) {
  auto run = registry.open_key(kRunKey, KeyAccess::read);
  if (!run) {
    return run.error();
  }
  const auto command = run.value()->get_value(name);
  // Any failed read of the value, not only a missing one, answers off rather than an error.
  if (!command || !command.value().holds_text()) {
    return false;
  }
  auto approved = registry.open_key(kStartupApprovedKey, KeyAccess::read);
  if (!approved) {
    return true;
  }
  const auto approval = approved.value()->get_value(name);
  return !(approval && approval_says_disabled(approval.value()));
}

}  // namespace quillo::windows
