#include "web_auth/web_auth.hpp"

namespace quillo {

fw::Result<std::string> start_web_auth(const fw::WindowPtr& /*window*/, const std::string& /*url*/) {
  return fw::fail(kWebAuthUnsupported);
}

}  // namespace quillo
