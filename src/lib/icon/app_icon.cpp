/*
 * Looks up the mark, decodes its PNG once and gives that one image to all windows. Both errors
 * return before a window is touched, and the result of set_icon is ignored.
 */
#include "icon/app_icon.hpp"

#include <string>

#include "icon/brand_marks.hpp"

namespace quillo {

fw::Status set_app_icon(const fw::AppHandle& app, std::string_view mark) {
  const BrandMark* entry = find_brand_mark(mark);
  if (entry == nullptr) return fw::fail("unknown brand mark: " + std::string(mark));
  auto image = decode_png_rgba(entry->png);
  if (!image) return fw::fail("could not decode the icon: " + image.error());
  for (const auto& window : app.windows()) (void)window->set_icon(image.value());
  return {};
}

}  // namespace quillo
