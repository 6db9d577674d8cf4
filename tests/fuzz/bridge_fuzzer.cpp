// What a page can send, fuzzed: one input is the text of one bridge message. It is read by the
// bridge's message reader and, when it parses, dispatched from an app page of the window "main"
// with the real permission set to the framework's commands or the host's command router, on
// the in-memory backend. Every dispatched call must be answered exactly once with well-formed
// JSON. The same bytes also go through the settings-file reader, the other text the host reads
// from outside.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "app/host_state.hpp"
#include "application_context.hpp"
#include "framework/bridge.hpp"
#include "framework/memory/memory_app.hpp"
#include "router/invoke_handler.hpp"
#include "settings/settings_format.hpp"

namespace {

using namespace quillo;

[[noreturn]] void fault(const char* what, std::string_view detail) {
  std::fprintf(stderr, "bridge fuzzer: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

const std::filesystem::path& scratch_folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("quillo-bridge-fuzzer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

const fw::PermissionSet& permissions() {
  static const fw::PermissionSet set = context::permission_set();
  return set;
}

void dispatch(const std::string_view text) {
  fw::Result<fw::BridgeMessage> message = fw::parse_bridge_message(text);
  if (!message.ok()) return;

  // A fresh application per input: nothing one input did changes what the next one meets.
  auto runtime = fw::memory::MemoryRuntime::create();
  manage_host_state([&runtime](auto initial) { runtime->states().manage(std::move(initial)); });
  runtime->memory_paths().config_dir = scratch_folder() / "config";
  runtime->memory_dialogs().save_answer = std::optional(scratch_folder() / "export.txt");
  runtime->add_window("main");
  runtime->add_window("capture");
  fw::EventHub events;
  const fw::Bridge bridge(permissions(), invoke_handler, events);

  int replies = 0;
  fw::ReplyChannel reply([&replies](bool /*ok*/, const std::string& json_text) {
    ++replies;
    if (!nlohmann::json::accept(json_text)) fault("a reply that is not JSON", json_text);
  });
  const std::string command = message.value().command;
  bridge.dispatch(runtime->handle(), fw::BridgeCall{std::move(message).value(), "main", true, reply});
  runtime->join_tasks();
  runtime->drain_main_queue();
  if (replies != 1) fault("a call answered other than once", command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dispatch(text);
  (void)read_settings_text(text);
  return 0;
}
