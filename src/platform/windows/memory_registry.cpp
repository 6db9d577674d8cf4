/*
 * Keeps a registry hive as a tree of nodes, each with its subkeys and values in maps that ignore
 * case. Paths are split at backslashes and walked from the root, and an opened key is a thin
 * handle that refers to its node and carries its access rights. Handles to the same key therefore
 * see each other's writes at once. Failures are returned as Win32 error codes with fixed texts.
 */
#include "memory_registry.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quillo::windows {
namespace {

// Registry names compare without regard to (ASCII) case.
struct CaseInsensitiveLess {
  // std::tolower is undefined for negative values other than EOF, hence the casts for bytes above
  // 0x7F.
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  }
};

// An empty path has no parts and so names the root. One trailing backslash adds nothing, but a
// leading or doubled one yields a part with an empty name.
std::vector<std::string> split_path(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    const auto cut = path.find('\\');
    parts.emplace_back(path.substr(0, cut));
    if (cut == std::string_view::npos) {
      break;
    }
    path.remove_prefix(cut + 1);
  }
  return parts;
}

const char* system_message(long code) {
  switch (code) {
    case kErrorFileNotFound:
      return "The system cannot find the file specified.";
    case kErrorAccessDenied:
      return "Access is denied.";
    default:
      return "The operation failed.";
  }
}

Win32Error error_of(long code) { return win32_error(code, system_message(code)); }

}  // namespace

// Children are held by pointer, so a node keeps its address while the maps around it change.
// `writes_denied` applies to this node alone; existing subkeys don't inherit it.
struct MemoryRegistry::Node {
  std::map<std::string, std::unique_ptr<Node>, CaseInsensitiveLess> children;
  std::map<std::string, RegistryValue, CaseInsensitiveLess> values;
  bool writes_denied = false;
};

namespace {

// Holds a plain reference to the node, so the handle must not be used after the registry is
// destroyed or the key, or one above it, is removed.
class MemoryKey final : public RegistryKey {
 public:
  MemoryKey(MemoryRegistry::Node& node, bool can_read, bool can_write)
      : node_(node), can_read_(can_read), can_write_(can_write) {}

  Win32Result<RegistryValue> get_value(std::string_view name) override {
    if (!can_read_) {
      return error_of(kErrorAccessDenied);
    }
    const auto found = node_.values.find(std::string(name));
    if (found == node_.values.end()) {
      return error_of(kErrorFileNotFound);
    }
    return found->second;
  }

  Win32Result<void> set_value(std::string_view name, const RegistryValue& value) override {
    if (!can_write_) {
      return error_of(kErrorAccessDenied);
    }
    node_.values.insert_or_assign(std::string(name), value);
    return {};
  }

  Win32Result<void> delete_value(std::string_view name) override {
    if (!can_write_) {
      return error_of(kErrorAccessDenied);
    }
    if (node_.values.erase(std::string(name)) == 0) {
      return error_of(kErrorFileNotFound);
    }
    return {};
  }

 private:
  MemoryRegistry::Node& node_;
  bool can_read_;
  bool can_write_;
};

}  // namespace

MemoryRegistry::MemoryRegistry() : root_(std::make_unique<Node>()) {}

// Defined here because destroying `root_` needs the complete Node, which the header only declares.
MemoryRegistry::~MemoryRegistry() = default;

MemoryRegistry::Node* MemoryRegistry::find(std::string_view path) const {
  Node* node = root_.get();
  for (const auto& part : split_path(path)) {
    const auto child = node->children.find(part);
    if (child == node->children.end()) {
      return nullptr;
    }
    node = child->second.get();
  }
  return node;
}

Win32Result<std::unique_ptr<RegistryKey>> MemoryRegistry::open_key(std::string_view path,
                                                                      KeyAccess access) {
  Node* node = find(path);
  if (node == nullptr) {
    return error_of(kErrorFileNotFound);
  }
  // Denial is checked when a key is opened, not on each write, so a handle opened earlier can
  // still write.
  if (access == KeyAccess::write && node->writes_denied) {
    return error_of(kErrorAccessDenied);
  }
  // The rights exclude each other: a key opened for writing refuses get_value with access denied.
  return std::unique_ptr<RegistryKey>(
      std::make_unique<MemoryKey>(*node, access == KeyAccess::read, access == KeyAccess::write));
}

Win32Result<std::unique_ptr<RegistryKey>> MemoryRegistry::create_key(std::string_view path) {
  Node* node = root_.get();
  for (const auto& part : split_path(path)) {
    auto child = node->children.find(part);
    if (child == node->children.end()) {
      // Only the direct parent of a missing part is asked. New nodes start out writable, so a
      // refusal can come only before the first one is created, and a refused call leaves the tree
      // unchanged.
      if (node->writes_denied) {
        return error_of(kErrorAccessDenied);
      }
      child = node->children.emplace(part, std::make_unique<Node>()).first;
    }
    node = child->second.get();
  }
  if (node->writes_denied) {
    return error_of(kErrorAccessDenied);
  }
  return std::unique_ptr<RegistryKey>(std::make_unique<MemoryKey>(*node, true, true));
}

// Has no effect on a missing key, so the key must be created first. Removing and recreating the
// key lifts the denial.
void MemoryRegistry::deny_writes(std::string_view path) {
  Node* node = find(path);
  if (node != nullptr) {
    node->writes_denied = true;
  }
}

void MemoryRegistry::remove_key(std::string_view path) {
  const auto cut = path.rfind('\\');
  // The parent is needed because it owns the node. For "A\B" that is A, from which "B" is erased;
  // a path without a backslash is a child of the root. Write denial is not consulted.
  Node* parent = cut == std::string_view::npos ? root_.get() : find(path.substr(0, cut));
  if (parent != nullptr) {
    parent->children.erase(std::string(cut == std::string_view::npos ? path : path.substr(cut + 1)));
  }
}

bool MemoryRegistry::has_key(std::string_view path) const { return find(path) != nullptr; }

// A missing key and a missing value both give none; has_key tells them apart.
std::optional<RegistryValue> MemoryRegistry::value(std::string_view path, std::string_view name) const {
  const Node* node = find(path);
  if (node == nullptr) {
    return std::nullopt;
  }
  const auto found = node->values.find(std::string(name));
  if (found == node->values.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace quillo::windows
