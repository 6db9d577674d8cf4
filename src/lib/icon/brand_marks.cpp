/*
 * Finds an icon by a linear scan of the mark table and unpacks PNG bytes with libpng's simplified
 * API, which reports failure through a return value and a message.
 */
#include "icon/brand_marks.hpp"

#include <png.h>

#include <cstring>

namespace quillo {

const BrandMark* find_brand_mark(std::string_view key) {
  // Taken by reference, so the returned pointer addresses the table's element and not a loop copy.
  for (const auto& mark : brand_marks()) {
    if (mark.key == key) return &mark;
  }
  return nullptr;
}

fw::Result<fw::IconImage> decode_png_rgba(std::span<const std::uint8_t> png) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
    return fw::fail(image.message);
  }
  // Must stand between the two calls: the first fills in the file's own format, and this makes the
  // second convert to four bytes a pixel, so 512 x 512 needs 1048576 bytes.
  image.format = PNG_FORMAT_RGBA;
  fw::IconImage icon;
  icon.width = image.width;
  icon.height = image.height;
  icon.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, icon.rgba.data(), 0, nullptr) == 0) {
    std::string message = image.message;
    png_image_free(&image);
    return fw::fail(std::move(message));
  }
  return icon;
}

}  // namespace quillo
