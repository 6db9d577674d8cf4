// The command bridge: checks who calls, routes "plugin:" names to the framework's own commands
// and everything else to the host's invoke handler.
#pragma once

#include <string>
#include <string_view>

#include "framework/app_handle.hpp"
#include "framework/event_hub.hpp"
#include "framework/invoke.hpp"
#include "framework/permissions.hpp"

namespace quillo::fw {

// A page's message as the page-side script sends it: {"cmd": name, "args": json} or
// {"cmd": name, "bytes": base64} for a byte buffer, each with "key".
struct BridgeMessage {
  std::string command;
  InvokeArgs args;
  std::string key;  // the page script's session key; pages without our script have none
};
Result<BridgeMessage> parse_bridge_message(std::string_view text);

struct BridgeCall {
  BridgeMessage message;
  std::string window_label;
  bool is_local = false;  // the calling page is served from the app origin
  ReplyChannel reply;
};

class Bridge {
 public:
  Bridge(PermissionSet permissions, InvokeHandler host_handler, EventHub& events);

  // Main thread. Replies exactly once, now or later, from any thread.
  void dispatch(const AppHandle& app, BridgeCall call) const;

 private:
  void run_framework_command(const AppHandle& app, const BridgeCall& call) const;

  PermissionSet permissions_;
  InvokeHandler host_handler_;
  EventHub& events_;
};

}  // namespace quillo::fw
