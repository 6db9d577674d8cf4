#include "keys_given_to_page.hpp"

#include <algorithm>
#include <iterator>

namespace quillo::linux_platform {

void KeysGivenToPage::given(const GdkEventKey& press) {
  if (given_.size() == kKept) given_.pop_front();
  given_.push_back(mark_of(press));
}

bool KeysGivenToPage::handed_back(const GdkEventKey& press) {
  const auto found = std::find(given_.begin(), given_.end(), mark_of(press));
  if (found == given_.end()) return false;
  // The page answers its keys in order: those given before this one were handled, or came back.
  given_.erase(given_.begin(), std::next(found));
  return true;
}

}  // namespace quillo::linux_platform
