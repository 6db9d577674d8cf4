// Launch at login on Windows: the per-user Run value that starts the program at
// login, and the StartupApproved value through which the system's own startup
// settings switch it off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "registry.hpp"

namespace quillo::windows {

inline constexpr std::string_view kRunKey = R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Run)";
inline constexpr std::string_view kStartupApprovedKey =
    R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run)";

struct StartupEntry {
  std::string name;          // the value name under both keys: the product name
  std::string program_path;  // the running program file, plain form
  std::vector<std::string> arguments;
};

// The Run value's data: the program path, one space, the arguments joined by single
// spaces. A path holding blanks is quoted, or the login start could run another
// program at the path's first blank (say "C:\Users\Ann.exe" for "C:\Users\Ann Lee\...").
std::string run_value_data(const StartupEntry& entry);

// The approval value that marks the entry enabled: 02 then eleven 00 bytes.
std::vector<std::uint8_t> enabled_approval_bytes();

// Writes the Run value and, when its key can be opened, the approval value. An
// existing entry is rewritten with the current path and an enabled approval.
Win32Result<void> enable_startup_entry(Registry& registry, const StartupEntry& entry);

// Deletes the Run value; a missing value fails with kErrorFileNotFound. The approval
// value is left alone.
Win32Result<void> disable_startup_entry(Registry& registry, std::string_view name);

// On when the Run value holds text and no approval value of 8 bytes or more has a
// non-zero byte among its last eight. Fails only when the Run key cannot be read.
Win32Result<bool> is_startup_entry_enabled(Registry& registry, std::string_view name);

}  // namespace quillo::windows
