// Start-up: the assembled application's records and handlers, the hand-over of a later start
// and the end of the application when the main window closes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/memory/memory_app.hpp"
#include "lib/app/startup.hpp"
#include "lib/clipboard/clipboard_capture.hpp"
#include "lib/state/app_state.hpp"

namespace quillo {
namespace {

// The assembled application on the in-memory backend: its own records, command handler and
// menu handlers, as the platform backend would install them from the builder.
class AssembledApp : public ::testing::Test {
 protected:
  // Everything a test needs later is moved out of the spec, because the spec is a local that ends
  // with this method. The menu handlers go to the runtime, while the command and later-start
  // handlers stay in the fixture and are called directly.
  void SetUp() override {
    fw::AppSpec spec = assemble_app().take_spec();
    // The records have to be in the runtime before a test runs a command or handler that looks
    // them up.
    for (auto& init : spec.state_initialisers) init(runtime_->states());
    for (auto& handler : spec.menu_handlers) runtime_->add_menu_handler(std::move(handler));
    invoke_ = std::move(spec.invoke_handler);
    on_second_instance_ = std::move(spec.on_second_instance);
    main_ = runtime_->add_window("main");
  }

  // The command's answer as JSON text; the test fails when it is rejected or unanswered.
  std::string answer(const std::string& command, const char* args = "{}") {
    // The sink is copied into the reply channel and may be kept beyond this call, so the slot it
    // writes to is shared rather than a local reference. The optional tells an empty answer from
    // no answer.
    auto reply = std::make_shared<std::optional<std::string>>();
    auto sink = [reply](bool success, std::string text) {
      EXPECT_TRUE(success) << text;
      *reply = std::move(text);
    };
    // The slot is read right after the call, so a command that answered later would show up as
    // "(no answer)". The label "main" makes main_ the asking window for the commands sent here.
    EXPECT_TRUE(invoke_(fw::InvokeRequest{command, fw::InvokeArgs(nlohmann::json::parse(args)), "main",
                                          runtime_->handle(), fw::ReplyChannel(sink)}));
    return reply->value_or("(no answer)");
  }

