#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/invoke.hpp"
#include "framework/result.hpp"
#include "tray/tray_labels.hpp"

namespace quillo {

// Reads a command's keyed arguments: exact key lookup, JSON type tests without
// conversion (null is present but of the wrong type), byte-buffer arguments refused.
// Errors name the key and the command, then the reason.
class CommandArgs {
 public:
  CommandArgs(std::string_view command, const fw::InvokeArgs& args) : command_(command), args_(args) {}

  [[nodiscard]] fw::Result<std::string> string(std::string_view key) const;
  [[nodiscard]] fw::Result<bool> boolean(std::string_view key) const;
  [[nodiscard]] fw::Result<double> number(std::string_view key) const;
  // A whole JSON number of zero or more (not one written with a fraction or an exponent).
  [[nodiscard]] fw::Result<std::uint64_t> count(std::string_view key) const;
  [[nodiscard]] fw::Result<TrayLabels> tray_labels(std::string_view key) const;

  // The error for `key` with `reason`, for arguments read outside this class.
  [[nodiscard]] fw::Error error(std::string_view key, std::string_view reason) const;

 private:
  [[nodiscard]] fw::Result<const nlohmann::json*> value(std::string_view key) const;
  [[nodiscard]] fw::Error type_error(std::string_view key, const nlohmann::json& found,
                                     std::string_view expected) const;

  std::string_view command_;
  const fw::InvokeArgs& args_;
};

}  // namespace quillo
