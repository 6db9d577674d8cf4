// Which start arguments carry a URL of the application's own schemes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillo::fw {

// Exactly two entries (program path, one argument) whose second parses as an absolute URL
// with a scheme in `schemes` (compared without case): that URL, in its normalised form.
std::optional<std::string> deep_link_from_args(const std::vector<std::string>& args,
                                               const std::vector<std::string>& schemes);

}  // namespace quillo::fw
