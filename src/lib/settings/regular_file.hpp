// Reading a small file that another program (or another user) may have replaced with
// something else: a folder, a FIFO, a device, or a file far too large.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/result.hpp"

namespace quillo {

// The whole file when `path` names (or links to) a regular file of at most `max_bytes`;
// nothing when there is no such file; the reason otherwise. Opening never blocks (a FIFO is
// refused, not waited on) and at most `max_bytes` + 1 bytes are read.
fw::Result<std::optional<std::string>> read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace quillo
