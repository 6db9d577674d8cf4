// The life of the host process: assembling the application, the hand-over of a later start
// and the end of the process when the main window closes.
#pragma once

#include <string>
#include <vector>

#include "framework/app_builder.hpp"
#include "framework/app_handle.hpp"
#include "framework/window.hpp"
#include "lib/app/fatal_exit.hpp"

namespace quillo {

// The builder with the application's registrations, in their fixed order.
fw::AppBuilder assemble_app();

// Builds the context on its own thread, builds the application and runs the event loop.
// Returns 0 for a start that handed over to the running instance; otherwise the process ends
// with the event loop's exit code (101 on a fatal start-up error).
int run();

// A later start handed over its arguments (program path first) and working folder.
void on_second_instance(const fw::AppHandle& app, const std::vector<std::string>& args,
                        const std::string& working_dir);

// Closing "main" ends the application with 0. A page that goes away (its window hidden, closed,
// losing the keyboard focus or loading another page) gives back a capture shortcut it suspended.
// The rest is the framework's.
void handle_window_event(const fw::AppHandle& app, const fw::WindowPtr& window, const fw::WindowEvent& event);

}  // namespace quillo
