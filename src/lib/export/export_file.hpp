#pragma once

#include <filesystem>
#include <string_view>

#include "framework/result.hpp"

namespace quillo {

// Writes `contents` byte for byte to `path`: the file is created when missing and
// truncated when present (the learner chose it as the target). Any failure to
// open, write or close is answered as an error naming the system's reason, so a
// partly written file never passes for a saved one.
fw::Status write_export_file(const std::filesystem::path& path, std::string_view contents);

}  // namespace quillo
