/*
 * Checks the default tray texts and the reading of sent texts from JSON, which may be an object
 * with camelCase keys or an array of six elements in field order. The accepting tests compare with
 * kSent, and sent_object spells the same values as JSON, so the two have to change together. The
 * rejecting cases form a parameterised table; its object cases start from sent_object with one key
 * removed or replaced, so that a single fault decides the exact error text.
 */
#include "lib/tray/tray_labels.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace quillo {
namespace {

using nlohmann::json;

// All five texts differ, so a reader that swapped two fields would not compare equal.
const TrayLabels kSent{"Ouvrir", "Rechercher", "Quitter", "Rien", "Quitter l'accueil", true};

json sent_object() {
  return json{{"open", "Ouvrir"},
              {"capture", "Rechercher"},
              {"quit", "Quitter"},
              {"empty", "Rien"},
              {"quitOnboarding", "Quitter l'accueil"},
              {"showQuitOnboarding", true}};
}

TEST(DefaultTrayLabels, EnglishTextsWithoutQuitOnboarding) {
  const TrayLabels labels = default_tray_labels();
  EXPECT_EQ(labels.open, "Open Quillo");
  EXPECT_EQ(labels.capture, "Look Up Clipboard");
  EXPECT_EQ(labels.quit, "Quit Quillo");
  EXPECT_EQ(labels.empty, "Nothing copied yet");
  // The item has a text even while it is switched off, so turning on the switch alone is enough to
  // show it properly.
  EXPECT_EQ(labels.quit_onboarding, "Quit Onboarding");
  EXPECT_FALSE(labels.show_quit_onboarding);
}

TEST(ReadTrayLabels, ObjectFormWithExtraKeys) {
  json value = sent_object();
  value["tooltip"] = nullptr;
  // Keys are matched with their case: "Open" is just another unknown key, and its number neither
  // replaces the text of "open" nor counts as a wrong type.
  value["Open"] = 5;
  const auto read = read_tray_labels(value);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value(), kSent);
}

TEST(ReadTrayLabels, ArrayFormInFieldOrder) {
  const auto read =
      read_tray_labels(json::array({"Ouvrir", "Rechercher", "Quitter", "Rien", "Quitter l'accueil", true}));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value(), kSent);
}

TEST(ReadTrayLabels, TextsAreKeptExactly) {
  json value = sent_object();
  // An empty text is a valid value and differs from a missing key, which is an error.
  value["open"] = "";
  value["quit"] = "  two\nlines \u00E9 <b>";
  const auto read = read_tray_labels(value);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value().open, "");
  EXPECT_EQ(read.value().quit, "  two\nlines \u00E9 <b>");
}

struct RejectCase {
  // Becomes the last part of the test's name, so it must be unique in the table and use only
  // letters, digits and underscores.
  const char* name;
  json value;
  const char* error;
};

json without(const char* key) {
  json value = sent_object();
  value.erase(key);
  return value;
}

// Keeps the key present, so passing nullptr stores a JSON null and leads to a type error instead
// of a missing field.
json with(const char* key, json replacement) {
  json value = sent_object();
  value[key] = std::move(replacement);
  return value;
}

class ReadTrayLabelsRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(ReadTrayLabelsRejects, NamingTheFault) {
  const auto read = read_tray_labels(GetParam().value);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error(), GetParam().error);
}

// Nothing is converted: 1 and "true" are both refused as the switch. For arrays the length must be
// exactly 6; in the case of seven, the first six would be valid alone, which shows that a surplus
// element is not ignored. Element errors name the field at that position, so a boolean in first
// place is reported for "open".
INSTANTIATE_TEST_SUITE_P(
    Table, ReadTrayLabelsRejects,
    testing::Values(
        RejectCase{"missing_switch", without("showQuitOnboarding"), "missing field \"showQuitOnboarding\""},
        RejectCase{"wrong_case_key",
                   [] {
                     // The differently written key is present and holds a good text, yet "open" is
                     // still reported as missing.
                     json value = without("open");
                     value["Open"] = "Ouvrir";
                     return value;
                   }(),
                   "missing field \"open\""},
        RejectCase{"null_text", with("open", nullptr), "invalid type for \"open\": expected string, found null"},
        RejectCase{"number_text", with("empty", 3), "invalid type for \"empty\": expected string, found number"},
        RejectCase{"switch_as_string", with("showQuitOnboarding", "true"),
                   "invalid type for \"showQuitOnboarding\": expected boolean, found string"},
        RejectCase{"switch_as_number", with("showQuitOnboarding", 1),
                   "invalid type for \"showQuitOnboarding\": expected boolean, found number"},
        RejectCase{"five_elements", json::array({"a", "b", "c", "d", "e"}),
                   "invalid length 5: expected an array of 6 elements"},
        RejectCase{"seven_elements", json::array({"a", "b", "c", "d", "e", false, "x"}),
                   "invalid length 7: expected an array of 6 elements"},
        RejectCase{"array_switch_first", json::array({true, "b", "c", "d", "e", false}),
                   "invalid type for \"open\": expected string, found boolean"},
        RejectCase{"array_text_last", json::array({"a", "b", "c", "d", "e", "f"}),
                   "invalid type for \"showQuitOnboarding\": expected boolean, found string"},
        RejectCase{"string", json("labels"),
                   "invalid type: expected an object or an array of 6 elements, found string"},
        RejectCase{"null", json(nullptr), "invalid type: expected an object or an array of 6 elements, found null"},
        RejectCase{"boolean", json(true), "invalid type: expected an object or an array of 6 elements, found boolean"},
        RejectCase{"number", json(1.5), "invalid type: expected an object or an array of 6 elements, found number"}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillo
