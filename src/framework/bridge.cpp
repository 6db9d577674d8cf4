/*
 * Takes a page's call from JSON text to the code that runs it. parse_bridge_message checks the
 * text and yields a command, an optional key and arguments that are either JSON or raw bytes.
 * Bridge::dispatch then refuses pages from elsewhere, sends "plugin:" commands through the
 * permission check to the framework, and offers the rest to the host's handler. Refusals at this
 * stage go back through the call's reply channel.
 */
#include "framework/bridge.hpp"

#include <array>
#include <optional>
#include <utility>

#include "framework/framework_commands.hpp"
#include "framework/json_reader.hpp"
#include "framework/json_repeated_key.hpp"

namespace quillo::fw {
namespace {

using nlohmann::json;

// Collects 6 bits per character and emits a byte whenever 8 are waiting. For "TWE=", T and W (19,
// 22) give 1238 in 12 bits; shifted right by 4 that is 77, the first byte. E adds 6 bits and
// yields 97, and the 2 bits left over are dropped. Empty text gives an empty buffer, while a
// character outside the alphabet gives nullopt.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const auto pos = kAlphabet.find(c);
    if (pos == std::string_view::npos) return std::nullopt;
    buffer = (buffer << 6U) | static_cast<std::uint32_t>(pos);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // buffer is never cleared, so the mask removes bits already emitted; older ones fall off the
      // top of the unsigned value.
      out.push_back(static_cast<std::uint8_t>((buffer >> static_cast<unsigned>(bits)) & 0xFFU));
    }
  }
  return out;
}

}  // namespace

Result<BridgeMessage> parse_bridge_message(std::string_view text) {
  Result<json> read = read_json(text);
  if (!read.ok()) return fail("malformed bridge message: " + read.error());
  json message = std::move(read).value();
  if (!message.is_object()) return fail("malformed bridge message");
  // The JSON value keeps one member per key, so a repeated key would silently lose a value.
  if (auto repeated = first_repeated_key(text)) {
    return fail("malformed bridge message: the key \"" + *repeated + "\" occurs twice");
  }
  auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string()) return fail("bridge message without a command name");
  // Without "bytes" or "args" the arguments stay an empty object, so handlers need no case for
  // missing ones.
  BridgeMessage out{cmd->get<std::string>(), json::object(), {}};
  // A key that is not a string is ignored rather than refused, unlike a bad "cmd".
  if (auto key = message.find("key"); key != message.end() && key->is_string()) out.key = key->get<std::string>();
  // Bytes take precedence: when both members are present, "args" is not looked at.
  if (auto bytes = message.find("bytes"); bytes != message.end()) {
    if (!bytes->is_string()) return fail("malformed byte buffer");
    auto decoded = decode_base64(bytes->get_ref<const std::string&>());
    if (!decoded) return fail("malformed byte buffer");
    out.args = std::move(*decoded);
  } else if (auto args = message.find("args"); args != message.end()) {
    out.args = std::move(*args);
  }
  return out;
}

Bridge::Bridge(PermissionSet permissions, InvokeHandler host_handler, EventHub& events)
    : permissions_(std::move(permissions)), host_handler_(std::move(host_handler)), events_(events) {}

void Bridge::dispatch(const AppHandle& app, BridgeCall call) const {
  // Refers into call, and stays valid below because only the arguments are moved out.
  const std::string& command = call.message.command;
  if (!call.is_local) {
    // Pages from any other origin may call nothing: no permission entry covers them.
    call.reply.reject(command + " not allowed: the page is not part of the application");
    return;
  }
  if (command.starts_with("plugin:")) {
    if (!is_command_allowed(permissions_, command, call.window_label, call.is_local)) {
      call.reply.reject(command + " not allowed on window \"" + call.window_label + "\"");
      return;
    }
    run_framework_command(app, call);
    return;
  }
  ReplyChannel reply = call.reply;
  // Testing the handler first matters, as calling an empty std::function throws. A true result
  // means the handler has taken on the reply; false means it does not know the command, which is
  // then rejected here.
  const bool handled = host_handler_ && host_handler_(InvokeRequest{command, std::move(call.message.args),
                                                                    call.window_label, app, call.reply});
  if (!handled) reply.reject(command_not_found_error(command));
}

void Bridge::run_framework_command(const AppHandle& app, const BridgeCall& call) const {
  run_framework_command_body(app, events_, call.message.command, call.message.args, call.window_label, call.reply);
}

}  // namespace quillo::fw
