/*
 * Turns a capture into JSON with keys in the order they are added. "text" and "sourceUrl" are
 * always written, the latter as null when absent, while false flags and a zero serial are left
 * out.
 */
#include "state/app_state.hpp"

namespace quillo {

nlohmann::ordered_json capture_payload_json(const CapturePayload& payload) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["text"] = payload.text;
  json["sourceUrl"] = payload.source_url ? nlohmann::ordered_json(*payload.source_url) : nullptr;
  if (payload.shortened) json["shortened"] = true;
  if (payload.unreadable) json["unreadable"] = true;
  if (payload.serial != 0) json["serial"] = payload.serial;
  return json;
}

std::string capture_payload_json_text(const CapturePayload& payload) {
  return capture_payload_json(payload).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace quillo
