/*
 * Checks how the capture shortcut is set, suspended and resumed, and that the places holding it
 * agree: the in-memory shortcut facility, the CaptureShortcut state, the settings file and the
 * tray menu. Every test starts with a tray icon and CmdOrCtrl+Shift+V registered, but without a
 * settings file. After a success the tests read the new combination from these places; after a
 * failure they check that the earlier one is still there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_app_fixture.hpp"
#include "menu/tray_menu.hpp"
#include "settings/settings.hpp"
#include "shortcut/accelerator.hpp"
#include "shortcut/capture_shortcut.hpp"

namespace quillo {
namespace {

// Meant for texts known to parse, as the result's value is taken without looking at ok().
fw::Shortcut shortcut_of(const char* text) { return parse_accelerator(text).value(); }

class CaptureShortcutTest : public testing_support::HostAppTest {
 protected:
  // The base class must run first, since it provides `app_`. The icon is needed by menu_builds(),
  // which looks it up by id. Registering the default does not write the settings file, so a file
  // found later comes from the test's own call. A failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    HostAppTest::SetUp();
    ASSERT_TRUE(app_.tray().create_icon(fw::TrayIconSpec{std::string(kTrayIconId), {}, {}, {}}).ok());
    ASSERT_TRUE(register_capture_shortcut(app_, "CmdOrCtrl+Shift+V").ok());
  }
  std::vector<fw::Shortcut> registered() const { return runtime_->memory_shortcuts().registered(); }
  // Returns the raw bytes, so the tests pin the exact JSON text. A missing file reads as empty
  // text.
  std::string file_text() const {
    std::ifstream in(settings_file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string current() const { return get_capture_shortcut(app_.state<CaptureShortcut>()); }
  // Counts the menus handed to the icon, so a difference between two readings tells how often the
  // menu was rebuilt.
  std::size_t menu_builds() const { return runtime_->memory_tray().icon(kTrayIconId)->menus.size(); }
};

// The blanks and the newline around the text are gone before it is kept or written. The registered
// list holds Alt+K alone, so the combination from SetUp was replaced and not added to.
TEST_F(CaptureShortcutTest, SetRegistersStoresAndShowsTheTrimmedText) {
  ASSERT_TRUE(set_capture_shortcut(app_, "  Alt+K \n").ok());
  EXPECT_EQ(registered(), (std::vector{shortcut_of("Alt+K")}));
  EXPECT_EQ(current(), "Alt+K");
  EXPECT_EQ(file_text(), R"({"captureShortcut":"Alt+K"})");
  EXPECT_EQ(menu_builds(), 1U);
  EXPECT_EQ(stored_capture_shortcut(app_), "Alt+K");
}

// The facility gets the parsed combination, equal to CmdOrCtrl+Shift+V, while the state and the
// file keep the spelling that was sent.
TEST_F(CaptureShortcutTest, InnerBlanksAndCaseAreKeptAsSent) {
  ASSERT_TRUE(set_capture_shortcut(app_, "cmdorctrl + shift + v").ok());
  EXPECT_EQ(registered(), (std::vector{shortcut_of("CmdOrCtrl+Shift+V")}));
  EXPECT_EQ(current(), "cmdorctrl + shift + v");
  EXPECT_EQ(file_text(), R"({"captureShortcut":"cmdorctrl + shift + v"})");
}

// SetUp has already registered this combination. Setting it again must not fail on that, and must
// leave it in the list once.
TEST_F(CaptureShortcutTest, SettingTheSameCombinationAgainSucceeds) {
  ASSERT_TRUE(set_capture_shortcut(app_, "CmdOrCtrl+Shift+V").ok());
  EXPECT_EQ(registered(), (std::vector{shortcut_of("CmdOrCtrl+Shift+V")}));
  EXPECT_EQ(file_text(), R"({"captureShortcut":"CmdOrCtrl+Shift+V"})");
}

TEST_F(CaptureShortcutTest, BlankIsRefusedWithoutTouchingAnything) {
  const int calls = runtime_->memory_shortcuts().register_calls;
  // U+3000 is the ideographic space, so blanks outside ASCII count as well. The unchanged call
  // count further down shows that the refusal comes before the facility is asked.
  for (const char* blank : {"", "   ", "\u3000\t"}) {
    const auto result = set_capture_shortcut(app_, blank);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "empty shortcut");
  }
  EXPECT_EQ(runtime_->memory_shortcuts().register_calls, calls);
  EXPECT_EQ(registered(), (std::vector{shortcut_of("CmdOrCtrl+Shift+V")}));
  EXPECT_FALSE(std::filesystem::exists(settings_file()));
}

TEST_F(CaptureShortcutTest, FailuresKeepThePreviousCombinationEverywhere) {
  ASSERT_TRUE(set_capture_shortcut(app_, "Alt+K").ok());
  const auto builds = menu_builds();
  // This combination parses but is turned down by the facility, so the loop also covers a failure
  // that comes after parsing.
  runtime_->memory_shortcuts().refused.push_back(shortcut_of("Ctrl+F9"));
  for (const char* bad : {"Ctrl+Shift", "V+Ctrl", "Ctrl+V+B", "Ctrl++V", "Ctrl+Hyper", "Ctrl+F9"}) {
    const auto result = set_capture_shortcut(app_, bad);
    ASSERT_FALSE(result.ok()) << bad;
    EXPECT_FALSE(result.error().empty()) << bad;
    EXPECT_EQ(registered(), (std::vector{shortcut_of("Alt+K")})) << bad;
    EXPECT_EQ(current(), "Alt+K") << bad;
  }
  EXPECT_EQ(file_text(), R"({"captureShortcut":"Alt+K"})");
  EXPECT_EQ(menu_builds(), builds);
}

// A modifier is not required: F8 alone registers with modifier bits 0. A letter is held as a key
// code, so V becomes "KeyV".
TEST_F(CaptureShortcutTest, LoneKeyAndSuperRegisterAsParsed) {
  ASSERT_TRUE(set_capture_shortcut(app_, "F8").ok());
  EXPECT_EQ(registered(), (std::vector{fw::Shortcut{0, "F8"}}));
  ASSERT_TRUE(set_capture_shortcut(app_, "Super+V").ok());
  EXPECT_EQ(registered(), (std::vector{fw::Shortcut{fw::kModSuper, "KeyV"}}));
}

// Suspending removes the registration but keeps the text in the state, and that combination is
// registered again on resuming.
TEST_F(CaptureShortcutTest, SuspendAndResume) {
  ASSERT_TRUE(suspend_capture_shortcut(app_, "main").ok());
  EXPECT_TRUE(registered().empty());
  EXPECT_EQ(current(), "CmdOrCtrl+Shift+V");
  // With text on the clipboard a working shortcut would leave an entry in the history, so the
  // empty history shows that the press had no effect.
  runtime_->memory_clipboard().set(std::string("text"));
  EXPECT_FALSE(runtime_->memory_shortcuts().trigger(shortcut_of("CmdOrCtrl+Shift+V"), fw::ShortcutState::Pressed));
  EXPECT_TRUE(app_.state<ClipboardHistory>().get().entries.empty());

  ASSERT_TRUE(resume_capture_shortcut(app_).ok());
  EXPECT_TRUE(runtime_->memory_shortcuts().trigger(shortcut_of("CmdOrCtrl+Shift+V"), fw::ShortcutState::Pressed));
  EXPECT_EQ(app_.state<ClipboardHistory>().get().entries, (std::vector<std::string>{"text"}));
}

TEST_F(CaptureShortcutTest, FacilityErrorsAreAnswered) {
  runtime_->memory_shortcuts().fail_unregister_all = true;
  EXPECT_EQ(suspend_capture_shortcut(app_, "main").error(), "could not remove the registered shortcuts");
  runtime_->memory_shortcuts().fail_unregister_all = false;

  ASSERT_TRUE(suspend_capture_shortcut(app_, "main").ok());
  // The facility now refuses the combination that was suspended; resuming answers with the error,
  // and no shortcut is registered.
  runtime_->memory_shortcuts().refused.push_back(shortcut_of("CmdOrCtrl+Shift+V"));
  EXPECT_FALSE(resume_capture_shortcut(app_).ok());
  EXPECT_TRUE(registered().empty());
}

// Calls the registering step directly, without the trimming that set_capture_shortcut does first.
TEST_F(CaptureShortcutTest, ParseErrorLeavesTheRegistrationAlone) {
  EXPECT_FALSE(register_capture_shortcut(app_, "Ctrl+").ok());
  EXPECT_FALSE(register_capture_shortcut(app_, " F8").ok());  // a lone token is not trimmed
  EXPECT_EQ(registered(), (std::vector{shortcut_of("CmdOrCtrl+Shift+V")}));
}

// Without a config directory there is nowhere to write, yet setting succeeds. The new combination
// is in the state only, and stored_capture_shortcut answers with the default.
TEST_F(CaptureShortcutTest, UnwritableSettingsKeepTheNewShortcutForThisRun) {
  runtime_->memory_paths().config_dir.reset();
  ASSERT_TRUE(set_capture_shortcut(app_, "Alt+K").ok());
  EXPECT_EQ(current(), "Alt+K");
  EXPECT_EQ(stored_capture_shortcut(app_), "CmdOrCtrl+Shift+V");
}

}  // namespace
}  // namespace quillo
