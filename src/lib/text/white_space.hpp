#pragma once

#include <string_view>

namespace quillo {

// True for the code points with the Unicode White_Space property.
bool is_unicode_white_space(char32_t code_point);

// Removes runs of Unicode White_Space at both ends of a UTF-8 text and nothing
// inside it. Bytes that do not decode as UTF-8 count as text, so a damaged
// sequence is never cut away.
std::string_view trim_white_space(std::string_view text);

}  // namespace quillo
