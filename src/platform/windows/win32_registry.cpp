/*
 * Carries out the registry interface with Win32 calls. Opening or creating a key yields an object
 * that owns the handle, and values are read, written and deleted through that object. Names and
 * paths are converted to UTF-16 for each call, while value data passes through as raw bytes. A
 * status other than success is returned as an error value, with the one exception that a buffer
 * found too small is enlarged and the read repeated.
 */
#include "win32_registry.hpp"

#include <windows.h>

#include <limits>

#include "utf16.hpp"

namespace quillo::windows {
namespace {

// On Windows wchar_t is 16 bits wide, so the units are copied one to one.
std::wstring wide(std::string_view utf8) {
  const std::u16string units = utf8_to_utf16(utf8);
  return {units.begin(), units.end()};
}

// Owns the open handle and closes it on destruction; copying is deleted because two owners would
// close the same handle twice.
class Win32Key final : public RegistryKey {
 public:
  explicit Win32Key(HKEY key) : key_(key) {}
  ~Win32Key() override { RegCloseKey(key_); }
  Win32Key(const Win32Key&) = delete;
  Win32Key& operator=(const Win32Key&) = delete;

  Win32Result<RegistryValue> get_value(std::string_view name) override {
    const std::wstring value_name = wide(name);
    std::vector<std::uint8_t> data(256);
    // The value may grow between the two calls; ask again until it fits.
    for (;;) {
      DWORD type = REG_NONE;
      auto size = static_cast<DWORD>(data.size());
      const LSTATUS status =
          RegQueryValueExW(key_, value_name.c_str(), nullptr, &type, data.data(), &size);
      if (status == ERROR_MORE_DATA) {
        // On ERROR_MORE_DATA the call has put the needed byte count into size.
        data.resize(size);
        continue;
      }
      if (status != ERROR_SUCCESS) {
        return system_error(status);
      }
      // Cuts the buffer to the bytes really stored. The approval check counts from the end of the
      // data, so leftover bytes would shift its tail.
      data.resize(size);
      return RegistryValue{static_cast<RegistryType>(type), std::move(data)};
    }
  }

  Win32Result<void> set_value(std::string_view name, const RegistryValue& value) override {
    // The byte count is passed as a DWORD, and the cast below would silently cut off a larger one.
    if (value.data.size() > std::numeric_limits<DWORD>::max()) {
      return system_error(ERROR_INVALID_PARAMETER);
    }
    const LSTATUS status =
        RegSetValueExW(key_, wide(name).c_str(), 0, static_cast<DWORD>(value.type),
                       value.data.data(), static_cast<DWORD>(value.data.size()));
    if (status != ERROR_SUCCESS) {
      return system_error(status);
    }
    return {};
  }

  Win32Result<void> delete_value(std::string_view name) override {
    const LSTATUS status = RegDeleteValueW(key_, wide(name).c_str());
    if (status != ERROR_SUCCESS) {
      return system_error(status);
    }
    return {};
  }

 private:
  HKEY key_;
};

}  // namespace

Win32Result<std::unique_ptr<RegistryKey>> Win32Registry::open_key(std::string_view path,
                                                                  KeyAccess access) {
  HKEY key = nullptr;
  // A key opened for writing can set and delete values but not query them, and one opened for
  // reading can only query.
  const REGSAM rights = access == KeyAccess::read ? KEY_QUERY_VALUE : KEY_SET_VALUE;
  const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, wide(path).c_str(), 0, rights, &key);
  if (status != ERROR_SUCCESS) {
    return system_error(status);
  }
  return std::unique_ptr<RegistryKey>(std::make_unique<Win32Key>(key));
}

Win32Result<std::unique_ptr<RegistryKey>> Win32Registry::create_key(std::string_view path) {
  HKEY key = nullptr;
  // Opens the key if it exists and otherwise creates it along with missing parents; here the
  // handle gets both rights.
  const LSTATUS status =
      RegCreateKeyExW(HKEY_CURRENT_USER, wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) {
    return system_error(status);
  }
  return std::unique_ptr<RegistryKey>(std::make_unique<Win32Key>(key));
}

}  // namespace quillo::windows
