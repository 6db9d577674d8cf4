// The command bridge: who may call, where a request goes, and the framework's own commands.
#include <gtest/gtest.h>

#include "application_context.hpp"
#include "framework/bridge.hpp"
#include "framework/framework_commands.hpp"
#include "framework/memory/memory_app.hpp"

namespace quillo::fw {
namespace {

using nlohmann::json;

// The answer a dispatched command gave, copied out of the reply callback. `replied` stays false
// until that callback runs, so a test can tell a missing answer from a rejection, which has
// `replied` true and `ok` false.
struct Outcome {
  bool replied = false;
  bool ok = false;
  json value;
};

// Joins a Bridge to the in-memory runtime and to an invoke handler that records what it is given.
// The handler accepts a single command, so `host_calls_` shows whether a request got as far as the
// host, whatever the reply was.
class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest()
      : bridge_(
            context::permission_set(),
            [this](InvokeRequest request) {
              host_calls_.push_back(request.command + "@" + request.window_label);
              // Returning false without replying tells the bridge that the name is not the host's;
              // the bridge then rejects the call itself.
              if (request.command != "supports_global_shortcut") return false;
              request.reply.resolve(true);
              return true;
            },
            events_) {
    main_ = runtime_->add_window("main");
  }

  // Sends one command as a page would and returns its answer. `label` names the calling window and
  // need not exist in the runtime: the fixture adds only "main", yet tests also call as "capture"
  // and "settings". `local` false stands for a page from another origin.
  Outcome call(const std::string& command, json args = json::object(), const std::string& label = "main",
               bool local = true) {
    // The callback below holds a reference to this local, so call() suits only commands that reply
    // before dispatch() returns.
    Outcome outcome;
    ReplyChannel reply([&outcome](bool ok, std::string text) {
      outcome.replied = true;
      outcome.ok = ok;
      // A rejection's text is JSON too, so an error message arrives here as a JSON string and can
      // be compared with a plain literal.
      outcome.value = json::parse(text);
    });
    bridge_.dispatch(runtime_->handle(), BridgeCall{{command, std::move(args), {}}, label, local, reply});
    return outcome;
  }

  // The order of these members matters: `events_` and `host_calls_` must be built before
  // `bridge_`, which is given the one and a handler that appends to the other, and they outlive it
  // on destruction.
  std::shared_ptr<memory::MemoryRuntime> runtime_ = memory::MemoryRuntime::create();
  EventHub events_;
  std::vector<std::string> host_calls_;
  Bridge bridge_;
  std::shared_ptr<memory::MemoryWindow> main_;
};

// The call is made as "capture" although the fixture's window is "main", which shows that the
// handler is told the caller's label and not a default.
TEST_F(BridgeTest, HostCommandsReachTheInvokeHandler) {
  const Outcome outcome = call("supports_global_shortcut", json::object(), "capture");
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.value, true);
  EXPECT_EQ(host_calls_, (std::vector<std::string>{"supports_global_shortcut@capture"}));
}

// The handler declines this name, yet a reply still comes. It repeats the name exactly as sent, so
// a misspelt call can be recognised from the error alone.
TEST_F(BridgeTest, UnhandledNamesAreRejectedNamingTheCommand) {
  const Outcome outcome = call("set_tray_menuu");
  ASSERT_TRUE(outcome.replied);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.value, "command set_tray_menuu not found");
}

// Host and framework commands alike are refused, even though the label given is that of an
// existing window. The two empty lists show that the refusal came before the handler or the window
// was reached.
TEST_F(BridgeTest, PagesFromAnotherOriginCanCallNothing) {
  for (const char* command : {"supports_global_shortcut", "plugin:window|close", "plugin:event|listen"}) {
    const Outcome outcome = call(command, json::object(), "main", false);
    EXPECT_TRUE(outcome.replied && !outcome.ok) << command;
  }
  EXPECT_TRUE(host_calls_.empty());
  EXPECT_TRUE(main_->requests.empty());
}

// Two refusals of different kinds: `set_size` is asked for by "main" itself, while `close`, which
// the next test shows working for "main", is asked for by a caller labelled "settings".
TEST_F(BridgeTest, FrameworkCommandsNeedAPermission) {
  const Outcome refused = call("plugin:window|set_size", {{"label", "main"}});
  EXPECT_FALSE(refused.ok);
  const Outcome unknown_window = call("plugin:window|close", json::object(), "settings");
  EXPECT_FALSE(unknown_window.ok);
  EXPECT_TRUE(main_->requests.empty());
  EXPECT_TRUE(host_calls_.empty());  // "plugin:" names never reach the host's handler
}

