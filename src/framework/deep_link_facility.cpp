/*
 * Remembers the latest deep link and announces it. handle_args() filters start arguments through
 * deep_link_from_args(), stores a match under the mutex for current(), then emits it;
 * register_all() only forwards to the registrar.
 */
#include "framework/deep_link_facility.hpp"

#include <utility>

#include "framework/deep_link_rule.hpp"

namespace quillo::fw {

DeepLinkFacility::DeepLinkFacility(std::vector<std::string> schemes, std::string identifier, std::string program_path,
                                   UrlSchemeRegistrar& registrar, EmitAll emit_all)
    : schemes_(std::move(schemes)),
      identifier_(std::move(identifier)),
      program_path_(std::move(program_path)),
      registrar_(registrar),
      emit_all_(std::move(emit_all)) {}

std::optional<std::string> DeepLinkFacility::current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

bool DeepLinkFacility::handle_args(const std::vector<std::string>& args) {
  std::optional<std::string> url = deep_link_from_args(args, schemes_);
  if (!url) return false;
  {
    // The lock ends before the emit, so a listener may call current() without deadlock and already
    // finds the new URL.
    std::lock_guard lock(mutex_);
    current_ = url;
  }
  (void)emit_all_(kDeepLinkEvent, nlohmann::json::array({*url}));
  // True means the arguments held a link, even if the emit failed.
  return true;
}

Status DeepLinkFacility::register_all() {
  // One call for the whole list; the registrar stops at the first scheme that fails.
  return registrar_.register_schemes(schemes_, identifier_, program_path_);
}

}  // namespace quillo::fw
