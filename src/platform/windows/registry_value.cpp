/*
 * Converts between UTF-8 strings and the raw bytes of registry values, storing text as UTF-16 with
 * the low byte first and a closing zero unit.
 */
#include "registry.hpp"
#include "utf16.hpp"

namespace quillo::windows {

RegistryValue RegistryValue::text(std::string_view utf8) {
  const std::u16string wide = utf8_to_utf16(utf8);
  RegistryValue value{RegistryType::sz, {}};
  // Two bytes for each unit plus the terminator: "abc" takes (3 + 1) * 2 = 8 bytes.
  value.data.reserve((wide.size() + 1) * 2);
  for (const char16_t unit : wide) {
    value.data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  value.data.push_back(0);
  value.data.push_back(0);
  return value;
}

RegistryValue RegistryValue::binary(std::vector<std::uint8_t> bytes) {
  return RegistryValue{RegistryType::binary, std::move(bytes)};
}

bool RegistryValue::holds_text() const {
  return type == RegistryType::sz || type == RegistryType::expand_sz ||
         type == RegistryType::multi_sz;
}

std::optional<std::string> RegistryValue::as_text() const {
  if (!holds_text()) {
    return std::nullopt;
  }
  std::u16string wide;
  // An odd trailing byte cannot belong to a UTF-16 unit and is ignored.
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    // Text ends at the first zero unit, so a multi_sz value yields its first string only; data
    // without a terminator is read to its end.
    if (unit == 0) {
      break;
    }
    wide += unit;
  }
  return utf16_to_utf8(wide);
}

}  // namespace quillo::windows
