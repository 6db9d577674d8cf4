// Reading the settings file when someone else put something hostile at its place, and the
// clean-up of temporaries that interrupted writes left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "settings/regular_file.hpp"
#include "settings/settings_file.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Growing the empty file sets its length without writing data, so on file systems with sparse
// files the 50 MB case takes hardly any space or time.
void write_sparse(const fs::path& path, std::uintmax_t size) {
  write(path, "");
  fs::resize_file(path, size);
}

class SettingsReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("quillo-settings-read-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "desktop-settings.json";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Reads the file and answers what was written to standard error meanwhile.
  std::string read_and_log(SettingsMap& settings) const {
    ::testing::internal::CaptureStderr();
    // The capture covers standard error of the whole process, so nothing else may write there
    // during the read or the line counts would be off.
    settings = read_settings_file(file_);
    return ::testing::internal::GetCapturedStderr();
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(SettingsReadTest, HostileFilesReadAsEmptyWithOneClearLine) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  // Each maker gets a path where nothing exists yet, inside an empty folder, and puts one kind of
  // problem there. The reason is the part of the log line that tells the problems apart.
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"link to a folder",
       [](const fs::path& p) {
         fs::create_directory(p.parent_path() / "elsewhere");
         fs::create_directory_symlink(p.parent_path() / "elsewhere", p);
       },
       "is a folder"},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
      {"50 MB", [](const fs::path& p) { write_sparse(p, 50'000'000); }, "is larger than 1048576 bytes"},
      {"deep",
       [](const fs::path& p) {
         // About 200,000 bytes, well below the limit of 1048576, so it is the depth and not the
         // size that gets this text refused.
         write(p, "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}");
       },
       "is nested too deeply"},
      {"corrupt", [](const fs::path& p) { write(p, "{\"captureShortcut\":\"Alt+K\""); },
       "is not valid JSON"},
      {"array", [](const fs::path& p) { write(p, "[1]"); }, "does not hold a JSON object"},
  };
  for (const Case& c : cases) {
    // Removes what the previous case made, which may be a folder, link or FIFO that the next maker
    // could not create over.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    EXPECT_TRUE(read_settings_file(file_).empty());  // gone for a moment: the next problem is news again
    c.make(file_);
    // The leftover member makes sure that an empty map afterwards comes from the read and not from
    // the initial value.
    SettingsMap settings{{"stale", 1}};
    // A FIFO with no writer must not block the read: run it with a deadline.
    auto read = std::async(std::launch::async, [&] { return read_and_log(settings); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready) << c.name;
    const std::string log = read.get();
    EXPECT_TRUE(settings.empty()) << c.name;
    // Exactly one line break: the problem is neither swallowed nor reported twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
    EXPECT_NE(log.find(file_.string()), std::string::npos) << c.name << ": " << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << c.name << ": " << log;
    EXPECT_EQ(capture_shortcut_from(settings), "CmdOrCtrl+Shift+V") << c.name;
  }
}

TEST_F(SettingsReadTest, AProblemIsReportedOnceUntilItChangesOrComesBack) {
  write(file_, "not json");
  SettingsMap settings;
  EXPECT_NE(read_and_log(settings), "");
  // The file is unchanged, so the problem equals the one remembered from the previous call and
  // stays silent.
  EXPECT_EQ(read_and_log(settings), "");
  write(file_, "[]");  // another problem is news
  EXPECT_NE(read_and_log(settings), "");
  // A good read prints nothing but clears the remembered problem. Without that, the "[]" below
  // would match the last report and be held back.
  write(file_, "{}");
  EXPECT_EQ(read_and_log(settings), "");
  write(file_, "[]");  // back after a good read
  EXPECT_NE(read_and_log(settings), "");
}

TEST_F(SettingsReadTest, GoodAndMissingFilesAreReadSilently) {
  SettingsMap settings;
  // Nothing has been written yet, so this is the missing file.
  EXPECT_EQ(read_and_log(settings), "");
  EXPECT_TRUE(settings.empty());
  write(folder_ / "target.json", R"({"captureShortcut":"Alt+K"})");
  fs::create_symlink(folder_ / "target.json", file_);  // a link to a regular file is read
  EXPECT_EQ(read_and_log(settings), "");
  EXPECT_EQ(capture_shortcut_from(settings), "Alt+K");
}

TEST_F(SettingsReadTest, RegularFileReadStopsAtTheLimit) {
  write(file_, std::string(100, 'x'));
  // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99. Too large is an
  // error and does not give a shortened text.
  EXPECT_EQ(read_regular_file(file_, 100).value(), std::string(100, 'x'));
  EXPECT_FALSE(read_regular_file(file_, 99).ok());
  EXPECT_EQ(read_regular_file(folder_ / "missing", 10).value(), std::nullopt);
  // A path below a regular file fails with "not a directory" instead of "no such file". Both count
  // as a missing file, which is an empty value and not an error.
  EXPECT_EQ(read_regular_file(file_ / "below-a-file", 10).value(), std::nullopt);
}

TEST_F(SettingsReadTest, StaleTemporariesAreRemovedAndNothingElse) {
  const std::string prefix = settings_temp_prefix(file_);
  EXPECT_EQ(prefix, ".desktop-settings.json.");
  write(file_, "{}");
  // A temporary is the prefix plus six letters or digits. Its content does not matter:
  // half-written and empty ones both go.
  write(folder_ / (prefix + "a1B2c3"), "{\"half");
  write(folder_ / (prefix + "zzzzzz"), "");
  // These miss the pattern in one way each: 5 characters, 8 characters, a hyphen among the six,
  // and no prefix at all.
  const fs::path kept[] = {folder_ / (prefix + "short"), folder_ / (prefix + "toolong7"),
                           folder_ / (prefix + "ab-cde"), folder_ / "other.json"};
  for (const fs::path& path : kept) write(path, "x");
  // "folder" and "linked" both have six letters, so their names match the pattern. They must stay
  // because they are not regular files.
  fs::create_directory(folder_ / (prefix + "folder"));
  fs::create_symlink(file_, folder_ / (prefix + "linked"));

  remove_stale_settings_temp_files(file_);
  EXPECT_FALSE(fs::exists(folder_ / (prefix + "a1B2c3")));
  EXPECT_FALSE(fs::exists(folder_ / (prefix + "zzzzzz")));
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::is_directory(folder_ / (prefix + "folder")));
  EXPECT_TRUE(fs::is_symlink(folder_ / (prefix + "linked")));
  // The link above points here, so this also shows that the clean-up did not delete through it.
  EXPECT_TRUE(fs::exists(file_));

  remove_stale_settings_temp_files(folder_ / "missing" / "desktop-settings.json");  // no folder: nothing happens
}

TEST_F(SettingsReadTest, StaleTemporariesNextToALinkedFileAreRemovedToo) {
  fs::create_directory(folder_ / "dotfiles");
  write(folder_ / "dotfiles" / "quillo.json", "{}");
  fs::create_symlink(folder_ / "dotfiles" / "quillo.json", file_);
  // Saves write next to the link's target, so the prefix is built from the target's name,
  // quillo.json, and not from that of the link.
  write(folder_ / "dotfiles" / ".quillo.json.Xy12Zw", "{\"half");
  remove_stale_settings_temp_files(file_);
  EXPECT_FALSE(fs::exists(folder_ / "dotfiles" / ".quillo.json.Xy12Zw"));
  EXPECT_TRUE(fs::exists(folder_ / "dotfiles" / "quillo.json"));
}

}  // namespace
}  // namespace quillo
