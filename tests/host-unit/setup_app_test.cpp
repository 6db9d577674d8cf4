/*
 * Runs the application's setup against in-memory platform services and checks what it leaves in
 * them. The order matters and is tested: URL scheme, tray icon with its menu, shortcut and launch
 * at login, then two background threads. A failed scheme or shortcut registration lets the setup
 * go on, a failed tray icon returns an error, and a missing icon image or a refused thread ends
 * the process. The fixture replaces the thread starter and the fatal end by recorders, so those
 * cases can be examined, while the death tests let the process really exit.
 */
#include "lib/setup/setup_app.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_app_fixture.hpp"
#include "lib/app/fatal_exit.hpp"
#include "lib/menu/tray_menu.hpp"
#include "lib/shortcut/accelerator.hpp"

namespace quillo {
namespace {

// For texts known to parse; value() is taken without a check.
fw::Shortcut shortcut_of(const char* text) { return parse_accelerator(text).value(); }

class SetupAppTest : public testing_support::HostAppTest {
 protected:
  // Records the thread bodies instead of running them: they run for the life of the process.
  fw::Status run_setup() {
    return setup_app_with(app_, [this](std::function<void()> body) {
      // With -1 no thread is refused. With 1 the first is accepted and the second refused, because
      // the count is compared before the new body is added.
      if (refuse_threads_after_ >= 0 && static_cast<int>(thread_bodies_.size()) >= refuse_threads_after_) {
        return fw::Status(fw::fail("failed to spawn thread: Resource temporarily unavailable"));
      }
      thread_bodies_.push_back(std::move(body));
      // What had been done when this thread started.
      const auto icon = tray_icon();
      // Gives "menu autostart" when both steps are done. If one were still open, its word would be
      // missing and the comparison in the first-start test would fail.
      steps_done_at_thread_start_.push_back((icon && !icon->menus.empty() ? "menu " : "") +
                                            std::string(runtime_->memory_autostart().enabled ? "autostart" : ""));
      return fw::Status{};
    }, [this](const std::string& text) { fatal_ends_.push_back(text); });
  }

