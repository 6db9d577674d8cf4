/*
 * Checks and converts the arguments of one command. The typed readers fetch their key through
 * value(), test what they find, and answer either the converted value or an error put together by
 * error(), so the messages share one form. The object holds only a view of the command name and a
 * reference to the arguments, so both must outlive it.
 */
#include "router/command_args.hpp"

namespace quillo {
namespace {

// How the JSON reader names a value it did not expect.
std::string describe(const nlohmann::json& value) {
  // Scalars are shown with their value, such as integer `5`, but arrays and objects are only
  // named, which keeps a large argument out of the message.
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "boolean `" + value.dump() + "`";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case nlohmann::json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case nlohmann::json::value_t::string:
      // A plain dump() throws on invalid UTF-8; the replace handler puts a substitute character
      // there, so describing a bad argument cannot fail for that reason. The quotes around the
      // text come from dump itself.
      return "string " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case nlohmann::json::value_t::array:
      return "sequence";
    case nlohmann::json::value_t::object:
      return "map";
    default:
      return "unsupported value";
  }
}

}  // namespace

fw::Error CommandArgs::error(std::string_view key, std::string_view reason) const {
  return fw::fail("invalid args `" + std::string(key) + "` for command `" + std::string(command_) +
                  "`: " + std::string(reason));
}

fw::Error CommandArgs::type_error(std::string_view key, const nlohmann::json& found, std::string_view expected) const {
  return error(key, "invalid type: " + describe(found) + ", expected " + std::string(expected));
}

// The pointer leads into args_ and is valid only as long as they are. A key that holds null counts
// as found and is left to the reader, while JSON arguments that are not an object are reported as
// a missing key.
fw::Result<const nlohmann::json*> CommandArgs::value(std::string_view key) const {
  const auto* json = std::get_if<nlohmann::json>(&args_);
  if (json == nullptr) {
    return error(key, "command " + std::string(command_) +
                          " received a byte buffer instead of JSON arguments for key " + std::string(key));
  }
  if (json->is_object()) {
    const auto it = json->find(key);
    if (it != json->end()) return &*it;
  }
  return error(key, "command " + std::string(command_) + " missing required key " + std::string(key));
}

fw::Result<std::string> CommandArgs::string(std::string_view key) const {
  auto found = value(key);
  if (!found) return fw::fail(found.error());
  if (!found.value()->is_string()) return type_error(key, *found.value(), "a string");
  return found.value()->get<std::string>();
}

fw::Result<bool> CommandArgs::boolean(std::string_view key) const {
  auto found = value(key);
  if (!found) return fw::fail(found.error());
  if (!found.value()->is_boolean()) return type_error(key, *found.value(), "a boolean");
  return found.value()->get<bool>();
}

fw::Result<double> CommandArgs::number(std::string_view key) const {
  auto found = value(key);
  if (!found) return fw::fail(found.error());
  // Integers pass as well as fractions, so 300 and 300.5 are both accepted and returned as double.
  if (!found.value()->is_number()) return type_error(key, *found.value(), "a number");
  return found.value()->get<double>();
}

fw::Result<std::uint64_t> CommandArgs::count(std::string_view key) const {
  auto found = value(key);
  if (!found) return fw::fail(found.error());
  // The JSON parser stores 5 as unsigned, -5 as signed and 5.0 as floating point, so only the
  // first passes.
  if (!found.value()->is_number_unsigned()) return type_error(key, *found.value(), "a whole number of zero or more");
  return found.value()->get<std::uint64_t>();
}

fw::Result<TrayLabels> CommandArgs::tray_labels(std::string_view key) const {
  auto found = value(key);
  if (!found) return fw::fail(found.error());
  auto labels = read_tray_labels(*found.value());
  // Wrapped again so that the label reader's reason also names the key and the command.
  if (!labels) return error(key, labels.error());
  return labels;
}

}  // namespace quillo
