/*
 * Turns the client's JSON into a TrayLabels record, from either an object or an array. The JSON
 * type picks the reader; both readers fill a fresh record through assign_field, so they share its
 * type checks and error wording, and both stop at the first error without handing out a partial
 * record. A field has the same index in kFieldNames, in the JSON array and in assign_field's
 * pointer table, so these orders must change together.
 */
#include "lib/tray/tray_labels.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quillo {
namespace {

constexpr std::size_t kFieldCount = 6;
constexpr std::array<std::string_view, kFieldCount> kFieldNames = {"open",  "capture",        "quit",
                                                                   "empty", "quitOnboarding", "showQuitOnboarding"};
// Index of the one boolean field; the five texts come before it.
constexpr std::size_t kSwitchField = 5;

std::string type_error(std::string_view field, std::string_view expected, const nlohmann::json& found) {
  std::string text = "invalid type for \"";
  text += field;
  text += "\": expected ";
  text += expected;
  text += ", found ";
  text += found.type_name();
  return text;
}

// Stores field `index` from `value`, or answers the type error.
std::optional<std::string> assign_field(TrayLabels& labels, std::size_t index, const nlohmann::json& value) {
  if (index == kSwitchField) {
    if (!value.is_boolean()) return type_error(kFieldNames[index], "boolean", value);
    labels.show_quit_onboarding = value.get<bool>();
    return std::nullopt;
  }
  if (!value.is_string()) return type_error(kFieldNames[index], "string", value);
  // The switch field has returned above, so index is 0 to 4 here and stays inside this five-entry
  // table.
  std::string* const texts[] = {&labels.open, &labels.capture, &labels.quit, &labels.empty, &labels.quit_onboarding};
  *texts[index] = value.get<std::string>();
  return std::nullopt;
}

fw::Result<TrayLabels> read_object(const nlohmann::json& object) {
  TrayLabels labels;
  // Fields in their own order, so the first missing or mistyped one is named.
  // Keys are unique here: the page's JSON serialisation and the parser leave one
  // value per key, so a repeated key cannot reach this reader.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // Looked up with find because operator[] on a const JSON object requires the key to exist.
    const auto found = object.find(kFieldNames[i]);
    if (found == object.end()) return fw::fail("missing field \"" + std::string(kFieldNames[i]) + "\"");
    if (auto error = assign_field(labels, i, *found)) return fw::fail(std::move(*error));
  }
  return labels;
}

fw::Result<TrayLabels> read_array(const nlohmann::json& array) {
  // Checked before any element is read, so array[i] below stays in range. Five elements give
  // "invalid length 5: expected an array of 6 elements".
  if (array.size() != kFieldCount) {
    return fw::fail("invalid length " + std::to_string(array.size()) + ": expected an array of " +
                    std::to_string(kFieldCount) + " elements");
  }
  TrayLabels labels;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // The error names the field, not the position: a number at index 1 gives: invalid type for
    // "capture": expected string, found number.
    if (auto error = assign_field(labels, i, array[i])) return fw::fail(std::move(*error));
  }
  return labels;
}

}  // namespace

TrayLabels default_tray_labels() {
  return TrayLabels{
      .open = "Open Quillo",
      .capture = "Look Up Clipboard",
      .quit = "Quit Quillo",
      .empty = "Nothing copied yet",
      .quit_onboarding = "Quit Onboarding",
      .show_quit_onboarding = false,
  };
}

fw::Result<TrayLabels> read_tray_labels(const nlohmann::json& value) {
  if (value.is_object()) return read_object(value);
  if (value.is_array()) return read_array(value);
  return fw::fail("invalid type: expected an object or an array of " + std::to_string(kFieldCount) +
                  " elements, found " + value.type_name());
}

}  // namespace quillo
