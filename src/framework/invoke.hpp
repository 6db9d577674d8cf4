// A command request from a page: name, arguments, caller and a one-shot reply channel.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/app_handle.hpp"

namespace quillo::fw {

// Arguments as the page sent them: a JSON value, or raw bytes for a byte buffer.
using InvokeArgs = std::variant<nlohmann::json, std::vector<std::uint8_t>>;

// Takes exactly one outcome, from any thread; later replies are ignored. Copies share the
// channel, so the bridge can keep a handle while the handler owns the request.
class ReplyChannel {
 public:
  // `sink(success, json_text)` delivers the outcome to the page.
  using Sink = std::function<void(bool success, std::string json_text)>;

  ReplyChannel() = default;
  explicit ReplyChannel(Sink sink) : state_(std::make_shared<State>(std::move(sink))) {}

  // Both answer whether this was the first outcome (the one delivered). Text that is not
  // UTF-8 (a folder name in an error, say) reaches the page with U+FFFD in place of the bad
  // bytes instead of aborting the host.
  bool resolve(const nlohmann::json& value) { return deliver(true, to_text(value)); }
  bool reject(const nlohmann::json& value) { return deliver(false, to_text(value)); }
  // For answers whose member order matters: `json_text` must be one well-formed JSON value.
  bool resolve_json_text(std::string json_text) { return deliver(true, std::move(json_text)); }
  [[nodiscard]] bool replied() const { return state_ && state_->done.load(); }

 private:
  struct State {
    explicit State(Sink s) : sink(std::move(s)) {}
    Sink sink;
    std::atomic<bool> done{false};
  };

  static std::string to_text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  bool deliver(bool success, std::string text) {
    if (!state_ || state_->done.exchange(true)) return false;
    if (state_->sink) state_->sink(success, std::move(text));
    return true;
  }

  std::shared_ptr<State> state_;
};

struct InvokeRequest {
  std::string command;
  InvokeArgs args;
  std::string window_label;  // the calling window
  AppHandle app;
  ReplyChannel reply;

  // The calling window, or nullptr when it no longer exists.
  [[nodiscard]] WindowPtr window() const { return app.get_window(window_label); }
};

// Answers false when the name is not one of its commands (without replying); the bridge then
// rejects with its not-found error.
using InvokeHandler = std::function<bool(InvokeRequest request)>;

// The bridge's not-found text for a command that nobody handles.
std::string command_not_found_error(std::string_view command);

}  // namespace quillo::fw