  // Call it before run_setup, which reads the file.
  void store_settings(const std::string& text) {
    std::filesystem::create_directories(settings_file().parent_path());
    std::ofstream(settings_file(), std::ios::binary) << text;
  }
  [[nodiscard]] std::string settings_text() const {
    std::ifstream in(settings_file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Null as long as setup has not created the icon.
  [[nodiscard]] std::shared_ptr<fw::memory::MemoryTrayIcon> tray_icon() const {
    return runtime_->memory_tray().icon(kTrayIconId);
  }
  [[nodiscard]] std::string current_shortcut() const { return app_.state<CaptureShortcut>().get().text; }
  [[nodiscard]] std::vector<fw::Shortcut> registered() const { return runtime_->memory_shortcuts().registered(); }

  std::vector<std::function<void()>> thread_bodies_;
  std::vector<std::string> steps_done_at_thread_start_;
  int refuse_threads_after_ = -1;
  std::vector<std::string> fatal_ends_;  // texts the process would have ended with
};

TEST_F(SetupAppTest, FirstStartSetsUpEverything) {
  ASSERT_TRUE(run_setup().ok());
  EXPECT_EQ(runtime_->memory_deep_link().registrations, 1);

  const auto icon = tray_icon();
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(icon->icon.has_value());
  EXPECT_EQ(icon->icon->rgba, app_.info().default_window_icon->rgba);
  ASSERT_EQ(icon->menus.size(), 1U);
  // With an empty history the first entry is a disabled placeholder.
  EXPECT_EQ(icon->menus[0].front().text, "Nothing copied yet");
  EXPECT_FALSE(icon->menus[0].front().enabled);
  // The part after the tab is the shortcut in key symbols, here Control, Shift and V for
  // CmdOrCtrl+Shift+V.
  EXPECT_EQ(icon->menus[0][3].text, "Look Up Clipboard\t\u2303\u21E7V");

  EXPECT_EQ(registered(), (std::vector{shortcut_of("CmdOrCtrl+Shift+V")}));
  EXPECT_EQ(current_shortcut(), "CmdOrCtrl+Shift+V");
  // No settings are stored, so this counts as the first start, which turns on launch at login.
  EXPECT_TRUE(runtime_->memory_autostart().enabled);
  // Prewarm, then the clipboard watcher, both after the menu and launch at login.
  EXPECT_EQ(steps_done_at_thread_start_, (std::vector<std::string>{"menu autostart", "menu autostart"}));
}

TEST_F(SetupAppTest, TheTrayIconsMenuHandlerServesTrayClicks) {
  ASSERT_TRUE(run_setup().ok());
  // The event goes through the runtime and not straight to a handler, so it has an effect only if
  // setup connected one.
  runtime_->dispatch_menu_event(fw::MenuEvent{"quit"});
  EXPECT_EQ(runtime_->exit_code(), 0);
}

TEST_F(SetupAppTest, ASchemeFailurePrintsOneLineAndGoesOn) {
  runtime_->memory_deep_link().fail_register_with = "permission denied";
  testing::internal::CaptureStderr();
  const fw::Status status = run_setup();
  const std::string errors = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(errors, "could not register the quillo:// scheme handler: permission denied\n");
  // The remaining steps ran as if nothing had happened: icon, shortcut, launch at login and both
  // threads.
  EXPECT_NE(tray_icon(), nullptr);
  EXPECT_EQ(registered().size(), 1U);
  EXPECT_TRUE(runtime_->memory_autostart().enabled);
  EXPECT_EQ(thread_bodies_.size(), 2U);
}

TEST_F(SetupAppTest, ATrayIconFailureStopsTheSetupWithAnAnsweredError) {
  runtime_->memory_tray().fail_create = true;
  const fw::Status status = run_setup();
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "could not create the tray icon");
  EXPECT_TRUE(fatal_ends_.empty());  // the framework reports it, with its own prefix
  EXPECT_EQ(runtime_->memory_deep_link().registrations, 1);  // already done
  // The icon comes before the shortcut, launch at login and the threads, so none of these has been
  // touched.
  EXPECT_EQ(runtime_->memory_shortcuts().register_calls, 0);
  EXPECT_FALSE(runtime_->memory_autostart().enabled);
  EXPECT_TRUE(thread_bodies_.empty());
}

// Takes the default application info and removes its icon. This runtime does not come from the
// fixture, so the states that setup works with have to be added here.
std::shared_ptr<fw::memory::MemoryRuntime> runtime_without_icon() {
  fw::AppInfo info = fw::memory::MemoryRuntime::default_info();
  info.default_window_icon.reset();
  auto runtime = fw::memory::MemoryRuntime::create(info);
  runtime->states().manage(ClipboardHistory{});
  runtime->states().manage(CaptureShortcut{});
  runtime->states().manage(ShortcutSuspension{});
  runtime->states().manage(TrayLabelState{default_tray_labels()});
  return runtime;
}

TEST_F(SetupAppTest, AContextWithoutAnIconEndsTheProcessBeforeTheIcon) {
  auto runtime = runtime_without_icon();
  std::vector<std::string> ends;
  // The recorder returns, unlike the real fatal end, so setup must also stop by itself and answer
  // an error.
  const fw::Status status = setup_app_with(
      runtime->handle(), [](const std::function<void()>&) { return fw::Status{}; },
      [&ends](const std::string& text) { ends.push_back(text); });
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(ends, (std::vector<std::string>{"bundle ships an icon"}));
  EXPECT_EQ(runtime->memory_tray().icon(kTrayIconId), nullptr);
}

TEST_F(SetupAppTest, AThreadThatCannotStartEndsTheProcess) {
  // The first thread starts and the second is refused, which leaves one recorded body.
  refuse_threads_after_ = 1;
  EXPECT_FALSE(run_setup().ok());
  EXPECT_EQ(fatal_ends_, (std::vector<std::string>{"failed to spawn thread: Resource temporarily unavailable"}));
  EXPECT_EQ(thread_bodies_.size(), 1U);
}

// The real end: the text alone on standard error, without the framework's setup prefix, and
// exit code 101.
TEST(SetupAppFatalEnd, PrintsItsOwnTextAndExitsWith101) {
  // In this style the child process runs the test binary anew up to the statement instead of going
  // on from a plain fork, which is unreliable once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is anchored at both ends, so a prefix or an extra line on standard error would
  // fail it.
  EXPECT_EXIT((void)setup_app(runtime_without_icon()->handle()), testing::ExitedWithCode(101),
              "^bundle ships an icon\n$");

  // The default info has an icon, so this setup gets past the icon check and fails at its first
  // thread.
  auto runtime = fw::memory::MemoryRuntime::create();
  runtime->states().manage(ClipboardHistory{});
  runtime->states().manage(CaptureShortcut{});
  runtime->states().manage(ShortcutSuspension{});
  runtime->states().manage(TrayLabelState{default_tray_labels()});
  auto refuse = [](const std::function<void()>&) {
    return fw::Status(fw::fail("failed to spawn thread: Resource temporarily unavailable"));
  };
  // exit_fatally is passed in by hand because setup_app_with takes its fatal end from the caller.
  EXPECT_EXIT((void)setup_app_with(runtime->handle(), refuse, [](const std::string& text) { exit_fatally(text); }),
              testing::ExitedWithCode(101), "^failed to spawn thread: Resource temporarily unavailable\n$");
}

TEST_F(SetupAppTest, AStoredShortcutThatRegistersIsKeptExactlyAsStored) {
  store_settings(R"({"captureShortcut":" Alt + K "})");
  ASSERT_TRUE(run_setup().ok());
  // The blanks are ignored when the shortcut is parsed and registered, yet the current text keeps
  // them, so it still equals the stored one.
  EXPECT_EQ(current_shortcut(), " Alt + K ");
  EXPECT_EQ(registered(), (std::vector{shortcut_of("Alt+K")}));
  EXPECT_EQ(tray_icon()->menus[0][3].text, "Look Up Clipboard\t\u2325K");
}

TEST_F(SetupAppTest, AStoredShortcutHeldElsewhereFallsBackToTheDefault) {
  store_settings(R"({"captureShortcut":"Ctrl+F9","autostartConfigured":true})");
  // Makes the registration fail as if another program held the keys.
  runtime_->memory_shortcuts().refused.push_back(shortcut_of("Ctrl+F9"));
  ASSERT_TRUE(run_setup().ok());
  EXPECT_EQ(current_shortcut(), "CmdOrCtrl+Shift+V");
  EXPECT_EQ(registered(), (std::vector{shortcut_of("CmdOrCtrl+Shift+V")}));
  // The fallback applies to this run alone. The file keeps the user's choice, so a later start can
  // try it again.
  EXPECT_EQ(settings_text(), R"({"captureShortcut":"Ctrl+F9","autostartConfigured":true})");
  EXPECT_FALSE(runtime_->memory_autostart().enabled);  // not the first start
}

TEST_F(SetupAppTest, WithBothShortcutsUnavailableTheDefaultIsStillCurrent) {
  // This text does not parse and the default is refused, so nothing gets registered. Setup still
  // succeeds, and the menu shows the default.
  store_settings(R"({"captureShortcut":"not a shortcut+"})");
  runtime_->memory_shortcuts().refused.push_back(shortcut_of("CmdOrCtrl+Shift+V"));
  ASSERT_TRUE(run_setup().ok());
  EXPECT_EQ(current_shortcut(), "CmdOrCtrl+Shift+V");
  EXPECT_TRUE(registered().empty());
  EXPECT_EQ(tray_icon()->menus[0][3].text, "Look Up Clipboard\t\u2303\u21E7V");
  EXPECT_EQ(thread_bodies_.size(), 2U);
}

}  // namespace
}  // namespace quillo
