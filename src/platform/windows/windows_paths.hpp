// Where the program is and where its per-user files go on Windows.
#pragma once

#include <string>
#include <string_view>

#include "win32_result.hpp"

namespace quillo::windows {

// The plain form of a path without the extended-length prefix: "\\?\C:\x" becomes
// "C:\x" and "\\?\UNC\server\share" becomes "\\server\share". The registry entries
// hold plain paths, which every program that reads them understands.
std::string plain_path(std::string_view path);

// Appends one component with a single "\" between.
std::string join_windows_path(std::string_view folder, std::string_view component);

#ifdef _WIN32
// The full path of the running program file, in plain form.
Win32Result<std::string> current_program_path();

// The current user's roaming application-data folder (the known folder
// FOLDERID_RoamingAppData, default flags).
Win32Result<std::string> roaming_app_data_folder();

// The folder of the program's per-user settings: the roaming application-data
// folder, then the application identifier.
Win32Result<std::string> app_settings_folder(std::string_view app_identifier);
#endif

}  // namespace quillo::windows
