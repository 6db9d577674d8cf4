// An in-memory registry hive with Win32's semantics: case-insensitive key and value
// names, typed values, not-found errors for missing keys and values, key creation,
// and handles limited to the access they were opened with. Unit tests run the
// registry rules against it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "registry.hpp"

namespace quillo::windows {

class MemoryRegistry final : public Registry {
 public:
  MemoryRegistry();
  ~MemoryRegistry() override;
  MemoryRegistry(const MemoryRegistry&) = delete;
  MemoryRegistry& operator=(const MemoryRegistry&) = delete;

  Win32Result<std::unique_ptr<RegistryKey>> open_key(std::string_view path,
                                                        KeyAccess access) override;
  Win32Result<std::unique_ptr<RegistryKey>> create_key(std::string_view path) override;

  // Stands in for a key whose access list refuses this user writes: opening it for
  // writing, or creating keys below it, fails with kErrorAccessDenied.
  void deny_writes(std::string_view path);

  // Removes a key with everything below it, if it exists.
  void remove_key(std::string_view path);

  // Direct views for test assertions, bypassing handles.
  [[nodiscard]] bool has_key(std::string_view path) const;
  [[nodiscard]] std::optional<RegistryValue> value(std::string_view path, std::string_view name) const;

  struct Node;

 private:
  Node* find(std::string_view path) const;

  std::unique_ptr<Node> root_;
};

}  // namespace quillo::windows
