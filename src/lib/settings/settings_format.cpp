/*
 * Converts between settings text and a key-ordered map. Reading refuses text with a reason unless
 * its top level is an object, and writing produces one compact line.
 */
#include "settings/settings_format.hpp"

#include "framework/json_reader.hpp"

namespace quillo {

fw::Result<SettingsMap> read_settings_text(std::string_view text) {
  // The JSON reader would skip a byte-order mark; the file format does not allow one.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return fw::fail("starts with a byte-order mark");
  auto value = fw::read_json(text);
  if (!value.ok()) return fw::fail(value.error() == fw::kJsonTooDeepError ? "is nested too deeply" : "is not valid JSON");
  if (!value.value().is_object()) return fw::fail("does not hold a JSON object");
  SettingsMap settings;
  for (const auto& [key, member] : value.value().items()) settings.emplace(key, member);
  return settings;
}

// Drops the reason, so callers cannot tell refused text from an empty object.
SettingsMap parse_settings_text(std::string_view text) { return read_settings_text(text).value_or({}); }

std::string serialize_settings(const SettingsMap& settings) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : settings) object[key] = value;
  // An indent of -1 keeps the output on one line. With the replace handler, invalid UTF-8 in a
  // value becomes U+FFFD, where the default handler would throw.
  return object.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
}

}  // namespace quillo
