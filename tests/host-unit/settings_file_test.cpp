/*
 * Covers the settings store from text to disk: finding the path, parsing, serializing, picking the
 * capture shortcut, and saving one member to a file in a scratch folder. A save reads the file,
 * changes the member and writes the whole object back, so other members survive if the old text
 * was a valid object and are lost if it was not. Parsing answers an empty map for bad text, the
 * same as for {}. The disk tests can compare exact text because the output is compact and its keys
 * are sorted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/settings_file.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quillo-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run may have left. The folder is not created again, so a test starts
    // without the file and without its parent folders.
    fs::remove_all(folder_);
    file_ = folder_ / "org.example.app" / "desktop-settings.json";
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write_file(const std::string& text) {
    fs::create_directories(file_.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next read.
    std::ofstream(file_, std::ios::binary) << text;
  }
  std::string file_text() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
  fs::path file_;
};

TEST(SettingsPath, IsTheFileInTheAppSettingsFolderOrNothing) {
  EXPECT_EQ(settings_file_in(fs::path("/home/u/.config/org.example.app")),
            fs::path("/home/u/.config/org.example.app/desktop-settings.json"));
  EXPECT_EQ(settings_file_in(std::nullopt), std::nullopt);
}

TEST(ParseSettingsText, ReadsOnlyOneObjectOptionallyFollowedByWhiteSpace) {
  // The number counts top-level members: the first text has 2, since its array is one value.
  // Rejected text and {} both give 0.
  const std::pair<std::string, std::size_t> cases[] = {
      {R"({"captureShortcut":"Alt+K","x":[1,2]})", 2},
      {"{\"a\":1}\n \t\r\n", 1},
      {"  {\"a\":1}", 1},
      {"{}", 0},
      {"[1,2]", 0},
      {R"("text")", 0},
      {"42", 0},
      {"true", 0},
      {"null", 0},
      {"", 0},
      {"{\"a\":1} {\"b\":2}", 0},
      {"{\"a\":1}x", 0},
      {"{\"a\":1", 0},
      {"\xEF\xBB\xBF{\"a\":1}", 0},  // byte-order mark
      {"{\"a\":\"\xC3\x28\"}", 0},   // broken UTF-8
  };
  for (const auto& [text, members] : cases) {
    EXPECT_EQ(parse_settings_text(text).size(), members) << text;
  }
}

TEST(SerializeSettings, WritesCompactObjectInKeyOrderWithOnlyRequiredEscapes) {
  SettingsMap settings;
  // Inserted first but written after the two ASCII keys that sort before it. The nested object is
  // sorted too: n, list becomes list, n.
  settings["zeta"] = nlohmann::json::parse(R"({"n":1.5,"list":[true,null]})");
  // The quote, backslash and newline need escapes in JSON. The accented letter does not and stays
  // as UTF-8.
  settings["captureShortcut"] = "Ctrl+\"\u00E9\"\\\n";
  settings["autostartConfigured"] = true;
  settings["\u00E9"] = 1;  // sorts after every ASCII key
  EXPECT_EQ(serialize_settings(settings),
            "{\"autostartConfigured\":true,\"captureShortcut\":\"Ctrl+\\\"\u00E9\\\"\\\\\\n\","
            "\"zeta\":{\"list\":[true,null],\"n\":1.5},\"\u00E9\":1}");
}

TEST(CaptureShortcutFrom, GivesTheStoredStringExactlyElseTheDefault) {
  // A string is taken as it is, even when empty or padded with spaces. Another type, or a key in
  // different case, counts as not set.
  const std::pair<std::string, std::string> cases[] = {
      {"{}", "CmdOrCtrl+Shift+V"},
      {R"({"captureShortcut":"Alt+K"})", "Alt+K"},
      {R"({"captureShortcut":""})", ""},
      {R"({"captureShortcut":"  ctrl + k "})", "  ctrl + k "},
      {R"({"captureShortcut":5})", "CmdOrCtrl+Shift+V"},
      {R"({"captureShortcut":true})", "CmdOrCtrl+Shift+V"},
      {R"({"captureShortcut":null})", "CmdOrCtrl+Shift+V"},
      {R"({"captureShortcut":["Alt+K"]})", "CmdOrCtrl+Shift+V"},
      {R"({"captureShortcut":{"k":"Alt+K"}})", "CmdOrCtrl+Shift+V"},
      {R"({"CaptureShortcut":"Alt+K"})", "CmdOrCtrl+Shift+V"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(capture_shortcut_from(parse_settings_text(text)), expected) << text;
  }
}

TEST_F(SettingsFileTest, MissingFileReadsEmptyAndSaveCreatesFoldersAndOneMember) {
  EXPECT_TRUE(read_settings_file(file_).empty());
  write_setting_to_file(file_, "captureShortcut", "Alt+K");
  EXPECT_EQ(file_text(), R"({"captureShortcut":"Alt+K"})");
}

TEST_F(SettingsFileTest, SaveKeepsOtherMembersAndSortsKeys) {
  // The stored keys are out of order and the nested value mixes types, so the check shows both the
  // sorting and that unknown members pass through unchanged.
  write_file(R"({"zzz":{"b":[1,2.5,"x"]},"autostartConfigured":true})");
  write_setting_to_file(file_, "captureShortcut", "Alt+K");
  EXPECT_EQ(file_text(), R"({"autostartConfigured":true,"captureShortcut":"Alt+K","zzz":{"b":[1,2.5,"x"]}})");
  write_setting_to_file(file_, "captureShortcut", "F8");  // replaces the member
  EXPECT_EQ(file_text(), R"({"autostartConfigured":true,"captureShortcut":"F8","zzz":{"b":[1,2.5,"x"]}})");
}

TEST_F(SettingsFileTest, ContentThatIsNotAnObjectIsDroppedByTheNextSave) {
  // The first five are valid JSON but not objects. The last two contain an object, spoiled by
  // trailing text or a byte-order mark. The save at the end of a pass leaves a good file, which
  // write_file overwrites in the next pass.
  for (const std::string content : {"[1]", "\"s\"", "3", "false", "null", "{\"a\":1} x", "\xEF\xBB\xBF{\"a\":1}"}) {
    write_file(content);
    EXPECT_TRUE(read_settings_file(file_).empty()) << content;
    write_setting_to_file(file_, "captureShortcut", "Alt+K");
    EXPECT_EQ(file_text(), R"({"captureShortcut":"Alt+K"})") << content;
  }
}

TEST_F(SettingsFileTest, SaveLeavesNoTemporaryFileBehind) {
  write_setting_to_file(file_, "autostartConfigured", true);
  // The second save replaces an existing file, the first creates it. A leftover from either would
  // raise the count above 1.
  write_setting_to_file(file_, "captureShortcut", "Alt+K");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file_.parent_path())) ++entries;
  EXPECT_EQ(entries, 1U);
}

TEST_F(SettingsFileTest, SaveThroughASymbolicLinkRewritesItsTargetAndKeepsTheLink) {
  const fs::path dotfiles = folder_ / "dotfiles";
  fs::create_directories(dotfiles);
  fs::create_directories(file_.parent_path());
  std::ofstream(dotfiles / "settings.json", std::ios::binary) << R"({"autostartConfigured":true})";
  fs::create_symlink(dotfiles / "middle.json", file_);                // absolute link to a link,
  // A relative target counts from the folder of the link that holds it, here dotfiles. Resolving
  // it from the folder of file_ would miss settings.json and lose autostartConfigured.
  fs::create_symlink("settings.json", dotfiles / "middle.json");     // which is relative
  write_setting_to_file(file_, "captureShortcut", "Alt+K");
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_TRUE(fs::is_symlink(dotfiles / "middle.json"));
  EXPECT_EQ(file_text(), R"({"autostartConfigured":true,"captureShortcut":"Alt+K"})");
  std::size_t entries = 0;  // the temporary file went to the target's folder and is gone
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dotfiles)) ++entries;
  // The two entries are middle.json and settings.json.
  EXPECT_EQ(entries, 2U);

  fs::remove(dotfiles / "settings.json");  // a dangling link: the save creates its target
  write_setting_to_file(file_, "captureShortcut", "F8");
  EXPECT_TRUE(fs::is_symlink(file_));
  // The old members went with the removed target, so just the new one is there, read back through
  // both links.
  EXPECT_EQ(file_text(), R"({"captureShortcut":"F8"})");
}

TEST_F(SettingsFileTest, ALoopOfLinksIsLeftAsItIs) {
  fs::create_directories(file_.parent_path());
  fs::create_symlink(file_, file_.parent_path() / "other.json");
  // The two links now point at each other, so following them never reaches a file. The save must
  // return without throwing and without replacing either link by a regular file.
  fs::create_symlink(file_.parent_path() / "other.json", file_);
  write_setting_to_file(file_, "captureShortcut", "Alt+K");
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_TRUE(fs::is_symlink(file_.parent_path() / "other.json"));
}

}  // namespace
}  // namespace quillo
