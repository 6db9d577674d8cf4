/*
 * Drives three text functions of the menu through tables of input and expected output: the label
 * of a copied text, the symbol of one shortcut token, and the display form of a whole shortcut.
 * Each table is a value-parameterised GoogleTest suite, so a row runs as its own test and one
 * failing row does not hide the next. The rows share no state and may run in any order.
 */
#include "lib/menu/menu_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillo {
namespace {

// Appends the whole unit each time, so a unit may be several bytes long: 48 times U+1F600 is 192
// bytes of UTF-8 but still 48 code points. A count of zero or less gives an empty string.
std::string repeat(const std::string& unit, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += unit;
  return out;
}

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct LabelCase {
  const char* name;
  std::string text;
  std::string expected;
};

class HistoryItemLabel : public testing::TestWithParam<LabelCase> {};

TEST_P(HistoryItemLabel, GivesTheMenuText) { EXPECT_EQ(history_item_label(GetParam().text), GetParam().expected); }

// The label is the first line that holds more than white space, trimmed, then cut after 48 code
// points with an ellipsis added. For example, 47 times "d" plus " e" makes 49 code points: the cut
// keeps the 47 letters and the space, and the ellipsis takes the place of "e".
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryItemLabel,
    testing::Values(LabelCase{"plain", "hello", "hello"}, LabelCase{"empty", "", ""},
                    LabelCase{"white_space_only", " \t\r\n\u3000\n\u00A0", ""},
                    LabelCase{"blank_first_lines", "\n  \n\t word one  two \nsecond", "word one  two"},
                    LabelCase{"crlf_line_ends", "\r\n \r\nfirst\r\nsecond", "first"},
                    LabelCase{"lone_cr_does_not_split", "one\rtwo\nthree", "one\rtwo"},
                    LabelCase{"exactly_48", repeat("a", 48), repeat("a", 48)},
                    LabelCase{"49_is_cut", repeat("a", 49), repeat("a", 48) + "\u2026"},
                    LabelCase{"60_is_cut", repeat("b", 60), repeat("b", 48) + "\u2026"},
                    LabelCase{"trimmed_before_counting", "   " + repeat("c", 48) + "   ", repeat("c", 48)},
                    LabelCase{"space_at_the_cut_stays", repeat("d", 47) + " e", repeat("d", 47) + " \u2026"},
                    LabelCase{"astral_is_one_code_point", repeat("\U0001F600", 48), repeat("\U0001F600", 48)},
                    LabelCase{"astral_cut", repeat("\U0001F600", 49), repeat("\U0001F600", 48) + "\u2026"},
                    LabelCase{"precomposed_accent_is_one", repeat("\u00E9", 48), repeat("\u00E9", 48)},
                    // "e" + combining acute counts as two code points, so the cut falls between them.
                    LabelCase{"combining_mark_can_be_cut", repeat("a", 47) + "e\u0301", repeat("a", 47) + "e\u2026"},
                    LabelCase{"zero_width_space_is_not_white_space", "\u200B", "\u200B"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

struct SymbolCase {
  const char* token;
  const char* expected;
};

class ModifierSymbol : public testing::TestWithParam<SymbolCase> {};

TEST_P(ModifierSymbol, MapsOneToken) { EXPECT_EQ(modifier_symbol(GetParam().token), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Table, ModifierSymbol,
    testing::Values(SymbolCase{"Cmd", "\u2318"}, SymbolCase{"COMMAND", "\u2318"}, SymbolCase{"super", "\u2318"},
                    SymbolCase{"CmdOrCtrl", "\u2303"}, SymbolCase{"cmdorctrl", "\u2303"}, SymbolCase{"Ctrl", "\u2303"}, SymbolCase{"control", "\u2303"},
                    SymbolCase{"Alt", "\u2325"}, SymbolCase{"Option", "\u2325"}, SymbolCase{" Shift\t", "\u21E7"},
                    SymbolCase{"v", "V"}, SymbolCase{"Meta", "META"}, SymbolCase{"F8", "F8"}, SymbolCase{"", ""},
                    SymbolCase{"   ", ""}, SymbolCase{"\u00E9", "\u00E9"}, SymbolCase{"CmdOrControl", "CMDORCONTROL"}));

struct DisplayCase {
  const char* accelerator;
  const char* expected;
};

class ShortcutDisplayLabel : public testing::TestWithParam<DisplayCase> {};

TEST_P(ShortcutDisplayLabel, JoinsTheSymbols) {
  EXPECT_EQ(shortcut_display_label(GetParam().accelerator), GetParam().expected);
}

// The accelerator is split at each plus sign and the symbols are joined with nothing between them.
// Empty parts vanish: "Ctrl++V" splits into "Ctrl", "" and "V" and gives two symbols.
INSTANTIATE_TEST_SUITE_P(Table, ShortcutDisplayLabel,
                         testing::Values(DisplayCase{"CmdOrCtrl+Shift+V", "\u2303\u21E7V"},
                                         DisplayCase{"Super+Shift+V", "\u2318\u21E7V"},
                                         DisplayCase{" Ctrl + Alt + space ", "\u2303\u2325SPACE"},
                                         DisplayCase{"Ctrl++V", "\u2303V"}, DisplayCase{"+Shift+", "\u21E7"},
                                         DisplayCase{"Meta+k", "METAK"}, DisplayCase{"", ""}));

}  // namespace
}  // namespace quillo
