#pragma once

#include <string>
#include <string_view>

namespace quillo {

inline constexpr std::string_view kFallbackDownloadName = "download";

// A file name a page suggested for a download, made safe to offer in the save
// dialog: only its last path part, without control characters, without runs of
// dots or a leading dot, at most 255 bytes; "download" when nothing usable is left.
std::string safe_download_name(std::string_view suggested);

}  // namespace quillo
