#pragma once

namespace quillo {

// True for the bytes that continue a UTF-8 sequence (10xxxxxx), never for one that starts it.
constexpr bool is_utf8_continuation_byte(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

}  // namespace quillo
