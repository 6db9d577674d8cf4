// Where a window's page goes back to when its web process ended.
#pragma once

#include <string>
#include <string_view>

namespace quillo::fw {

// The last address on the app's own origin that the window's page showed (its route, query and
// fragment included, so the learner lands where they were), else the page it first loaded.
// Addresses elsewhere (a test forcing a page in, an error page) are not gone back to.
class PageReturn {
 public:
  PageReturn(std::string origin, std::string first_address);

  // The page shows `address`: loaded, or a route changed within the page.
  void showed(std::string_view address);
  [[nodiscard]] const std::string& address() const { return address_; }

 private:
  std::string origin_;
  std::string address_;
};

}  // namespace quillo::fw