// Without a `label` argument a command acts on the caller's window; with one it acts on the window
// named, so here "main" hides "capture".
TEST_F(BridgeTest, WindowCommandsActOnTheCallersWindowOrTheNamedOne) {
  auto capture = runtime_->add_window("capture");
  EXPECT_TRUE(call("plugin:window|minimize").ok);
  EXPECT_TRUE(call("plugin:window|hide", {{"label", "capture"}}).ok);
  EXPECT_TRUE(call("plugin:window|set_fullscreen", {{"value", true}}).ok);
  // The value has to be a JSON boolean; text is not converted.
  EXPECT_FALSE(call("plugin:window|set_fullscreen", {{"value", "yes"}}).ok);
  EXPECT_TRUE(call("plugin:window|close").ok);
  EXPECT_EQ(main_->requests.front(), "minimize");
  // Comparing the whole list shows that none of the commands sent without a label strayed to this
  // window.
  EXPECT_EQ(capture->requests, (std::vector<std::string>{"hide"}));
  // A label that names no window is an error and does not fall back to the caller's own window.
  EXPECT_FALSE(call("plugin:window|close", {{"label", "gone"}}).ok);
}

// The `https` address is accepted and the `file` address refused; a call without a `path` is an
// error, not a request to open nothing.
TEST_F(BridgeTest, ShellOpenKeepsToItsScope) {
  EXPECT_TRUE(call("plugin:shell|open", {{"path", "https://quillo.org"}}).ok);
  EXPECT_FALSE(call("plugin:shell|open", {{"path", "file:///etc/passwd"}}).ok);
  EXPECT_FALSE(call("plugin:shell|open", json::object()).ok);
}

// The answer has two shapes: null while there is no current address, and otherwise a list, even
// for a single address.
TEST_F(BridgeTest, DeepLinkCurrentAnswersAListOrNull) {
  EXPECT_EQ(call("plugin:deep-link|get_current").value, nullptr);
  runtime_->memory_deep_link().current_url = "quillo://callback?code=1";
  EXPECT_EQ(call("plugin:deep-link|get_current").value, json::array({"quillo://callback?code=1"}));
}

// The caller picks the handler number. `listen` answers with that same number, and `unlisten`
// takes it back as `eventId`. Listeners are filed under the caller's label, so number 7 of "main"
// does not show up for "capture".
TEST_F(BridgeTest, ListenersAreKeptPerWindow) {
  EXPECT_EQ(call("plugin:event|listen", {{"event", "deep-link://new-url"}, {"handler", 7}}).value, 7);
  EXPECT_EQ(events_.listeners("main", "deep-link://new-url"), std::vector<std::int64_t>{7});
  EXPECT_TRUE(events_.listeners("capture", "deep-link://new-url").empty());
  EXPECT_TRUE(call("plugin:event|unlisten", {{"event", "deep-link://new-url"}, {"eventId", 7}}).ok);
  EXPECT_TRUE(events_.listeners("main", "deep-link://new-url").empty());
  // A listener without a handler number is refused.
  EXPECT_FALSE(call("plugin:event|listen", {{"event", "x"}}).ok);
}

// The parent window comes from the caller's label and not from an argument, so the second dialog
// belongs to "capture" although the runtime has no such window here.
TEST_F(BridgeTest, MessageDialogAnswersWhenClosedAndStaysOverTheWindowThatAsked) {
  const Outcome outcome = call("plugin:dialog|message", {{"message", "Saved"}, {"buttons", "OkCancel"}});
  EXPECT_TRUE(outcome.ok);
  ASSERT_EQ(runtime_->memory_dialogs().message_requests.size(), 1U);
  EXPECT_EQ(runtime_->memory_dialogs().message_requests[0].message, "Saved");
  EXPECT_EQ(runtime_->memory_dialogs().message_requests[0].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(runtime_->memory_dialogs().message_requests[0].parent_window, "main");
  EXPECT_TRUE(call("plugin:dialog|message", {{"message", "From the panel"}}, "capture").ok);
  ASSERT_EQ(runtime_->memory_dialogs().message_requests.size(), 2U);
  EXPECT_EQ(runtime_->memory_dialogs().message_requests[1].parent_window, "capture");
}

// Three endings need three values: true, false and null. If a closed dialog answered false like
// the second button, closing this question would count as "Sign out now".
TEST_F(BridgeTest, MessageDialogTellsAClosedDialogFromItsButtons) {
  // The page's labels reach the dialog; a question whose two buttons both act needs them.
  const json question = {{"message", "Wait until all 2 are sent, then sign out?"}, {"buttons", "YesNo"},
                         {"okLabel", "Wait"}, {"cancelLabel", "Sign out now"}};
  const std::vector<std::pair<MessageAnswer, json>> answers = {
      {MessageAnswer::Accepted, true}, {MessageAnswer::Declined, false}, {MessageAnswer::Closed, nullptr}};
  // Each pass records one request, at indexes 0 to 2; the request with the numeric label further
  // down therefore lands at index 3.
  for (const auto& [answer, expected] : answers) {
    runtime_->memory_dialogs().message_answer = answer;
    const Outcome outcome = call("plugin:dialog|message", question);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.value, expected);
  }
  ASSERT_EQ(runtime_->memory_dialogs().message_requests.size(), 3U);
  EXPECT_EQ(runtime_->memory_dialogs().message_requests[0].ok_label, "Wait");
  EXPECT_EQ(runtime_->memory_dialogs().message_requests[0].cancel_label, "Sign out now");
  // Labels that are not text are the toolkit's own.
  EXPECT_TRUE(call("plugin:dialog|message", {{"message", "Saved"}, {"okLabel", 7}}).ok);
  EXPECT_EQ(runtime_->memory_dialogs().message_requests[3].ok_label, "");
}

