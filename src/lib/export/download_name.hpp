#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillo {

inline constexpr std::string_view kFallbackDownloadName = "download";

// Most file systems refuse longer names.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The name cut to at most `max_bytes` bytes: the part before the extension is cut, between
// whole UTF-8 characters and without blanks or dots left at its end, so the extension (up
// to 16 bytes, the dot included) stays. A name without one is cut at its end.
std::string fit_file_name(std::string_view name, std::size_t max_bytes = kMaxFileNameBytes);

// A file name a page suggested for a download, made safe to offer in the save
// dialog: only its last path part, without control characters, without runs of
// dots or a leading dot, at most 255 bytes with its extension kept (`fit_file_name`);
// "download" when nothing usable is left.
std::string safe_download_name(std::string_view suggested);

}  // namespace quillo
