/*
 * Wires the application's callbacks, state records and facilities into one builder, from which
 * run() then builds the application.
 */
#include <utility>

#include "lib/app/host_state.hpp"
#include "lib/app/startup.hpp"
#include "lib/menu/menu_events.hpp"
#include "lib/router/invoke_handler.hpp"
#include "lib/setup/setup_app.hpp"

namespace quillo {

fw::AppBuilder assemble_app() {
  fw::AppBuilder builder;
  builder.single_instance(on_second_instance);
  // The lambda is generic because each record has a type of its own; it captures the builder by
  // reference, which is enough as it is used only during this call.
  manage_host_state([&builder](auto initial) { builder.manage(std::move(initial)); });
  builder.on_menu_event(handle_app_menu_event)
      .invoke_handler(invoke_handler)
      .shell_open()
      .deep_link()
      .clipboard()
      .dialog()
      .global_shortcut()
      .autostart({})
      .setup(setup_app)
      .on_window_event(handle_window_event);
  return builder;
}

}  // namespace quillo
