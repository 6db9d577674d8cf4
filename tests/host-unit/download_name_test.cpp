/*
 * Runs safe_download_name over a table of suggested names and compares each result with the exact
 * text expected. The rows cover path separators of both kinds, control characters, blanks and dots
 * at the edges, names with nothing left, and names over the length limit. A name that ends up
 * empty becomes "download". Long names are cut by bytes, on whole characters, and a short
 * extension is kept.
 */
#include "lib/export/download_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillo {
namespace {

struct NameCase {
  // Becomes the suffix of the test's name through the lambda at the end of the table, so it must
  // be unique and hold only letters, digits and underscores.
  const char* name;
  std::string suggested;
  std::string expected;
};

class SafeDownloadName : public testing::TestWithParam<NameCase> {};

TEST_P(SafeDownloadName, KeepsOnlyASafeBaseName) {
  EXPECT_EQ(safe_download_name(GetParam().suggested), GetParam().expected);
}

// The long rows pin a limit of 255 bytes: 250 letters plus the 5 bytes of ".html" fill it, and 254
// letters plus a two-byte letter would reach 256, so that letter goes whole. With ".csv" 251 bytes
// are left, which hold 249 letters, a blank and a dot; the last two are then trimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeDownloadName,
    testing::Values(NameCase{"plain", "Dialogue - At the caf\u00E9.html", "Dialogue - At the caf\u00E9.html"},
                    NameCase{"unix_path", "../../etc/passwd", "passwd"},
                    NameCase{"windows_path", "..\\..\\boot.ini", "boot.ini"},
                    NameCase{"dot_dot_only", "..", "download"}, NameCase{"trailing_separator", "folder/", "download"},
                    NameCase{"hidden_file", ".bashrc", "bashrc"}, NameCase{"dot_runs", "a..b...html", "a.b.html"},
                    NameCase{"control_characters", "wor\x01ksh\neet\x7F.html", "worksheet.html"},
                    NameCase{"c1_control", "a\u0085b.txt", "ab.txt"}, NameCase{"white_space_only", " \t ", "download"},
                    NameCase{"empty", "", "download"}, NameCase{"trimmed", "  notes.txt  ", "notes.txt"},
                    NameCase{"long_name_cut_on_a_character", std::string(254, 'a') + "\u00E9\u00E9",
                             std::string(254, 'a')},
                    NameCase{"long_name_keeps_its_extension", std::string(300, 'a') + ".html",
                             std::string(250, 'a') + ".html"},
                    // "a" and 124 two-byte letters fill 249 bytes; the next letter would end past the 250 left.
                    NameCase{"long_name_cut_before_the_extension_on_a_character",
                             std::string(1, 'a') + [] {
                               std::string letters;
                               // Each letter takes two bytes in UTF-8, so the stem is 1 + 400
                               // bytes long.
                               for (int i = 0; i < 200; ++i) letters += "\u00E9";
                               return letters;
                             }() + ".html",
                             std::string(1, 'a') + [] {
                               std::string letters;
                               for (int i = 0; i < 124; ++i) letters += "\u00E9";
                               return letters;
                             }() + ".html"},
                    NameCase{"blanks_and_dots_at_the_cut_go", std::string(249, 'a') + " . b" + std::string(20, 'c') + ".csv",
                             std::string(249, 'a') + ".csv"},
                    NameCase{"a_long_ending_is_no_extension", std::string(240, 'a') + "." + std::string(40, 'b'),
                             std::string(240, 'a') + "." + std::string(14, 'b')}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillo
