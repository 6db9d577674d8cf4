// The deep-link facility: the current URL of the application's schemes, the argument rule of
// a start, and the registration of the schemes with the system.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/facilities.hpp"

namespace quillo::fw {

inline constexpr std::string_view kDeepLinkEvent = "deep-link://new-url";

class DeepLinkFacility final : public DeepLink {
 public:
  using EmitAll = std::function<Status(std::string_view event, const nlohmann::ordered_json& payload)>;

  DeepLinkFacility(std::vector<std::string> schemes, std::string identifier, std::string program_path,
                   UrlSchemeRegistrar& registrar, EmitAll emit_all);

  [[nodiscard]] std::optional<std::string> current() const override;
  bool handle_args(const std::vector<std::string>& args) override;
  Status register_all() override;

 private:
  std::vector<std::string> schemes_;
  std::string identifier_;
  std::string program_path_;
  UrlSchemeRegistrar& registrar_;
  EmitAll emit_all_;
  mutable std::mutex mutex_;
  std::optional<std::string> current_;
};

}  // namespace quillo::fw
