#include "framework/json_reader.hpp"

namespace quillo::fw {

Result<nlohmann::json> read_json(std::string_view text, std::size_t max_depth) {
  using nlohmann::json;
  bool too_deep = false;
  // A refused container is discarded as it starts: nothing beneath it is ever built, and the
  // reader itself keeps its nesting on the heap.
  const json::parser_callback_t limit = [&too_deep, max_depth](int depth, json::parse_event_t event, json& /*value*/) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        static_cast<std::size_t>(depth) >= max_depth) {
      too_deep = true;
      return false;
    }
    return true;
  };
  json value = json::parse(text, limit, /*allow_exceptions=*/false);
  if (too_deep) return fail(kJsonTooDeepError);
  if (value.is_discarded()) return fail(kJsonMalformedError);
  return value;
}

}  // namespace quillo::fw
