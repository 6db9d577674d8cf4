#include "settings/settings_format.hpp"

namespace quillo {

SettingsMap parse_settings_text(std::string_view text) {
  // The JSON reader would skip a byte-order mark; the file format does not allow one.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return {};
  const auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return {};  // also covers a parse failure (discarded value)
  SettingsMap settings;
  for (const auto& [key, member] : value.items()) settings.emplace(key, member);
  return settings;
}

std::string serialize_settings(const SettingsMap& settings) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : settings) object[key] = value;
  return object.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
}

}  // namespace quillo
