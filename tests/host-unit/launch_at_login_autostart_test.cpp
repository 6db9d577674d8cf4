// Launch-at-login rules: the first start turns it on once, the learner's choice then
// stands, and only a successful change is recorded in the settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "autostart/launch_at_login.hpp"

namespace quillo {
namespace {

// A launch-at-login facility that records calls; its entry is a flag.
class RecordingAutostart final : public fw::Autostart {
 public:
  fw::Status enable() override {
    // Counted before the failure check, so that failed attempts show in the count too.
    ++enables;
    if (fail_with) return fw::fail(*fail_with);
    on = true;
    return {};
  }
  fw::Status disable() override {
    ++disables;
    if (fail_with) return fw::fail(*fail_with);
    // Switching off an entry that is not there is an error, which lets a test follow this text
    // through set_launch_at_login.
    if (!on) return fw::fail("The system cannot find the file specified. (os error 2)");
    on = false;
    return {};
  }
  fw::Result<bool> is_enabled() override {
    if (fail_with) return fw::fail(*fail_with);
    return on;
  }

  bool on = false;
  int enables = 0;
  int disables = 0;
  // While set, all three methods fail with this text and leave the flag as it was.
  std::optional<std::string> fail_with;
};

class LaunchAtLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("quillo-autostart-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers but does not create the folder, so a test starts without a settings file or
    // its parent folder, and the code under test has to make both.
    std::filesystem::remove_all(folder);
    file = folder / "org.quillo.quillo.desktop" / "desktop-settings.json";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  void write_settings(const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A missing file reads as an empty string, so a comparison with expected text fails cleanly.
  std::string settings_text() {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder;
  std::filesystem::path file;
  RecordingAutostart autostart;
};

TEST_F(LaunchAtLogin, FirstStartTurnsItOnAndRecordsIt) {
  configure_launch_at_login_once(autostart, file);
  EXPECT_TRUE(autostart.on);
  EXPECT_EQ(settings_text(), R"({"autostartConfigured":true})");
  EXPECT_TRUE(launch_at_login_on(autostart));
}

// The first call enables and leaves the mark, the learner then switches it off, and the second
// call sees the mark and does nothing. The count of 1 proves that no second attempt was made.
TEST_F(LaunchAtLogin, ALaterStartLeavesTheLearnersChoiceAlone) {
  configure_launch_at_login_once(autostart, file);
  ASSERT_TRUE(set_launch_at_login(autostart, file, false));
  configure_launch_at_login_once(autostart, file);
  EXPECT_FALSE(autostart.on);
  EXPECT_EQ(autostart.enables, 1);
  EXPECT_FALSE(launch_at_login_on(autostart));
}

TEST_F(LaunchAtLogin, OnlyTheBooleanTrueCountsAsConfigured) {
  // Values close to true but not the boolean are treated as no mark: the step runs again and
  // overwrites them, while the other key in the file must survive.
  for (const std::string mark : {"false", R"("true")", "1", "null"}) {
    write_settings(R"({"autostartConfigured":)" + mark + R"(,"captureShortcut":"Alt+K"})");
    // The same object serves all rounds, so without this reset the success of an earlier round
    // would hide a later failure.
    autostart.on = false;
    configure_launch_at_login_once(autostart, file);
    EXPECT_TRUE(autostart.on) << mark;
    EXPECT_EQ(settings_text(), R"({"autostartConfigured":true,"captureShortcut":"Alt+K"})") << mark;
  }
}

// The mark records that the first attempt was made, not that it worked. The second call therefore
// stops at the mark, and the count stays at 1.
TEST_F(LaunchAtLogin, AFailedFirstEnableIsRecordedAndNotRetried) {
  autostart.fail_with = "Access is denied. (os error 5)";
  configure_launch_at_login_once(autostart, file);
  configure_launch_at_login_once(autostart, file);
  EXPECT_EQ(autostart.enables, 1);
  EXPECT_EQ(settings_text(), R"({"autostartConfigured":true})");
}

// The file is written only after the change has succeeded, so here it keeps its exact text and
// gains no mark. The facility's error is passed on word for word.
TEST_F(LaunchAtLogin, DisableOfAMissingEntryAnswersNotFoundAndLeavesTheFile) {
  write_settings(R"({"captureShortcut":"Alt+K"})");
  const auto changed = set_launch_at_login(autostart, file, false);
  ASSERT_FALSE(changed);
  EXPECT_EQ(changed.error(), "The system cannot find the file specified. (os error 2)");
  EXPECT_EQ(settings_text(), R"({"captureShortcut":"Alt+K"})");
}

TEST_F(LaunchAtLogin, EveryChangeThatWorkedIsRecordedInBothDirections) {
  ASSERT_TRUE(set_launch_at_login(autostart, file, true));
  // The current state is not used as a shortcut: enable is called again, which makes the count 2.
  ASSERT_TRUE(set_launch_at_login(autostart, file, true));  // over an entry that is on
  EXPECT_EQ(autostart.enables, 2);
  EXPECT_EQ(settings_text(), R"({"autostartConfigured":true})");
  // With the file gone, the mark checked below can only come from the disable. It stays true after
  // switching off because it means "configured", not "on".
  std::filesystem::remove(file);
  ASSERT_TRUE(set_launch_at_login(autostart, file, false));
  EXPECT_EQ(settings_text(), R"({"autostartConfigured":true})");
}

// The flag is on but reading it fails; launch_at_login_on has no way to pass on an error and
// answers false.
TEST_F(LaunchAtLogin, AnUnreadableEntryCountsAsOff) {
  autostart.on = true;
  autostart.fail_with = "could not read";
  EXPECT_FALSE(launch_at_login_on(autostart));
}

// An absent path means the mark cannot be stored. Both functions still make the change, and the
// missing record does not turn the result into a failure.
TEST_F(LaunchAtLogin, WithoutASettingsFolderTheFirstRunStepStillEnables) {
  configure_launch_at_login_once(autostart, std::nullopt);
  EXPECT_TRUE(autostart.on);
  EXPECT_TRUE(set_launch_at_login(autostart, std::nullopt, false));
}

}  // namespace
}  // namespace quillo
