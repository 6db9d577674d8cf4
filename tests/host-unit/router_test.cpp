/*
 * Sends commands through the router against an in-memory runtime and checks whether they were
 * handled, what was replied and what reached the windows and services. The fixture wraps each
 * request with a sink that stores the reply, and a test then reads it as a whole or as a rejection
 * text. The router's return value says only whether the name was known; bad arguments still count
 * as handled and come back as a failed reply. Saving a file replies from a task, so those tests
 * join the runtime's tasks before they read the final reply.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "capture/capture_panel.hpp"
#include "host_app_fixture.hpp"
#include "router/command_names.hpp"
#include "router/invoke_handler.hpp"
#include "window/window_commands.hpp"

namespace quillo {
namespace {

using nlohmann::json;

// Keeps "no reply yet" apart from "replied with a failure". The text is JSON in both cases, so a
// rejection arrives as a quoted string.
struct Reply {
  bool replied = false;
  bool success = false;
  std::string text;
};

class RouterTest : public testing_support::HostAppTest {
 protected:
  void SetUp() override {
    HostAppTest::SetUp();
    // Requests come from "main" unless a test names another window. A label without a window would
    // make start_web_auth fail on its `window` argument.
    runtime_->add_window("main");
  }

  // Sends one request as the bridge would; answers whether the router handled it.
  bool send(const std::string& command, fw::InvokeArgs args, const std::string& window = "main") {
    // Each request gets a new Reply, and its sink holds a share of it. A late reply to an earlier
    // request therefore lands in its own object and cannot overwrite the current one.
    reply_ = std::make_shared<Reply>();
    auto sink = [reply = reply_, this](bool success, std::string text) {
      // The reply may come from a task's thread. The sink reaches the mutex through the fixture,
      // so tasks must be joined before the test ends.
      std::lock_guard lock(mutex_);
      *reply = Reply{true, success, std::move(text)};
    };
    return invoke_handler(fw::InvokeRequest{command, std::move(args), window, app_, fw::ReplyChannel(sink)});
  }
  // The text must be valid JSON, because parse throws on anything else. "null" is valid and sends
  // a JSON null.
  bool send(const std::string& command, const char* args_json, const std::string& window = "main") {
    return send(command, fw::InvokeArgs(json::parse(args_json)), window);
  }
  // Returns a copy made under the lock, so the caller can read it while a task is still running.
  Reply reply() {
    std::lock_guard lock(mutex_);
    return *reply_;
  }
  // The rejection text (the JSON string's content).
  std::string error() {
    const Reply r = reply();
    EXPECT_TRUE(r.replied);
    EXPECT_FALSE(r.success) << r.text;
    // Parses only a real rejection, since an empty text would make parse throw. Otherwise the
    // checks above have already recorded the failure, and the caller gets an empty string.
    return r.replied && !r.success ? json::parse(r.text).get<std::string>() : std::string();
  }

  std::shared_ptr<Reply> reply_;
  // Guards the content of the Reply that reply_ points to, which a sink may write from another
  // thread.
  std::mutex mutex_;
};

TEST(FindHostCommand, MatchesWholeNamesExactly) {
  const char* known[] = {"set_tray_menu",           "set_app_icon",
                         "focus_main_window",       "hide_capture_panel",
                         "set_panel_vibrancy",      "take_pending_capture",
                         "resize_capture_panel",    "get_capture_shortcut",
                         "set_capture_shortcut",    "suspend_capture_shortcut",
                         "resume_capture_shortcut", "supports_global_shortcut",
                         "is_autostart_enabled",    "set_autostart_enabled",
                         "save_export_file",        "start_web_auth",
                         "latin_letter_at_key",     "capture_panel_painted"};
  for (const char* name : known) EXPECT_TRUE(find_host_command(name).has_value()) << name;
  // The strings of 15 and 22 letters have a length that no known name has, while the one of 19 is
  // as long as "latin_letter_at_key". The explicit length 14 keeps the zero byte and the "x" in
  // the view; without it the view would end at the zero byte and equal the known "set_app_icon".
  const std::string_view unknown[] = {"",
                                      "Set_tray_menu",
                                      "set_tray_menu ",
                                      " set_tray_menu",
                                      "settraymenu",
                                      "set_tray_men",
                                      "set_tray_menu_",
                                      "SET_APP_ICON",
                                      std::string_view("set_app_icon\0x", 14),
                                      "abcdefghijklmno",         // 15
                                      "abcdefghijklmnopqrs",     // 19
                                      "abcdefghijklmnopqrstuv",  // 22
                                      "supports_global_shortcut_x",
                                      "short",
                                      "plugin:window|close"};
  for (const auto name : unknown) EXPECT_FALSE(find_host_command(name).has_value()) << name;
}

TEST_F(RouterTest, UnknownNamesAreNotHandledAndGetNoReply) {
  for (const char* name : {"Set_tray_menu", "set_tray_menu ", "settraymenu", "abcdefghijklmnopqrs", "x"}) {
    // The arguments carry the key that set_tray_menu needs, so a name matched too loosely would
    // not be masked by an argument error: it would count as handled here.
    EXPECT_FALSE(send(name, R"({"labels":[]})")) << name;
    EXPECT_FALSE(reply().replied) << name;
  }
}

TEST_F(RouterTest, ArgumentErrorsNameTheFirstFailingKeyAndTheCommand) {
  struct Case {
    const char* command;
    const char* args;
    const char* key;
    const char* reason_mentions;
  };
  // Keys are matched with their exact case, and an array or null counts as having no keys. With
  // several keys the first failing one is named: set_panel_vibrancy reports `enabled` for "{}",
  // and `dark` once `enabled` is there.
  const Case cases[] = {
      {"set_app_icon", "{}", "mark", "missing required key mark"},
      {"set_app_icon", R"({"Mark":"ink"})", "mark", "missing required key mark"},
      {"set_app_icon", R"({"mark":null})", "mark", "invalid type: null, expected a string"},
      {"set_app_icon", R"({"mark":1})", "mark", "invalid type: integer `1`, expected a string"},
      {"set_app_icon", R"(["ink"])", "mark", "missing required key mark"},
      {"set_app_icon", "null", "mark", "missing required key mark"},
      {"set_panel_vibrancy", "{}", "enabled", "missing required key enabled"},
      {"set_panel_vibrancy", R"({"enabled":true})", "dark", "missing required key dark"},
      {"set_panel_vibrancy", R"({"enabled":"true"})", "enabled", "expected a boolean"},
      {"resize_capture_panel", R"({"height":"420"})", "height", "invalid type: string \"420\""},
      {"resize_capture_panel", R"({"height":null})", "height", "invalid type: null"},
      {"resize_capture_panel", R"({"height":true})", "height", "invalid type: boolean `true`"},
      // A serial is a whole number the host gave: a fraction, a negative or a text is none.
      {"capture_panel_painted", "{}", "serial", "missing required key serial"},
      {"capture_panel_painted", R"({"serial":2.5})", "serial", "invalid type: floating point `2.5`"},
      {"capture_panel_painted", R"({"serial":-1})", "serial", "invalid type: integer `-1`"},
      {"capture_panel_painted", R"({"serial":"1"})", "serial", "expected a whole number of zero or more"},
      {"set_capture_shortcut", R"({"shortcut":["Alt","K"]})", "shortcut", "invalid type: sequence"},
      {"latin_letter_at_key", "{}", "code", "missing required key code"},
      {"latin_letter_at_key", R"({"code":89})", "code", "invalid type: integer `89`, expected a string"},
      {"set_autostart_enabled", R"({"enabled":1})", "enabled", "invalid type: integer `1`, expected a boolean"},
      {"set_autostart_enabled", R"({"enabled":"true"})", "enabled", "expected a boolean"},
      {"set_tray_menu", "{}", "labels", "missing required key labels"},
      {"set_tray_menu", R"({"labels":null})", "labels", ""},
  };
  for (const auto& c : cases) {
    // Bad arguments still return true: the command was found, and the failure travels in the
    // reply.
    ASSERT_TRUE(send(c.command, c.args)) << c.command << " " << c.args;
    const std::string text = error();
    const std::string prefix = std::string("invalid args `") + c.key + "` for command `" + c.command + "`: ";
    EXPECT_EQ(text.rfind(prefix, 0), 0U) << c.command << " " << c.args << " -> " << text;
    // Only a part of the reason is compared. An empty part is found in any text, so the last row
    // checks nothing beyond the prefix.
    EXPECT_NE(text.find(c.reason_mentions), std::string::npos) << c.command << " " << c.args << " -> " << text;
  }
  // Arguments are read before the command acts, so none of the refused requests may have changed
  // autostart or registered a shortcut.
  EXPECT_EQ(runtime_->memory_autostart().changes, 0);
  EXPECT_TRUE(runtime_->memory_shortcuts().registered().empty());
}

TEST_F(RouterTest, RawBytesAreRefusedPerKeyButCommandsWithoutKeysAnswer) {
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  // The byte buffer is refused when a key is looked up in it, which is why the error names `mark`.
  ASSERT_TRUE(send("set_app_icon", fw::InvokeArgs(bytes)));
  EXPECT_EQ(error(),
            "invalid args `mark` for command `set_app_icon`: command set_app_icon received a byte buffer "
            "instead of JSON arguments for key mark");

  // These commands look up no key, so the form of their arguments never matters: bytes, an array,
  // an object with a foreign key and null all succeed.
  const char* no_keys[] = {"focus_main_window",        "hide_capture_panel",       "take_pending_capture",
                           "get_capture_shortcut",     "suspend_capture_shortcut", "resume_capture_shortcut",
                           "supports_global_shortcut", "is_autostart_enabled"};
  for (const char* command : no_keys) {
    // The loop takes a copy because the elements of an initializer list are const and send needs a
    // value it can move from.
    for (fw::InvokeArgs args : {fw::InvokeArgs(bytes), fw::InvokeArgs(json::array({1})),
                                fw::InvokeArgs(json::object({{"x", 1}})), fw::InvokeArgs(json())}) {
      ASSERT_TRUE(send(command, std::move(args))) << command;
      EXPECT_TRUE(reply().success) << command << ": " << reply().text;
    }
  }
}

TEST_F(RouterTest, SupportsGlobalShortcutIsAlwaysTrue) {
  ASSERT_TRUE(send("supports_global_shortcut", fw::InvokeArgs(std::vector<std::uint8_t>{})));
  EXPECT_EQ(reply().text, "true");
  // Neither a suspended shortcut nor a request from the other window may change the answer.
  ASSERT_TRUE(send("suspend_capture_shortcut", "{}"));
  ASSERT_TRUE(send("supports_global_shortcut", "{}", "capture"));
  EXPECT_EQ(reply().text, "true");
}

TEST_F(RouterTest, LatinLetterAtKeyAnswersTheKeyboardMapsLetterOrNull) {
  // The key's code and its letter differ here, as on a German keyboard, so an answer taken from
  // the code "KeyY" itself would be caught.
  runtime_->memory_shortcuts().latin_letters = {{"KeyY", 'Z'}};
  ASSERT_TRUE(send("latin_letter_at_key", R"({"code":"KeyY"})"));
  EXPECT_EQ(reply().text, R"("Z")");
  // A key without a letter is a successful null, not an error. The code is matched exactly, so
  // "keyy" does not find "KeyY".
  for (const char* unknown : {R"({"code":"KeyQ"})", R"({"code":""})", R"({"code":"keyy"})"}) {
    ASSERT_TRUE(send("latin_letter_at_key", unknown));
    EXPECT_TRUE(reply().success) << unknown;
    EXPECT_EQ(reply().text, "null") << unknown;
  }
}

TEST_F(RouterTest, ValuesReachTheBodiesUnconverted) {
  // The panel has to exist before the resize requests, and the window fetched below records them.
  ensure_capture_panel(app_);
  auto panel = runtime_->window("capture");
  ASSERT_TRUE(send("resize_capture_panel", R"({"height":420})"));
  EXPECT_EQ(reply().text, "null");
  ASSERT_TRUE(send("resize_capture_panel", R"({"height":333.5,"width":1})"));
  ASSERT_TRUE(send("resize_capture_panel", R"({"height":-2})"));
  // The fraction survives and the foreign `width` is ignored, so the width stays 680. The height
  // -2 passes as a number and is then raised to 120. The whole list is compared, so any request
  // recorded while the panel was made would fail here too.
  EXPECT_EQ(panel->requests,
            (std::vector<std::string>{"set_inner_size 680 420", "set_inner_size 680 333.5", "set_inner_size 680 120"}));

  ASSERT_TRUE(send("set_app_icon", R"({"mark":"ink","extra":{"any":null}})"));
  EXPECT_EQ(reply().text, "null");
  ASSERT_TRUE(send("set_app_icon", R"({"mark":" ink"})"));
  // The mark is not trimmed, hence the two spaces: one from the message and one from the value.
  EXPECT_EQ(error(), "unknown brand mark:  ink");

  ASSERT_TRUE(send("set_panel_vibrancy", R"({"enabled":false,"dark":true})"));
  EXPECT_EQ(reply().text, "null");
}

TEST_F(RouterTest, CaptureCommandsAnswerTheirValues) {
  ASSERT_TRUE(send("take_pending_capture", "{}", "capture"));
  EXPECT_EQ(reply().text, "null");
  // The missing source address must appear as a JSON null in the reply, not as a left-out key.
  show_capture_panel(app_, {"abc", std::nullopt});
  ASSERT_TRUE(send("take_pending_capture", "{}"));  // from "main" just the same
  EXPECT_EQ(reply().text, R"({"text":"abc","sourceUrl":null,"serial":1})");
  // Taking the capture empties it, whichever window asked, so the second request finds nothing.
  ASSERT_TRUE(send("take_pending_capture", "{}"));
  EXPECT_EQ(reply().text, "null");

  ASSERT_TRUE(send("capture_panel_painted", R"({"serial":1})", "capture"));
  EXPECT_EQ(reply().text, "null");
  EXPECT_EQ(runtime_->window("capture")->requests.back(), "frame_painted 1");

  // Visibility is set by hand so that the first hide finds a visible panel and answers true. The
  // second finds it already hidden and answers false, which is still a success.
  runtime_->window("capture")->visible = true;
  ASSERT_TRUE(send("hide_capture_panel", "{}", "capture"));
  EXPECT_EQ(reply().text, "true");
  ASSERT_TRUE(send("hide_capture_panel", "{}", "capture"));
  EXPECT_EQ(reply().text, "false");
}

TEST_F(RouterTest, ShortcutCommandsRoundTrip) {
  // The shortcut is trimmed before it is stored, so reading it back gives "Alt+K". Two spaces trim
  // down to nothing and are refused as empty.
  ASSERT_TRUE(send("set_capture_shortcut", R"({"shortcut":" Alt+K "})"));
  EXPECT_EQ(reply().text, "null");
  ASSERT_TRUE(send("get_capture_shortcut", "{}"));
  EXPECT_EQ(reply().text, R"("Alt+K")");
  ASSERT_TRUE(send("set_capture_shortcut", R"({"shortcut":"  "})"));
  EXPECT_EQ(error(), "empty shortcut");
  ASSERT_TRUE(send("set_capture_shortcut", R"({"shortcut":"Ctrl+Shift"})"));
  EXPECT_NE(error().find("no key"), std::string::npos);
}

TEST_F(RouterTest, FocusMainWindowFromEitherWindow) {
  ASSERT_TRUE(send("focus_main_window", "{}", "capture"));
  EXPECT_EQ(reply().text, "null");
  // The requests go to "main" although "capture" asked, and their order counts: the window is
  // restored and shown before it gets the focus.
  EXPECT_EQ(runtime_->window("main")->requests, (std::vector<std::string>{"unminimize", "show", "set_focus"}));
}

TEST_F(RouterTest, AutostartCommands) {
  ASSERT_TRUE(send("set_autostart_enabled", R"({"enabled":true})"));
  EXPECT_EQ(reply().text, "null");
  ASSERT_TRUE(send("is_autostart_enabled", "{}"));
  EXPECT_EQ(reply().text, "true");
}

TEST_F(RouterTest, WebAuthIsUnsupportedAfterItsArgumentsAreRead) {
  // The address is not judged: an empty one and one that is no URL get the same answer as a proper
  // one. Only a missing or wrongly typed `url` gives a different error.
  for (const char* url :
       {R"({"url":"https://id.example/realms/quillo/auth?x=1"})", R"({"url":""})", R"({"url":"not a url"})"}) {
    for (const char* window : {"main", "capture"}) {
      // Gives a request from "capture" a window behind it, since a sender without a window is
      // refused with another error. It is removed again so that each round starts alike.
      runtime_->add_window("capture");
      ASSERT_TRUE(send("start_web_auth", url, window));
      EXPECT_EQ(error(), "web-auth-unsupported") << url << " from " << window;
      runtime_->remove_window("capture");
    }
  }
  ASSERT_TRUE(send("start_web_auth", "{}"));
  EXPECT_EQ(error(),
            "invalid args `url` for command `start_web_auth`: command start_web_auth missing required key url");
  for (const char* bad : {R"({"url":null})", R"({"url":5})"}) {
    ASSERT_TRUE(send("start_web_auth", bad));
    EXPECT_EQ(error().rfind("invalid args `url`", 0), 0U) << bad;
  }
  // Refusing must leave no trace: no event sent, no request to the main window and no address
  // opened.
  EXPECT_TRUE(runtime_->emitted().empty());
  EXPECT_TRUE(runtime_->window("main")->requests.empty());
  EXPECT_TRUE(runtime_->memory_shell().opened.empty());
}

TEST_F(RouterTest, AsyncCommandsReplyFromTheirTaskAfterTheRouterReturned) {
  runtime_->set_task_mode(fw::memory::MemoryRuntime::TaskMode::Thread);
  std::mutex gate;
  // The gate is locked before the command starts, so a task on its own thread stops inside the
  // sink. If the command replied on this thread instead, the sink would lock a mutex this thread
  // already holds, and the test would most likely hang.
  std::unique_lock hold(gate);
  // The task cannot reply before the router has returned: the sink waits for the gate.
  reply_ = std::make_shared<Reply>();
  auto sink = [reply = reply_, &gate, this](bool success, std::string text) {
    // The gate comes before the reply's mutex, so a waiting sink does not hold that mutex and
    // reply() below can read without blocking.
    std::lock_guard wait(gate);
    std::lock_guard lock(mutex_);
    *reply = Reply{true, success, std::move(text)};
  };
  // Calls the handler directly, because send would install its own sink, which does not wait for
  // the gate.
  ASSERT_TRUE(invoke_handler(fw::InvokeRequest{"save_export_file", json::parse(R"({"suggestedName":"a.csv"})"), "main",
                                               app_, fw::ReplyChannel(sink)}));
  EXPECT_FALSE(reply().replied);
  // Must come before the join, which would otherwise wait for a task that itself waits for the
  // gate.
  hold.unlock();
  runtime_->join_tasks();
  EXPECT_EQ(error(),
            "invalid args `contents` for command `save_export_file`: command save_export_file missing "
            "required key contents");
  // Both keys are read before the dialog opens, so a missing `contents` must not bother the user
  // with one.
  EXPECT_TRUE(runtime_->memory_dialogs().save_requests.empty());

  // Both keys are missing here, and the error names `suggestedName` because it is read first.
  ASSERT_TRUE(send("save_export_file", "{}"));
  runtime_->join_tasks();
  EXPECT_EQ(error().rfind("invalid args `suggestedName`", 0), 0U);
  EXPECT_TRUE(runtime_->memory_dialogs().save_requests.empty());
}

TEST_F(RouterTest, TheSaveDialogBelongsToTheWindowThatAsked) {
  for (const char* window : {"main", "capture"}) {
    ASSERT_TRUE(send("save_export_file", R"({"suggestedName":"a.csv","contents":"x"})", window));
    runtime_->join_tasks();
    EXPECT_EQ(reply().text, "false");  // the in-memory dialog is cancelled
    // Stops the test if no dialog was asked for, since back() on an empty vector is undefined.
    ASSERT_FALSE(runtime_->memory_dialogs().save_requests.empty());
    EXPECT_EQ(runtime_->memory_dialogs().save_requests.back().parent_window, window);
  }
}

TEST_F(RouterTest, WebAuthFromAWebViewWithoutWindowIsAnArgumentError) {
  // No window "gone" was added. The `url` is present and a string, so the error can only come from
  // looking up the sender's window, and it has the same form as one for a key.
  ASSERT_TRUE(send("start_web_auth", R"({"url":"x"})", "gone"));
  EXPECT_EQ(error().rfind("invalid args `window` for command `start_web_auth`", 0), 0U);
}

}  // namespace
}  // namespace quillo
