// The client's files compiled into the program, each one brotli stream keyed by its absolute
// path, and how a request path of the app scheme resolves to one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/result.hpp"

namespace quillo::fw {

struct EmbeddedFile {
  std::string_view path;  // "/index.html", "/assets/index-abc.js"
  std::span<const std::uint8_t> compressed;
};

class EmbeddedFiles {
 public:
  EmbeddedFiles() = default;
  explicit EmbeddedFiles(std::vector<EmbeddedFile> files);

  // Exact-path lookup; nullptr when absent.
  [[nodiscard]] const EmbeddedFile* find(std::string_view path) const;
  [[nodiscard]] std::size_t size() const { return files_.size(); }
  [[nodiscard]] const std::vector<EmbeddedFile>& all() const { return files_; }

 private:
  std::vector<EmbeddedFile> files_;  // sorted by path
};

// Strips one trailing "/", treats empty as "index.html", then tries the path, path + ".html",
// path + "/index.html" and last "index.html" (absolute keys: "/" is prefixed where missing).
// nullptr only when not even the page exists.
const EmbeddedFile* resolve_request_path(const EmbeddedFiles& files, std::string_view request_path);

// Brotli-decompresses a file's contents.
Result<std::vector<std::uint8_t>> decompress(const EmbeddedFile& file);

// The Content-Type for a served path, from its extension.
std::string_view mime_type_for(std::string_view path);

}  // namespace quillo::fw
