#pragma once

#include <string_view>

namespace quillo {

// Exit code of every fatal start-up failure.
inline constexpr int kFatalExitCode = 101;

// Writes `text` and a line break to standard error and ends the process at once with
// kFatalExitCode, running no clean-up.
[[noreturn]] void exit_fatally(std::string_view text);

}  // namespace quillo