  std::shared_ptr<fw::memory::MemoryRuntime> runtime_ = fw::memory::MemoryRuntime::create();
  std::shared_ptr<fw::memory::MemoryWindow> main_;
  fw::InvokeHandler invoke_;
  fw::SecondInstanceHandler on_second_instance_;
};

TEST_F(AssembledApp, StartsWithNothingPendingAndTheDefaultShortcut) {
  EXPECT_EQ(answer("take_pending_capture"), "null");
  EXPECT_EQ(answer("get_capture_shortcut"), R"("CmdOrCtrl+Shift+V")");
}

TEST_F(AssembledApp, ACaptureReachesThePanelThroughItsRecords) {
  runtime_->memory_clipboard().set(std::string(" word\n"));
  capture_from_clipboard(runtime_->handle());
  // The blank and the line break around the copied word are gone, and the first capture of a fresh
  // application has serial 1.
  EXPECT_EQ(answer("take_pending_capture"), R"({"text":"word","sourceUrl":null,"serial":1})");
  // The labels come in their array form here: five texts, then the switch.
  EXPECT_EQ(answer("set_tray_menu", R"({"labels":["o","c","q","e","x",true]})"), "null");
}

TEST_F(AssembledApp, QuitOnboardingFromAMenuReachesTheMainPage) {
  runtime_->dispatch_menu_event(fw::MenuEvent{"quit-onboarding"});
  ASSERT_EQ(runtime_->emitted().size(), 1U);
  EXPECT_EQ(runtime_->emitted()[0].target, "main");
  EXPECT_EQ(runtime_->emitted()[0].event, "quit-onboarding");
  EXPECT_EQ(main_->requests, (std::vector<std::string>{"unminimize", "show", "set_focus"}));
}

TEST_F(AssembledApp, APageThatGoesAwayOrLosesTheFocusGivesBackTheShortcutItSuspended) {
  using Kind = fw::WindowEvent::Kind;
  auto& shortcuts = runtime_->memory_shortcuts();
  const auto panel = runtime_->add_window("capture");
  // Resuming with nothing suspended is accepted and answered like any other resume.
  EXPECT_EQ(answer("resume_capture_shortcut"), "null");
  // Each round begins with a suspension and ends with one registered shortcut, so the next kind of
  // event starts from the same state.
  for (const Kind gone : {Kind::PageLoading, Kind::Hidden, Kind::Destroyed, Kind::Unfocused}) {
    EXPECT_EQ(answer("suspend_capture_shortcut"), "null");
    ASSERT_TRUE(shortcuts.registered().empty());
    // Another window's page, or the asking window staying put, leaves the suspension alone.
    handle_window_event(runtime_->handle(), panel, fw::WindowEvent{gone});
    handle_window_event(runtime_->handle(), main_, fw::WindowEvent{Kind::Focused});
    EXPECT_TRUE(shortcuts.registered().empty());
    // The same event that was ignored for the panel now comes from the window that asked for the
    // suspension, and exactly one shortcut returns.
    handle_window_event(runtime_->handle(), main_, fw::WindowEvent{gone});
    EXPECT_EQ(shortcuts.registered().size(), 1U) << static_cast<int>(gone);
  }
  // Once the page resumed it itself, a later reload registers nothing more.
  EXPECT_EQ(answer("suspend_capture_shortcut"), "null");
  EXPECT_EQ(answer("set_capture_shortcut", R"({"shortcut":"Ctrl+Alt+K"})"), "null");
  EXPECT_EQ(answer("resume_capture_shortcut"), "null");
  // Calls are counted because registering the same shortcut again could leave the list of
  // registered ones looking unchanged.
  const int calls = shortcuts.register_calls;
  handle_window_event(runtime_->handle(), main_, fw::WindowEvent{Kind::PageLoading});
  EXPECT_EQ(shortcuts.register_calls, calls);
  // The shortcut set during the suspension is the one in force afterwards, not the default that
  // was suspended.
  EXPECT_EQ(answer("get_capture_shortcut"), R"("Ctrl+Alt+K")");
}

TEST_F(AssembledApp, ALaterStartHandsItsUrlToThePages) {
  // As in a normal argument list, the program's own path comes first and the address second.
  on_second_instance_(runtime_->handle(), {"/usr/bin/quillo-desktop", "quillo://callback?code=x"}, "/tmp");
  EXPECT_EQ(runtime_->memory_deep_link().current_url, "quillo://callback?code=x");
}

// Calls the handlers directly on a bare runtime, without the assembled application's records, so a
// test adds the windows and records it needs.
class StartupHandlers : public ::testing::Test {
 protected:
  std::shared_ptr<fw::memory::MemoryRuntime> runtime_ = fw::memory::MemoryRuntime::create();
};

TEST_F(StartupHandlers, LaterStartHandsArgumentsToDeepLinkThenBringsMainForward) {
  auto main = runtime_->add_window("main");
  on_second_instance(runtime_->handle(), {"/usr/bin/quillo-desktop", "quillo://callback?code=x"}, "/tmp");
  EXPECT_EQ(runtime_->memory_deep_link().current_url, "quillo://callback?code=x");
  EXPECT_EQ(main->requests, (std::vector<std::string>{"unminimize", "show", "set_focus"}));
}

TEST_F(StartupHandlers, LaterStartWithoutUrlStillBringsMainForward) {
  auto main = runtime_->add_window("main");
  on_second_instance(runtime_->handle(), {"/usr/bin/quillo-desktop"}, "/tmp");
  EXPECT_FALSE(runtime_->memory_deep_link().current_url.has_value());
  // Bringing the window forward does not depend on an address being among the arguments.
  EXPECT_EQ(main->requests, (std::vector<std::string>{"unminimize", "show", "set_focus"}));
}

TEST_F(StartupHandlers, LaterStartWithoutMainWindowDoesNothingElse) {
  on_second_instance(runtime_->handle(), {"/usr/bin/quillo-desktop"}, "/");
  EXPECT_FALSE(runtime_->exit_code().has_value());
}

TEST_F(StartupHandlers, OnlyACloseRequestOnMainEndsTheApplication) {
  struct Case {
    const char* label;
    fw::WindowEvent::Kind kind;
    bool ends;
  };
  // The label is compared with its case, so "Main" is not the main window, and for "main" itself
  // being destroyed does not count as a request to close.
  const Case cases[] = {
      {"main", fw::WindowEvent::Kind::CloseRequested, true},  {"capture", fw::WindowEvent::Kind::CloseRequested, false},
      {"Main", fw::WindowEvent::Kind::CloseRequested, false}, {"main", fw::WindowEvent::Kind::Destroyed, false},
      {"main", fw::WindowEvent::Kind::Focused, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own runtime, as the exit code set by the first case would otherwise still
    // be there for the cases that expect none.
    auto runtime = fw::memory::MemoryRuntime::create();
    // No state initialisers run in this fixture, so the suspension record is put in place by hand
    // before the window event is handled.
    runtime->states().manage(ShortcutSuspension{});
    auto window = runtime->add_window(c.label);
    handle_window_event(runtime->handle(), window, fw::WindowEvent{c.kind});
    if (c.ends) {
      // The exit code is an optional, and an empty one never equals 0, so this also fails when the
      // application has not ended.
      EXPECT_EQ(runtime->exit_code(), 0) << c.label;
    } else {
      EXPECT_FALSE(runtime->exit_code().has_value()) << c.label;
    }
  }
}

}  // namespace
}  // namespace quillo