// A command without an implementation still has to reply, or its caller would wait for an answer
// that does not come.
TEST_F(BridgeTest, GrantedButUnimplementedCommandsAnswerAnError) {
  const Outcome outcome = call("plugin:menu|new");
  EXPECT_TRUE(outcome.replied);
  EXPECT_FALSE(outcome.ok);
}

// Arguments come in one of two forms, and the variant in `args` tells which: JSON from "args", or
// Base64 text from "bytes". In "AAEC/w==" the first four characters give 0, 1, 2 and the padded
// rest gives 255.
TEST(BridgeMessage, ParsesJsonArgumentsAndByteBuffers) {
  Result<BridgeMessage> json_message = parse_bridge_message(R"({"cmd":"a","args":{"x":1},"key":"k"})");
  ASSERT_TRUE(json_message.ok());
  EXPECT_EQ(json_message.value().command, "a");
  EXPECT_EQ(json_message.value().key, "k");
  EXPECT_EQ(std::get<json>(json_message.value().args), json({{"x", 1}}));

  Result<BridgeMessage> bytes = parse_bridge_message(R"({"cmd":"b","bytes":"AAEC/w=="})");
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(bytes.value().args), (std::vector<std::uint8_t>{0, 1, 2, 255}));

  // In turn: no text, an array instead of an object, no command, a command that is not text, bytes
  // outside the Base64 alphabet, and an object cut short.
  for (const char* bad : {"", "[]", "{}", R"({"cmd":1})", R"({"cmd":"b","bytes":"@@"})", "{\"cmd\":"}) {
    EXPECT_FALSE(parse_bridge_message(bad).ok()) << bad;
  }
}

// JSON parsers commonly keep one of two equal keys and drop the other without a word; here the
// whole message is refused. The repeated "open" sits two objects below the top, so the check has
// to cover nested objects, and the error names the key.
TEST(BridgeMessage, AKeyRepeatedInOneObjectMakesTheMessageMalformed) {
  const std::string repeated_label =
      R"({"cmd":"set_tray_menu","args":{"labels":{"open":"Open","capture":"Look","quit":"Quit","empty":"None",)"
      R"("quitOnboarding":"Leave","showQuitOnboarding":false,"open":"Again"}}})";
  const Result<BridgeMessage> labels = parse_bridge_message(repeated_label);
  ASSERT_FALSE(labels.ok());
  EXPECT_EQ(labels.error(), R"(malformed bridge message: the key "open" occurs twice)");
  EXPECT_FALSE(parse_bridge_message(R"({"cmd":"a","cmd":"b"})").ok());
  // The same key in different objects is no repeat.
  for (const char* fine : {R"({"cmd":"a","args":[{"k":1},{"k":2}]})", R"({"cmd":"a","args":{"k":{"k":1}}})"}) {
    EXPECT_TRUE(parse_bridge_message(fine).ok()) << fine;
  }
}

// Copies share one reply state. Resolving through `reply` makes the later reject through `copy`
// return false, `copy` reports the reply as given, and the callback has run once.
TEST(ReplyChannel, TakesExactlyOneOutcome) {
  int delivered = 0;
  ReplyChannel reply([&](bool, std::string) { ++delivered; });
  ReplyChannel copy = reply;
  EXPECT_TRUE(reply.resolve(1));
  EXPECT_FALSE(copy.reject("late"));
  EXPECT_TRUE(copy.replied());
  EXPECT_EQ(delivered, 1);
}

// The members are looked for one by one, so their order and the script around them may change, but
// blanks after the colons would fail the test.
TEST(EventDispatch, ScriptCarriesTheEventAsJson) {
  const std::string script = event_dispatch_script("deep-link://new-url", json::array({"quillo://x</script>"}), {3});
  EXPECT_NE(script.find(R"("event":"deep-link://new-url")"), std::string::npos);
  EXPECT_NE(script.find(R"("ids":[3])"), std::string::npos);
}

}  // namespace
}  // namespace quillo::fw
