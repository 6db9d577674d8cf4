/*
 * Remembers the latest address shown on the app's own origin, starting from the first address
 * given; others leave it unchanged.
 */
#include "framework/page_return.hpp"

#include <utility>

namespace quillo::fw {

PageReturn::PageReturn(std::string origin, std::string first_address)
    : origin_(std::move(origin)), address_(std::move(first_address)) {}

void PageReturn::showed(std::string_view address) {
  if (!address.starts_with(origin_)) return;
  // "quillo-app://localhost.example" is another origin.
  const std::string_view rest = address.substr(origin_.size());
  // An origin followed directly by "?" or "#" is not recorded either.
  if (!rest.empty() && rest.front() != '/') return;
  address_ = address;
}

}  // namespace quillo::fw
