// The registry interface over advapi32, rooted at HKEY_CURRENT_USER.
#pragma once

#include "registry.hpp"

namespace quillo::windows {

class Win32Registry final : public Registry {
 public:
  Win32Result<std::unique_ptr<RegistryKey>> open_key(std::string_view path,
                                                     KeyAccess access) override;
  Win32Result<std::unique_ptr<RegistryKey>> create_key(std::string_view path) override;
};

}  // namespace quillo::windows
