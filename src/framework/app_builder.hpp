// Assembles the application from registrations made in a fixed order, then hands them to the
// platform backend, which initialises the facilities in that same order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/app_context.hpp"
#include "framework/app_handle.hpp"
#include "framework/invoke.hpp"
#include "framework/result.hpp"

namespace quillo::fw {

using SecondInstanceHandler =
    std::function<void(const AppHandle&, std::vector<std::string> args, std::string working_dir)>;
using SetupHandler = std::function<Status(const AppHandle&)>;
using WindowEventHandler = std::function<void(const AppHandle&, const WindowPtr&, const WindowEvent&)>;

enum class RegistrationKind {
  SingleInstance,
  StateRecord,
  MenuEventHandler,
  InvokeHandler,
  ShellOpen,
  DeepLink,
  Clipboard,
  Dialog,
  GlobalShortcut,
  Autostart,
  Setup,
  WindowEventHandler,
};

struct Registration {
  RegistrationKind kind;
  std::type_index state_type = std::type_index(typeid(void));  // for StateRecord only
};

// Everything the builder collected, in the order of registration.
struct AppSpec {
  std::vector<Registration> order;
  SecondInstanceHandler on_second_instance;
  std::vector<std::function<void(StateStore&)>> state_initialisers;
  std::vector<MenuHandler> menu_handlers;
  InvokeHandler invoke_handler;
  std::vector<std::string> autostart_args;
  SetupHandler setup;
  WindowEventHandler on_window_event;
};

class AppBuilder {
 public:
  AppBuilder& single_instance(SecondInstanceHandler handler) {
    spec_.on_second_instance = std::move(handler);
    return add(RegistrationKind::SingleInstance);
  }

  template <class T>
  AppBuilder& manage(T initial) {
    spec_.state_initialisers.emplace_back(
        [value = std::move(initial)](StateStore& store) mutable { store.manage<T>(std::move(value)); });
    spec_.order.push_back({RegistrationKind::StateRecord, std::type_index(typeid(T))});
    return *this;
  }

  AppBuilder& on_menu_event(MenuHandler handler) {
    spec_.menu_handlers.push_back(std::move(handler));
    return add(RegistrationKind::MenuEventHandler);
  }
  AppBuilder& invoke_handler(InvokeHandler handler) {
    spec_.invoke_handler = std::move(handler);
    return add(RegistrationKind::InvokeHandler);
  }
  AppBuilder& shell_open() { return add(RegistrationKind::ShellOpen); }
  AppBuilder& deep_link() { return add(RegistrationKind::DeepLink); }
  AppBuilder& clipboard() { return add(RegistrationKind::Clipboard); }
  AppBuilder& dialog() { return add(RegistrationKind::Dialog); }
  AppBuilder& global_shortcut() { return add(RegistrationKind::GlobalShortcut); }
  AppBuilder& autostart(std::vector<std::string> launch_args) {
    spec_.autostart_args = std::move(launch_args);
    return add(RegistrationKind::Autostart);
  }
  AppBuilder& setup(SetupHandler handler) {
    spec_.setup = std::move(handler);
    return add(RegistrationKind::Setup);
  }
  AppBuilder& on_window_event(WindowEventHandler handler) {
    spec_.on_window_event = std::move(handler);
    return add(RegistrationKind::WindowEventHandler);
  }

  [[nodiscard]] const std::vector<Registration>& registrations() const { return spec_.order; }
  AppSpec take_spec() && { return std::move(spec_); }

 private:
  AppBuilder& add(RegistrationKind kind) {
    spec_.order.push_back({kind});
    return *this;
  }
  AppSpec spec_;
};

// A built application, ready to run its event loop.
class App {
 public:
  virtual ~App() = default;
  [[nodiscard]] virtual AppHandle handle() const = 0;
  // Runs the event loop until an exit request; answers the exit code. Creates the configured
  // windows and runs the setup step once the loop is ready.
  virtual int run() = 0;
};

// The outcome of building on this platform: an application, or "handed over" when another
// instance already runs and took this start's arguments.
struct BuildOutcome {
  std::unique_ptr<App> app;  // null when handed over
};

// Implemented by the platform backend linked into the program.
Result<BuildOutcome> build_platform_app(AppSpec spec, AppContext context);

}  // namespace quillo::fw
