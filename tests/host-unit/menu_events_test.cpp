/*
 * Sends menu clicks through an in-memory application and checks what follows: requests to the main
 * window, emitted events, the exit code and the clipboard history. The app-wide handler and the
 * tray's are both registered, so a test also notices when both react to one id. Lists are compared
 * whole, so an extra event or request fails just as a missing one does.
 */
#include "lib/menu/menu_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_app_fixture.hpp"
#include "lib/menu/tray_menu.hpp"
#include "lib/window/window_commands.hpp"

namespace quillo {
namespace {

class MenuEventsTest : public testing_support::HostAppTest {
 protected:
  void SetUp() override {
    // Has to come first: it creates the runtime and the app handle used below.
    HostAppTest::SetUp();
    // As start-up and the setup step register them: the app-wide handler first, then the tray's.
    app_.add_menu_handler(handle_app_menu_event);
    fw::TrayIconSpec spec{std::string(kTrayIconId), {}, {}, handle_tray_menu_event};
    ASSERT_TRUE(app_.tray().create_icon(std::move(spec)).ok());
    fw::WindowConfig main_config;
    main_config.label = kMainWindowLabel;
    main_ = runtime_->add_window(main_config);
    // Newest first, so index 0 is "newest" and index 1 is "older".
    app_.state<ClipboardHistory>().set(ClipboardHistory{{"newest", "older"}});
  }

  void click(const std::string& id) { runtime_->dispatch_menu_event(fw::MenuEvent{id}); }

  // Flattens each emitted event to "target event payload", for example "main quit-onboarding
  // null", so that order and contents can be compared at once.
  [[nodiscard]] std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& e : runtime_->emitted()) out.push_back(e.target + " " + e.event + " " + e.payload.dump());
    return out;
  }

  std::shared_ptr<fw::memory::MemoryWindow> main_;
};

// Despite its id this item does not end the application: it brings the window forward, leaves the
// rest to the page, and the exit code stays unset.
TEST_F(MenuEventsTest, QuitOnboardingFocusesMainAndTellsItsPageOnce) {
  click("quit-onboarding");
  EXPECT_EQ(main_->requests, (std::vector<std::string>{"unminimize", "show", "set_focus"}));
  EXPECT_EQ(events(), (std::vector<std::string>{"main quit-onboarding null"}));
  EXPECT_FALSE(runtime_->exit_code().has_value());
}

TEST_F(MenuEventsTest, OpenFocusesMain) {
  click("open");
  EXPECT_EQ(main_->requests, (std::vector<std::string>{"unminimize", "show", "set_focus"}));
  EXPECT_TRUE(events().empty());
}

TEST_F(MenuEventsTest, QuitEndsWithZero) {
  click("quit");
  EXPECT_EQ(runtime_->exit_code(), 0);
}

TEST_F(MenuEventsTest, HistoryItemShowsThatEntryAgainWithoutChangingHistoryOrMenu) {
  // The tray keeps a list of the menus it was given, so an unchanged length shows that the menu
  // was not rebuilt.
  const std::size_t menus_before = runtime_->memory_tray().icon(kTrayIconId)->menus.size();
  // The number may carry a plus sign and leading zeros, so "+01" is index 1, the entry "older".
  click("clip-+01");
  EXPECT_EQ(events(),
            (std::vector<std::string>{R"(capture clipboard-capture {"text":"older","sourceUrl":null,"serial":1})"}));
  EXPECT_EQ(app_.state<ClipboardHistory>().get().entries, (std::vector<std::string>{"newest", "older"}));
  EXPECT_EQ(runtime_->memory_tray().icon(kTrayIconId)->menus.size(), menus_before);
}

TEST_F(MenuEventsTest, CaptureTakesTheClipboardLikeTheShortcut) {
  // Blanks and the line end around the text must be gone both in the event and in the history,
  // where the new text goes to the front.
  runtime_->memory_clipboard().set(std::string("  fresh text \n"));
  click("capture");
  EXPECT_EQ(
      events(),
      (std::vector<std::string>{R"(capture clipboard-capture {"text":"fresh text","sourceUrl":null,"serial":1})"}));
  EXPECT_EQ(app_.state<ClipboardHistory>().get().entries.front(), "fresh text");
}

TEST_F(MenuEventsTest, OtherIdsDoNothing) {
  // "clip-2" is well formed but points past the two entries, and the long number does not fit in
  // 64 bits. The rest differ from a real id by case, a blank or a bad number.
  for (const char* id : {"clip-2", "clip-", "clip--1", "clip-x", "clip-99999999999999999999", "empty", "Quit", "OPEN",
                         "Capture", "quit ", "quit-Onboarding", ""}) {
    click(id);
  }
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(main_->requests.empty());
  EXPECT_FALSE(runtime_->exit_code().has_value());
  EXPECT_TRUE(runtime_->created_windows().empty());
}

}  // namespace
}  // namespace quillo
