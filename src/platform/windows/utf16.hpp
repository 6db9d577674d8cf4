// UTF-8 <-> UTF-16 conversion: our code speaks UTF-8, the Win32 "W" calls and the
// registry's string data speak UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace quillo::windows {

// Bytes that do not decode as UTF-8 become U+FFFD, so no input is refused.
std::u16string utf8_to_utf16(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

}  // namespace quillo::windows
