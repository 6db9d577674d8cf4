// Start-up: the order of the registrations, the hand-over of a later start and the end of the
// application when the main window closes.
#include <gtest/gtest.h>

#include <typeindex>

#include "framework/memory/memory_app.hpp"
#include "lib/app/startup.hpp"
#include "lib/state/app_state.hpp"
#include "lib/tray/tray_labels.hpp"

namespace quillo {
namespace {

using fw::RegistrationKind;

TEST(Startup, RegistersEverythingInTheFixedOrder) {
  const fw::AppBuilder builder = assemble_app();
  const std::vector<fw::Registration>& order = builder.registrations();
  const std::vector<RegistrationKind> expected = {
      RegistrationKind::SingleInstance, RegistrationKind::StateRecord, RegistrationKind::StateRecord,
      RegistrationKind::StateRecord,    RegistrationKind::StateRecord, RegistrationKind::MenuEventHandler,
      RegistrationKind::InvokeHandler,  RegistrationKind::ShellOpen,   RegistrationKind::DeepLink,
      RegistrationKind::Clipboard,      RegistrationKind::Dialog,      RegistrationKind::GlobalShortcut,
      RegistrationKind::Autostart,      RegistrationKind::Setup,       RegistrationKind::WindowEventHandler,
  };
  ASSERT_EQ(order.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(order[i].kind, expected[i]) << "registration " << i;
  EXPECT_EQ(order[1].state_type, std::type_index(typeid(PendingCapture)));
  EXPECT_EQ(order[2].state_type, std::type_index(typeid(ClipboardHistory)));
  EXPECT_EQ(order[3].state_type, std::type_index(typeid(CaptureShortcut)));
  EXPECT_EQ(order[4].state_type, std::type_index(typeid(TrayLabelState)));
}

TEST(Startup, StateRecordsStartWithTheirInitialValues) {
  fw::AppSpec spec = assemble_app().take_spec();
  fw::StateStore store;
  for (auto& init : spec.state_initialisers) init(store);
  EXPECT_FALSE(store.get<PendingCapture>().get().capture.has_value());
  EXPECT_TRUE(store.get<ClipboardHistory>().get().entries.empty());
  EXPECT_EQ(store.get<CaptureShortcut>().get().text, "CmdOrCtrl+Shift+V");
  EXPECT_EQ(store.get<TrayLabelState>().get().labels, default_tray_labels());
  EXPECT_TRUE(spec.autostart_args.empty());
}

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
  const Case cases[] = {
      {"main", fw::WindowEvent::Kind::CloseRequested, true},  {"capture", fw::WindowEvent::Kind::CloseRequested, false},
      {"Main", fw::WindowEvent::Kind::CloseRequested, false}, {"main", fw::WindowEvent::Kind::Destroyed, false},
      {"main", fw::WindowEvent::Kind::Focused, false},
  };
  for (const Case& c : cases) {
    auto runtime = fw::memory::MemoryRuntime::create();
    auto window = runtime->add_window(c.label);
    handle_window_event(runtime->handle(), window, fw::WindowEvent{c.kind});
    if (c.ends) {
      EXPECT_EQ(runtime->exit_code(), 0) << c.label;
    } else {
      EXPECT_FALSE(runtime->exit_code().has_value()) << c.label;
    }
  }
}

}  // namespace
}  // namespace quillo
