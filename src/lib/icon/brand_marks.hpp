#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "framework/geometry.hpp"
#include "framework/result.hpp"

namespace quillo {

// One application-icon variant: its key and its 512 x 512 RGBA PNG, compiled in.
struct BrandMark {
  std::string_view key;
  std::span<const std::uint8_t> png;
};

// The ten marks in table order, "ink" first.
std::span<const BrandMark> brand_marks();

// The mark whose key equals `key` byte for byte, or nullptr.
const BrandMark* find_brand_mark(std::string_view key);

// Decodes a PNG into 8-bit RGBA rows, top to bottom; the error is the decoder's text.
fw::Result<fw::IconImage> decode_png_rgba(std::span<const std::uint8_t> png);

}  // namespace quillo
