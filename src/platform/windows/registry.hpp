// A small interface over the current user's registry hive (HKEY_CURRENT_USER), with
// Win32's value types and error codes, so the rules written on top of it can be
// tested on any machine against an in-memory twin and on Windows against the real
// registry.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32_result.hpp"

namespace quillo::windows {

// The registry's value types, numbered as in Win32.
enum class RegistryType : std::uint32_t {
  none = 0,
  sz = 1,
  expand_sz = 2,
  binary = 3,
  dword = 4,
  multi_sz = 7,
  qword = 11,
};

// A value as the registry stores it: its type and raw bytes. String types hold
// UTF-16LE with a terminating NUL, exactly as RegSetValueExW writes them.
struct RegistryValue {
  RegistryType type = RegistryType::none;
  std::vector<std::uint8_t> data;

  static RegistryValue text(std::string_view utf8);
  static RegistryValue binary(std::vector<std::uint8_t> bytes);

  // REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ.
  [[nodiscard]] bool holds_text() const;
  // The text up to the first NUL (the first string of a REG_MULTI_SZ); none for
  // other types.
  [[nodiscard]] std::optional<std::string> as_text() const;

  friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// What an opened key may be used for, like KEY_QUERY_VALUE and KEY_SET_VALUE.
enum class KeyAccess { read, write };

// An open key. Value names compare without regard to case; "" names the key's
// default value.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  virtual Win32Result<RegistryValue> get_value(std::string_view name) = 0;
  virtual Win32Result<void> set_value(std::string_view name, const RegistryValue& value) = 0;
  // Deleting a value that does not exist fails with kErrorFileNotFound.
  virtual Win32Result<void> delete_value(std::string_view name) = 0;
};

// The current user's hive. Key paths are relative to it, with "\" between the parts,
// and compare without regard to case.
class Registry {
 public:
  virtual ~Registry() = default;
  // Opens an existing key; a missing key fails with kErrorFileNotFound.
  virtual Win32Result<std::unique_ptr<RegistryKey>> open_key(std::string_view path,
                                                                KeyAccess access) = 0;
  // Opens a key for reading and writing, creating it and every missing key above it.
  virtual Win32Result<std::unique_ptr<RegistryKey>> create_key(std::string_view path) = 0;
};

}  // namespace quillo::windows
