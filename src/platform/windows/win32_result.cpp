#include "win32_result.hpp"

namespace quillo::windows {

Win32Error win32_error(long code, std::string_view system_message) {
  // System messages end with a line break; the display text is one line.
  while (!system_message.empty() &&
         (system_message.back() == '\n' || system_message.back() == '\r' ||
          system_message.back() == ' ')) {
    system_message.remove_suffix(1);
  }
  return Win32Error{code, std::string(system_message) + " (os error " + std::to_string(code) + ")"};
}

}  // namespace quillo::windows
