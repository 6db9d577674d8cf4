// The Win32 calls behind the program path, the roaming folder and error texts.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "utf16.hpp"
#include "win32_result.hpp"
#include "windows_paths.hpp"

namespace quillo::windows {
namespace {

// Takes an explicit length, so the text needs no terminating zero.
std::string narrow(const wchar_t* text, std::size_t length) {
  return utf16_to_utf8(std::u16string(text, text + length));
}

}  // namespace

Win32Error system_error(long code) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the pointer
  // argument, hence the cast of &buffer. IGNORE_INSERTS leaves markers such as %1 in the message
  // as they are, since no arguments are passed for them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // On failure the length is 0 and buffer is still null, which LocalFree accepts.
  std::string message = length > 0 ? narrow(buffer, length) : "Unknown error";
  LocalFree(buffer);
  return win32_error(code, message);
}

Win32Result<std::string> current_program_path() {
  // GetModuleFileNameW truncates silently; grow the buffer until the path fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      return system_error(static_cast<long>(GetLastError()));
    }
    // A truncated path returns the full buffer size, so only a smaller length proves that it
    // fitted. Otherwise the size doubles, from 260 to 520 to 1040 and so on.
    if (length < buffer.size()) {
      return plain_path(narrow(buffer.data(), length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

Win32Result<std::string> roaming_app_data_folder() {
  wchar_t* folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder);
  if (FAILED(result)) {
    // The caller has to release the pointer even when the call fails; freeing null does nothing.
    CoTaskMemFree(folder);
    // A Win32 error wrapped in an HRESULT is reported by its own code.
    return system_error(HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result)
                                                                   : static_cast<long>(result));
  }
  // The text is copied into a string before its memory is released.
  std::string path = narrow(folder, wcslen(folder));
  CoTaskMemFree(folder);
  return path;
}

Win32Result<std::string> app_settings_folder(std::string_view app_identifier) {
  auto roaming = roaming_app_data_folder();
  if (!roaming) {
    return roaming.error();
  }
  return join_windows_path(roaming.value(), app_identifier);
}

}  // namespace quillo::windows
